/*
 * Opens each described room in the shell, closes its intro with the ok button and compares the
 * final panel edges with the camera's view, so a slide distance too short for a panel's width
 * fails.
 */
#include <gtest/gtest.h>

#include "game/roomlist/RoomDescriptions.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/UIImage.h"
#include "tests/shell/ShellWorld.h"

using namespace tt;
using namespace game;

namespace {

using IntroPanels = game::shelltest::ShellWorld;

// Once the ok button has closed the intro, nothing of either panel is left in the view, in any room.
TEST_F(IntroPanels, EveryRoomsPanelsLeaveTheViewWhenTheIntroCloses) {
    for (const RoomDescription& room : roomDescriptions()) {
        SCOPED_TRACE(room.scene);
        open(room.scene);
        ASSERT_TRUE(runUntilActive("ok", 30));
        tap("ok");
        // Long enough for both slides, which run one after the other.
        run(1.5f);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        // An orthographic camera shows size times aspect to each side of its centre.
        float viewRight = camera->gameObject().position().x + camera->orthographicSize * camera->aspect;
        float viewLeft = camera->gameObject().position().x - camera->orthographicSize * camera->aspect;
        GameObject& grandmother = object("GMOut");
        GameObject& girl = object("LHOut");
        EXPECT_NEAR(grandmother.position().x, room.intro.slideOutX, 1e-3f);
        EXPECT_NEAR(girl.position().x, -room.intro.slideOutX, 1e-3f);
        // The inner edge counts, so half the image width is taken off the panel's centre.
        EXPECT_GT(grandmother.position().x - part<UIImage>("GMOut").size.x / 2, viewRight);
        EXPECT_LT(girl.position().x + part<UIImage>("LHOut").size.x / 2, viewLeft);
    }
}

}  // namespace
