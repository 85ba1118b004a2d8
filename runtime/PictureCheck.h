#pragma once
#include <string>
#include <vector>

namespace tt {

class Scene;

// Adds a problem for every picture a sprite (or its frames) or UI image of the scene names that
// the art manifest does not hold.
void checkPictures(const Scene& scene, const std::string& file, std::vector<std::string>& problems);

}  // namespace tt
