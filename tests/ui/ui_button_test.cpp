/*
 * Checks when a UIButton fires its onClick entries and how those entries are read from JSON. The
 * fixture builds a scene with a camera, a canvas, one button and a controller whose handlers write
 * to a trace, so a test sees a click as lines in that trace. Some tests call the button's press
 * and release directly, while one sends mouse events through Input and steps the engine. The JSON
 * test reads entries into a separate button and resolves their targets afterwards.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIButton.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UiModule.h"

using namespace tt;

namespace {

// Records each handler call in order; the handler with a parameter also logs its argument, so a
// trace shows both sequence and value.
struct Controller : Behaviour {
    std::vector<std::string> trace;
    void awake() override {
        handle("okbtn", [this] { trace.push_back("okbtn"); });
        handle("SelButton", [this](int n) { trace.push_back("SelButton " + std::to_string(n)); });
    }
};

struct UIButtonTest : ::testing::Test {
    // The engine owns the scene, and the two raw pointers below point into it, so they are good
    // only while that scene lives.
    Engine e;
    Controller* controller = nullptr;
    UIButton* button = nullptr;

    void SetUp() override {
        installInput(e);
        installUi(e);
        auto scene = std::make_unique<Scene>("ui");
        GameObject& cam = scene->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setLocalPosition({0, 0, -10});
        cam.add<Camera>();
        controller = &scene->create("controller").add<Controller>();
        GameObject& canvas = scene->create("Canvas");
        canvas.add<Canvas>();
        GameObject& ok = canvas.createChild("ok");
        // Centre (2, 1) and size 2 x 1 make the button cover x 1 to 3 and y 0.5 to 1.5; the
        // release points in the tests are chosen around these edges.
        ok.setLocalPosition({2, 1, 0});
        ok.add<UIImage>().size = {2, 1};
        button = &ok.add<UIButton>();
        // The first entry has no argument and the second passes 3, which covers both kinds of
        // handler.
        button->onClick = {{&controller->gameObject(), "okbtn", std::nullopt},
                           {&controller->gameObject(), "SelButton", 3}};
        // Moving the unique_ptr does not move the Scene itself, so controller and button stay
        // valid.
        e.scenes().setActive(std::move(scene));
        e.step(1.0f / 60);  // the button starts and gets its collider
    }
};

TEST_F(UIButtonTest, StartsWithABoxTheSizeOfItsImage) {
    auto* box = button->gameObject().get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (Vec3{2, 1, 0.2f}));
}

TEST_F(UIButtonTest, PressAndReleaseOverItCallsEveryEntryInOrder) {
    button->onPointerDown();
    button->release({2.9f, 1.4f, 0});
    EXPECT_EQ(controller->trace, (std::vector<std::string>{"okbtn", "SelButton 3"}));
}

TEST_F(UIButtonTest, TapThroughThePointerReachesTheHandlers) {
    const Camera& camera = *Camera::main();
    // Mouse events are given in screen pixels, so world points go through the camera first.
    auto screen = [&](Vec3 world) { return camera.worldToScreen(world).xy(); };
    Input::get().mouseDown(screen({2.5f, 1, 0}));
    // One step after each event lets the engine handle it before the next one arrives.
    e.step(1.0f / 60);
    Input::get().mouseMove(screen({5, 1, 0}));
    e.step(1.0f / 60);
    Input::get().mouseUp(screen({5, 1, 0}));
    e.step(1.0f / 60);
    EXPECT_TRUE(controller->trace.empty());  // slid off before lifting
    Input::get().mouseDown(screen({2.5f, 1, 0}));
    e.step(1.0f / 60);
    // Still inside the button, though not where the press began: a click needs both ends over the
    // button, not the same point.
    Input::get().mouseUp(screen({1.5f, 0.6f, 0}));
    e.step(1.0f / 60);
    EXPECT_EQ(controller->trace, (std::vector<std::string>{"okbtn", "SelButton 3"}));
}

TEST_F(UIButtonTest, NoClickUnlessPressedAndReleasedOverAWorkingButton) {
    const std::vector<std::pair<const char*, std::function<void(UIButtonTest&)>>> cases = {
        {"released off the button", [](UIButtonTest& t) { t.button->onPointerDown(); t.button->release({3.1f, 1, 0}); }},
        {"released without a press", [](UIButtonTest& t) { t.button->release({2, 1, 0}); }},
        {"not interactable", [](UIButtonTest& t) {
             t.button->interactable = false;
             t.button->onPointerDown();
             t.button->release({2, 1, 0});
         }},
        {"collider switched off", [](UIButtonTest& t) {
             // The press counts, but by the time of release there is no enabled collider to be
             // over.
             t.button->onPointerDown();
             t.button->gameObject().get<Collider>()->setEnabled(false);
             t.button->release({2, 1, 0});
         }},
        {"disabled while held", [](UIButtonTest& t) {
             t.button->onPointerDown();
             // Disabling drops the held press, and enabling again must not bring it back.
             t.button->setEnabled(false);
             t.button->setEnabled(true);
             t.button->release({2, 1, 0});
         }},
    };
    for (auto& [what, fn] : cases) {
        SCOPED_TRACE(what);
        // Builds a new scene, button and controller for each case, so changes such as interactable
        // = false do not leak into the next one.
        SetUp();
        fn(*this);
        EXPECT_TRUE(controller->trace.empty());
    }
}

// Resolves object references against the active scene, as the scene loader does after building it.
struct SceneResolver : ReferenceResolver {
    // Fixups wait here because a path can be looked up only once its object exists. resolve() does
    // not empty the list, so a second call would run them again.
    std::vector<std::pair<std::string, Fixup>> pending;
    void later(const std::string& path, Fixup fixup) override { pending.emplace_back(path, std::move(fixup)); }
    void resolve() {
        for (auto& [path, fix] : pending) fix(engine().findIncludingInactive(path));
    }
};

TEST_F(UIButtonTest, OnClickEntriesReadFromASceneFile) {
    ComponentRegistry registry;
    registerUiTypes(registry);
    const ComponentType* type = registry.find("UIButton");
    ASSERT_NE(type, nullptr);
    UIButton loaded;
    SceneResolver resolver;
    // The reader returns an error that is empty on success; targets are filled in only by
    // resolve() below.
    auto err = type->fields.at("onClick")(
        loaded, nlohmann::json::parse(R"([{"target": "controller", "handler": "SelButton", "arg": 2},
                                          {"target": "controller", "handler": "okbtn"}])"),
        resolver);
    ASSERT_FALSE(err) << *err;
    resolver.resolve();
    ASSERT_EQ(loaded.onClick.size(), 2u);
    EXPECT_EQ(loaded.onClick[0].target, &controller->gameObject());
    EXPECT_EQ(loaded.onClick[0].arg, 2);
    EXPECT_EQ(loaded.onClick[1].handler, "okbtn");
    // An entry without "arg" leaves it unset rather than zero.
    EXPECT_FALSE(loaded.onClick[1].arg);
    // In turn: no handler, an argument that is not a number, and an entry that is not an object.
    for (const char* bad : {R"([{"target": "controller"}])", R"([{"handler": "okbtn", "arg": "two"}])", R"(["okbtn"])"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(type->fields.at("onClick")(loaded, nlohmann::json::parse(bad), resolver));
    }
}

}  // namespace
