#pragma once
#include <string>

namespace game {

// Writes the navigation request with the active scene as the asker and loads the loading scene.
void goThroughLoadingScene(const std::string& sceneName);
bool previousSceneIs(const std::string& name);

// The camera aspect every screen and room sets when it starts.
constexpr float kFixedAspect = 1.7708334f;
void setFixedCameraAspect();

}  // namespace game
