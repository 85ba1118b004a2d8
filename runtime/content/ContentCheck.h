#pragma once
#include <filesystem>
#include <vector>

#include "runtime/content/ComponentRegistry.h"

namespace tt {

// Builds every scene under the roots inside a throwaway engine, logs each problem through
// Log::error and a summary line through Log::info, and returns how many problems there were.
int checkContent(const std::vector<std::filesystem::path>& roots,
                 const ComponentRegistry& registry = ComponentRegistry::instance());

}  // namespace tt
