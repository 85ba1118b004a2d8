/*
 * Runs a frame in a fixed order: platform events, the engine's step, then a draw list built from
 * the main camera and handed to the platform. Quitting or a closed window ends the frame before
 * the engine moves.
 */
#include "runtime/MainLoop.h"

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/FrameCulling.h"
#include "runtime/render/Surroundings.h"
#include "runtime/services/Application.h"
#include "runtime/ui/UiFrame.h"

namespace tt {
namespace {

// The window about the view it centres, in the view's pixels.
WindowAround around(Vec2 window, Vec2 view) {
    // A 1000 x 600 window around an 800 x 600 view has margins of 100 and 0, giving -100, 0, 900,
    // 600.
    const Vec2 margin = (window - view) * 0.5f;
    return {-margin.x, -margin.y, view.x + margin.x, view.y + margin.y};
}

}  // namespace

bool MainLoop::frame(float dt) {
    if (Application::get().quitRequested() || !step(dt)) return false;
    present();
    return true;
}

bool MainLoop::step(float dt) {
    if (!platform_.pumpEvents(Input::get())) return false;
    // Set before the engine's step, so game code that turns screen points into rays works with
    // this frame's size.
    Camera::setScreenSize({platform_.viewWidth(), platform_.viewHeight()});
    engine_.step(dt);
    return true;
}

void MainLoop::present() {
    Vec2 view{platform_.viewWidth(), platform_.viewHeight()};
    Camera::setScreenSize(view);
    DrawList list;
    if (Camera* camera = Camera::main()) {
        list = FrameBuilder::build(*camera, view);
        appendUi(list, *camera);
        // Comes after the UI is appended, so canvases are culled too, and the surroundings are
        // worked out from what remains.
        dropUnseen(list);
        list.surroundings = surroundingsOf(list, around(platform_.windowSize(), view));
    }
    // Without a main camera the list is empty but is still named and presented.
    list.scene = engine_.scenes().activeName();
    platform_.present(list);
}

}  // namespace tt
