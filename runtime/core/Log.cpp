/*
 * Keeps log lines in memory for later reading and prints warnings and errors to stderr at once,
 * info lines only while echo is on.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <set>

namespace tt {
namespace {
// Built on first use, so static initialisers elsewhere can log.
std::vector<LogLine>& store() {
    static std::vector<LogLine> lines;
    return lines;
}
std::set<std::string>& written() {
    static std::set<std::string> texts;
    return texts;
}
bool echo = false;
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Log::write(LogLevel level, const std::string& text) {
    store().push_back({level, text});
    if (echo || level != LogLevel::Info) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

// Refers to the live list: a later write may reallocate it and invalidate iterators.
const std::vector<LogLine>& Log::lines() { return store(); }
void Log::errorOnce(const std::string& text) {
    // insert() reports true only for a new text.
    if (written().insert(text).second) error(text);
}

void Log::clear() {
    store().clear();
    written().clear();
}
void Log::setEcho(bool on) { echo = on; }

bool Log::contains(const std::string& fragment) {
    for (const auto& l : store())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tt
