#pragma once
#include <optional>
#include <string>

#include "runtime/core/Component.h"

namespace tt {
class UIImage;
class UIText;
}  // namespace tt

namespace game {

// The loading scene "0.LoadingScene": shows the banner, fills its bar in a second and loads the scene
// the navigation request names. The request itself lives here for the whole run.
class LoadingScreen : public tt::Behaviour {
public:
    static inline std::optional<std::string> PreviousScene;
    static inline std::optional<std::string> SceneName;

    tt::UIImage* fillBar = nullptr;
    tt::UIText* loadingText = nullptr;

protected:
    void start() override;
};

}  // namespace game
