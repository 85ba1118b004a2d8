/*
 * Drives the SDL window backend from outside and checks what reaches the engine and the screen.
 * Input tests push made-up SDL events, let pumpEvents hand them to Input and step the engine, then
 * read Input or Application. Drawing tests present a DrawList, save a screenshot and compare
 * single pixels. The video driver must be in the environment before SdlPlatform::create, and the
 * environment, SDL's event queue and the log are shared by the whole process. The last two tests
 * need an X display and skip without one.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"
#include "runtime/platform/sdl/SdlPlatform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/services/Application.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

// Keeps every pause notice in order, so a repeated notice shows as well as a missing one.
struct PauseProbe : Behaviour {
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

// The desktop backend on SDL's dummy video driver: a real window object without a screen.
struct SdlPlatformTest : ::testing::Test {
    Engine e;
    std::unique_ptr<SdlPlatform> platform;
    Input* input = nullptr;
    // Wider in shape than the picture, so the bars stand left and right; the 800 x 800 windows
    // used further down have them above and below.
    const Vec2 window{1480, 723};

    void SetUp() override {
        // SDL picks its drivers when it starts them, so both names are set before the platform is
        // created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        e.scenes().setActive(std::make_unique<Scene>("test"));
        installInput(e);
        input = &Input::get();
        SdlPlatformOptions options;
        options.windowSize = window;
        platform = SdlPlatform::create(options);
        ASSERT_NE(platform, nullptr);
        // Drops what opening the window logged, so a test finds only its own lines.
        Log::clear();
    }

    // Delivers the pushed events and runs the frame that latches them.
    bool frame() {
        // Events go in before the step, since the step is what makes them this frame's input. The
        // step runs even when the pump reports that the window was closed.
        bool open = platform->pumpEvents(*input);
        e.step(1 / 60.f);
        return open;
    }
    // Expected positions use the runtime's own mapping, so the tests show that the backend applies
    // it to the right pixel, not that its arithmetic is right.
    Vec2 picture(Vec2 windowPixel) const { return windowToPicture(windowPixel, window, kPictureAspect); }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure. SDL copies the event, so a local one will do.
    static void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        return ev;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's pixels.
    // The default touch device only has to differ from SDL_MOUSE_TOUCHID.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = touch;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }
    // Only the scancode is filled in; the key symbol stays 0, so the backend has to go by the
    // scancode.
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.scancode = code;
        return ev;
    }
    static SDL_Event windowEvent(SDL_WindowEventID id) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = id;
        return ev;
    }
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(SdlPlatformTest, WindowShowsTheLetterboxedPictureToTheCamera) {
    const ViewRect view = platform->viewRect();
    EXPECT_NEAR(view.w, 723 * kPictureAspect, 0.01);
    EXPECT_NEAR(view.x, (1480 - view.w) / 2, 0.01);
    // The camera's screen is the picture without its bars, not the whole window.
    EXPECT_EQ(Camera::screenSize(), (Vec2{view.w, view.h}));

    SDL_SetWindowSize(platform->window(), 800, 800);
    // The new size is checked after the pump has had a chance to take in the resize.
    frame();
    EXPECT_FLOAT_EQ(platform->viewWidth(), 800);
    EXPECT_NEAR(platform->viewHeight(), 800 / kPictureAspect, 0.01);
    EXPECT_EQ(Camera::screenSize(), (Vec2{platform->viewWidth(), platform->viewHeight()}));
}

TEST_F(SdlPlatformTest, MouseMapsThroughTheBarsWithYUp) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 100));
    frame();
    EXPECT_TRUE(input->mouseButtonDown());
    expectNear(input->mousePosition(), picture({300, 100}));
    // The release comes at another place with no motion event between, so the button event itself
    // must move the pointer.
    push(mouseButton(SDL_MOUSEBUTTONUP, 320, 700));
    frame();
    EXPECT_TRUE(input->mouseButtonUp());
    expectNear(input->mousePosition(), picture({320, 700}));
}

TEST_F(SdlPlatformTest, TouchesCountOnceWithSmallFingerNumbers) {
    // SDL's mouse copy of a touch and a mouse posing as a finger are both dropped.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 740, 361, SDL_TOUCH_MOUSEID));
    // Each event is marked by SDL's special id for a copy: SDL_TOUCH_MOUSEID on the mouse side,
    // SDL_MOUSE_TOUCHID on the finger side. Counting them would report one press twice.
    push(finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    frame();
    EXPECT_FALSE(input->mouseButton());
    EXPECT_TRUE(input->touches().empty());

    // SDL's finger ids can be large and in no order, so 901 becomes 0 and 555 becomes 1, by order
    // of arrival. The first lands at window pixel (370, 542.25).
    push(finger(SDL_FINGERDOWN, 901, 0.25f, 0.75f));
    push(finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input->touches().size(), 2u);
    EXPECT_EQ(input->touches()[0].fingerId, 0);
    expectNear(input->touches()[0].position, picture({0.25f * 1480, 0.75f * 723}));
    EXPECT_EQ(input->touches()[1].fingerId, 1);

    push(finger(SDL_FINGERUP, 901, 0.25f, 0.75f));
    // Two frames pass: one takes in the release, the next leaves it behind, so the lifted finger
    // is no longer listed when the new one comes.
    frame();
    frame();
    push(finger(SDL_FINGERDOWN, 777, 0.9f, 0.1f));
    frame();
    ASSERT_EQ(input->touches().size(), 2u);
    // The finger still down keeps its number 1 and comes first in the list, so an index in the
    // list is not a finger number.
    EXPECT_EQ(input->touches()[0].fingerId, 1);
    EXPECT_EQ(input->touches()[1].fingerId, 0);  // the freed number comes back
    expectNear(input->touches()[1].position, picture({0.9f * 1480, 0.1f * 723}));
}

TEST_F(SdlPlatformTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // No key-up is ever pushed, so the press must end by itself after one frame for the second
        // key to be told from the first.
        push(key(code));
        frame();
        EXPECT_TRUE(input->backKeyDown()) << SDL_GetScancodeName(code);
        frame();
        EXPECT_FALSE(input->backKeyDown());
    }
    push(key(SDL_SCANCODE_SPACE));
    frame();
    EXPECT_FALSE(input->backKeyDown());
}

TEST_F(SdlPlatformTest, FocusLossAndMinimisePauseTheAppOnce) {
    auto& probe = e.scenes().active()->create("probe").add<PauseProbe>();
    // Losing focus and being minimised are two reasons to pause that often come together; both
    // arrive in one frame and may give only one notice. The way back is the same.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    frame();
    EXPECT_TRUE(Application::get().paused());
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frame();
    EXPECT_FALSE(Application::get().paused());
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(frame());
}

TEST_F(SdlPlatformTest, OnlyAllowedLinksAreOpened) {
    for (const char* url : {"http://example.org", "file:///etc/passwd", "market://details?id=x", "javascript:x"}) {
        // Clearing for each link ties the refusal found below to this call.
        Log::clear();
        platform->openLink(url);
        EXPECT_TRUE(Log::contains(std::string("open link refused (not an allowed kind of link): ") + url)) << url;
    }
}

TEST_F(SdlPlatformTest, ScreenshotShowsThePresentedFrame) {
    TempDir dir;
    DrawList frame;
    frame.clear = {1, 1, 1, 1};
    frame.items.push_back(quad(DrawItem::Kind::Rect, 0, 0, 40, 40, {1, 0, 0, 1}));
    platform->present(frame);
    ASSERT_TRUE(platform->screenshot(dir.file("window.png")));
    Shot shot(dir.file("window.png"));
    ASSERT_TRUE(shot.ok());
    // The screenshot covers the whole window with its bars, so picture positions need the view's
    // left edge added.
    EXPECT_EQ(shot.width(), 1480);
    const int left = int(platform->viewRect().x);
    // Five pixels left of the picture is bar, black in spite of the white clear colour; five to
    // the right is inside the 40-pixel square.
    EXPECT_TRUE(near(shot.at(left - 5, 20), {0, 0, 0}));
    EXPECT_TRUE(near(shot.at(left + 5, 20), {255, 0, 0}));
    EXPECT_TRUE(near(shot.at(740, 361), {255, 255, 255}));
}

// The software-drawn window blends turned pictures into its own surface, which a resize replaces.
TEST_F(SdlPlatformTest, ATurnedPictureIsDrawnIntoTheWindowAlsoAfterAResize) {
    TempDir dir;
    writePng(dir.file("art/plate.png"), 20, 20, [](int, int) { return Rgb{200, 30, 40}; });
    dir.write("art/manifest.json", R"({"test/plate": {"file": "art/plate.png", "width": 2, "height": 2}})");
    ImageLibrary::instance().load(dir.path());
    const auto turnedPlate = [](Color clear) {
        DrawList frame;
        frame.clear = clear;
        DrawItem plate = quad(DrawItem::Kind::Image, 0, 0, 0, 0, {1, 1, 1, 1});
        plate.image = "test/plate";
        // Both axes are 100 pixels long and turned by 30 degrees. Taking half their sum, (18.3,
        // 68.3), from the centre puts the corner at (281.7, 131.7) and the middle of the plate at
        // (300, 200).
        plate.axisU = {86.6f, 50};
        plate.axisV = {-50, 86.6f};
        plate.origin = Vec2{300, 200} - (plate.axisU + plate.axisV) * 0.5f;
        frame.items.push_back(plate);
        return frame;
    };
    const struct {
        const char* what;
        Color clear;
        Vec2 size;
    } cases[] = {{"as opened", {1, 1, 1, 1}, window}, {"after a resize", {0.9f, 0.9f, 0.9f, 1}, {800, 800}}};
    for (const auto& c : cases) {
        SDL_SetWindowSize(platform->window(), int(c.size.x), int(c.size.y));
        // The resize is pumped before drawing, so the picture goes into the window at its new
        // size.
        frame();
        platform->present(turnedPlate(c.clear));
        ASSERT_TRUE(platform->screenshot(dir.file("turned.png")));
        Shot shot(dir.file("turned.png"));
        ASSERT_TRUE(shot.ok());
        const ViewRect view = platform->viewRect();
        EXPECT_TRUE(near(shot.at(int(view.x) + 300, int(view.y) + 200), {200, 30, 40})) << c.what;
        const Rgb clear{int(c.clear.r * 255), int(c.clear.g * 255), int(c.clear.b * 255)};
        // This point is 60 right of and 60 below the centre. The turned plate's bounding box
        // reaches 68.3 each way, so the point is inside the box, but it lies about 82 along the
        // first axis, past the plate's half of 50. Filling the box would show here.
        EXPECT_TRUE(near(shot.at(int(view.x) + 360, int(view.y) + 260), clear)) << c.what << ": beside a turned corner";
    }
}

// While something else moves, a decoration is drawn at its resting pace: a frame that comes at once
// shows it where it was, and once a resting frame's time has passed it is drawn where it is.
TEST_F(SdlPlatformTest, DecorationsKeepTheirPaceWhileSomethingElseMoves) {
    TempDir dir;
    DrawList frame;
    frame.clear = {1, 1, 1, 1};
    frame.items.push_back(quad(DrawItem::Kind::Rect, 100, 100, 40, 40, {1, 0, 0, 1}));
    frame.items.back().ambient = true;
    frame.items.push_back(quad(DrawItem::Kind::Rect, 400, 100, 40, 40, {0, 1, 0, 1}));
    platform->present(frame);
    // Both squares move by 100, but only the ambient one may lag. The second present has to follow
    // at once, before a resting frame's time is over.
    for (DrawItem& item : frame.items) item.origin.x += 100;
    platform->present(frame);
    const int left = int(platform->viewRect().x);
    const auto shown = [&](const std::string& name) {
        EXPECT_TRUE(platform->screenshot(dir.file(name)));
        return Shot(dir.file(name));
    };
    Shot held = shown("held.png");
    ASSERT_TRUE(held.ok());
    // Red is still at 100 to 140 while green has gone on to 500 to 540, so one presented frame
    // shows two moments.
    EXPECT_TRUE(near(held.at(left + 120, 120), {255, 0, 0}));
    EXPECT_TRUE(near(held.at(left + 220, 120), {255, 255, 255}));
    EXPECT_TRUE(near(held.at(left + 520, 120), {0, 255, 0}));
    EXPECT_TRUE(near(held.at(left + 420, 120), {255, 255, 255}));

    for (int i = 0; i < 3; ++i) platform->waitForNextFrame();  // at least 3/60 s: a resting frame's time
    // Nothing in the list has changed since the last present, yet it must be drawn again to bring
    // the held square to 200.
    platform->present(frame);
    Shot due = shown("due.png");
    ASSERT_TRUE(due.ok());
    EXPECT_TRUE(near(due.at(left + 220, 120), {255, 0, 0}));
    EXPECT_TRUE(near(due.at(left + 120, 120), {255, 255, 255}));
}

// Pixels are read without adding the view's offset, so this suits the window as first opened,
// before a resize brings in other bars. A failed ASSERT leaves only this helper, not the test that
// called it.
void expectShowsAGreenSquareOnBlue(SdlPlatform& platform, const std::string& png) {
    DrawList frame;
    frame.clear = {0, 0, 1, 1};
    frame.items.push_back(quad(DrawItem::Kind::Rect, 600, 300, 80, 80, {0, 1, 0, 1}));
    platform.present(frame);
    ASSERT_TRUE(platform.screenshot(png));
    Shot shot(png);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(640, 340), {0, 255, 0}));
    EXPECT_TRUE(near(shot.at(100, 100), {0, 0, 255}));
}

// The same backend on a real X display (xvfb-run -a); skipped where there is none.
TEST(SdlPlatformOnDisplay, OpensDrawsAndFollowsAResize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the session bus and GL libraries of an X display leak at exit, which the leak checker reports";
#endif
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine e;
    installInput(e);
    auto platform = SdlPlatform::create({});
    // Set back before the check below, so a failed create does not leave later tests on the real
    // display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_NE(platform, nullptr);
    EXPECT_NEAR(platform->viewWidth(), 1280, 0.5);

    TempDir dir;
    expectShowsAGreenSquareOnBlue(*platform, dir.file("x11.png"));

    SDL_SetWindowSize(platform->window(), 1000, 1000);
    // An X server resizes in its own time, so events are pumped for up to 200 * 10 ms = 2 s. If
    // the size never comes, the loop ends and the next check fails.
    for (int i = 0; i < 200 && platform->viewWidth() != 1000; ++i) {
        platform->pumpEvents(Input::get());
        SDL_Delay(10);
    }
    EXPECT_FLOAT_EQ(platform->viewWidth(), 1000);
    EXPECT_EQ(Camera::screenSize(), (Vec2{platform->viewWidth(), platform->viewHeight()}));
    EXPECT_GT(platform->waitForNextFrame(), 0);
}

// Told to try OpenGL where no driver for it can be loaded (the display then answers with an X error),
// the window draws in software instead of ending.
TEST(SdlPlatformOnDisplay, WithoutGlDrawsInSoftware) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the GL libraries of an X display leak at exit, which the leak checker reports";
#endif
    TempDir dir;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    // Mesa looks for its drivers in this folder, and the fresh temporary one is empty.
    setenv("LIBGL_DRIVERS_PATH", dir.path().c_str(), 1);  // holds no driver
    // Cleared before create, unlike in the fixture, because the fallback is logged while the
    // window opens.
    Log::clear();
    Engine e;
    installInput(e);
    auto platform = SdlPlatform::create({});
    // These would steer any later window in this process, so they go before a check can end the
    // test.
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("LIBGL_DRIVERS_PATH");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->drawsInSoftware());
    EXPECT_TRUE(Log::contains("drawing in software"));
    expectShowsAGreenSquareOnBlue(*platform, dir.file("soft.png"));
}

}  // namespace
