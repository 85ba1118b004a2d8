#include "runtime/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include <SDL.h>

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/platform/sdl/DisplayErrors.h"
#include "runtime/platform/sdl/SdlAudio.h"
#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/render/Camera.h"
#include "runtime/services/Application.h"

namespace tt {
namespace {

// A long stall (window dragged, debugger) must not fling the game forward.
constexpr float kLongestFrame = 0.25f;
// While the window is hidden nothing needs drawing; wake this often to keep the game ticking.
constexpr float kHiddenFrame = 0.1f;
// A screen at rest (nothing changed but looping decorations: twinkles, a gently rocking button) is
// shown at film's pace, where such slow movement still looks smooth; a touch wakes the next frame
// at once.
constexpr float kRestingFrame = 1.0f / 24;
// Decorations are drawn again once this share of a resting frame has passed (a frame's wait may end
// a little early).
constexpr float kDecorationsDue = 0.9f;

// OpenGL done by the processor (no graphics card, a virtual display) costs far more than SDL's own
// software drawing, which also keeps the picture between frames.
bool rasterizesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six letters also takes in the OpenGL ES renderers, whose names start the same way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up at run time; if it is not found the name stays empty and the renderer counts as a
    // real graphics card.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("swrast") != std::string::npos;
}

// Without a graphics card OpenGL would be drawn by the processor: not worth loading its driver. A
// desktop Linux shows its cards in /dev/dri; phones name theirs otherwise and always have one.
bool hasGraphicsCard() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = node.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

SDL_Renderer* acceleratedRenderer(SDL_Window* window) {
    DisplayErrorsCaught errors(window);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (errors.end()) {
        if (r) SDL_DestroyRenderer(r);
        SDL_SetError("the display refused an OpenGL context");
        return nullptr;
    }
    if (r && rasterizesOnProcessor(r)) {
        SDL_DestroyRenderer(r);
        SDL_SetError("OpenGL is drawn by the processor here");
        return nullptr;
    }
    return r;
}

// By its index: the first that claims software, whatever SDL_RENDER_DRIVER asks for.
int softwareDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return i;
    }
    return -1;
}

// The software renderer first where there is no graphics card (or SDL_RENDER_DRIVER asks for it);
// else the accelerated one, and software when that cannot be had.
SDL_Renderer* makeRenderer(SDL_Window* window, bool& vsync) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = asked ? SDL_strcasecmp(asked, "software") == 0 : !hasGraphicsCard();
    SDL_Renderer* r = nullptr;
    if (software) {
        Log::info(asked ? "drawing in software, as SDL_RENDER_DRIVER asks" : "no graphics card here; drawing in software");
    } else if (!(r = acceleratedRenderer(window))) {
        Log::info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (!r) {
        // Straight into the window's own pixels, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, softwareDriver(), SDL_RENDERER_SOFTWARE);
    }
    // The software renderer may claim vsync, but it hands the window its pixels as soon as they are done.
    SDL_RendererInfo info{};
    vsync = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
            !(info.flags & SDL_RENDERER_SOFTWARE);
    return r;
}

std::int64_t areaPixels(const std::vector<SDL_Rect>& areas) {
    std::int64_t pixels = 0;
    for (const SDL_Rect& a : areas) pixels += std::int64_t(a.w) * a.h;
    return pixels;
}

float displayFrameSeconds(SDL_Window* window) {
    SDL_DisplayMode mode{};
    // A refresh rate of 0 means the display does not tell, and 60 is assumed; a 144 Hz display
    // gives about 6.9 ms.
    int rate = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
    return 1.0f / float(rate > 0 ? rate : 60);
}

}  // namespace

std::string SdlPlatform::preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language) {
        code = locales[0].language;
        if (locales[0].country) code += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return code;
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlPlatformOptions& options) {
    // Makes Android deliver its back button as a key press, which pumpEvents() passes on as
    // backKey().
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("no window can be opened: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(options.windowSize.x), int(options.windowSize.y), flags);
    bool vsync = false;
    SDL_Renderer* renderer = window ? makeRenderer(window, vsync) : nullptr;
    // Either step may have failed. The error is logged before the clean-up calls, which could
    // replace SDL's message.
    if (!renderer) {
        Log::error(std::string("no window can be opened: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(options, window, renderer, vsync));
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options, SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window),
      renderer_(renderer),
      vsync_(vsync),
      allowedLinkPrefixes_(options.allowedLinkPrefixes),
      countFrames_(options.countFrames),
      audio_(std::make_unique<SdlAudio>(options.assetRoot)),
      lastFrame_(std::chrono::steady_clock::now()),
      due_(lastFrame_) {
    SDL_RendererInfo info{};
    keepsPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    FrameDrawerOptions drawing;
    drawing.keepsPixels = keepsPixels_;
    // The software renderer draws into the window's own surface (a new one after each resize).
    if (keepsPixels_) drawing.output = [window] { return SDL_GetWindowSurface(window); };
    drawer_ = std::make_unique<FrameDrawer>(renderer, std::move(drawing));
    updateView();
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    // The drawer's textures belong to the renderer, so it goes first, then the renderer, then its
    // window.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::pumpEvents(Input& input) {
    if (input.cursorVisible != cursorShown_) {
        cursorShown_ = input.cursorVisible;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    // A quit request does not end the loop: the events behind it are still handled, and the caller
    // learns of it from the result.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT: windowEvent(e.window); break;
            case SDL_KEYDOWN:
                // A held key repeats; without this, holding F11 would flip full screen back and
                // forth.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    input.backKey();
                if (e.key.keysym.scancode == SDL_SCANCODE_F11)
                    setFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: fingerEvent(e.tfinger, input); break;
            default: pointerEvent(e, input); break;
        }
    }
    return open;
}

void SdlPlatform::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: updateView(); break;
        // The window's pixels may be gone, so the next present must draw the whole frame even if
        // it equals the last.
        case SDL_WINDOWEVENT_EXPOSED: shown_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: Application::get().setPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: Application::get().setPaused(false); break;
        default: break;
    }
}

// Touches arrive as finger events; SDL's mouse copies of them are dropped so a tap counts once.
void SdlPlatform::pointerEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.mouseDown(toPicture({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.mouseUp(toPicture({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(toPicture({float(e.motion.x), float(e.motion.y)}));
            break;
        default: break;
    }
}

void SdlPlatform::fingerEvent(const SDL_TouchFingerEvent& e, Input& input) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse posing as a finger
    // SDL gives finger positions as shares of the window, so 0.5 across a 1280 wide window is 640.
    const Vec2 p = toPicture({e.x * windowSize_.x, e.y * windowSize_.y});
    const int finger = fingerNumber(e.fingerId);
    if (e.type == SDL_FINGERDOWN) input.touchDown(finger, p);
    if (e.type == SDL_FINGERMOTION) input.touchMove(finger, p);
    if (e.type == SDL_FINGERUP) {
        // The number is freed only after Input has heard of the release, so the next finger down
        // can take it.
        input.touchUp(finger, p);
        fingers_.erase(e.fingerId);
    }
}

// Fingers get the smallest number not held by another finger, as the game expects (0, 1, ...).
int SdlPlatform::fingerNumber(std::int64_t id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    // With fingers 0 and 1 down, lifting 0 and touching again gives 0 once more, while the other
    // finger stays 1.
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    return fingers_[id] = n;
}

Vec2 SdlPlatform::toPicture(Vec2 windowPixel) const { return windowToPicture(windowPixel, windowSize_, kPictureAspect); }

void SdlPlatform::updateView() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowSize_ = {float(w), float(h)};
    view_ = letterbox(windowSize_, kPictureAspect);
    Camera::setScreenSize({view_.w, view_.h});
    // The old pixels no longer fit the new layout, so drawing only changes against them would
    // leave remains behind.
    shown_ = false;
}

void SdlPlatform::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("full screen cannot be switched: ") + SDL_GetError());
    updateView();
}

void SdlPlatform::present(const DrawList& frame) {
    still_ = shown_ && frame == last_;
    resting_ = still_ || (shown_ && sameApartFromAmbient(frame, last_));
    presented_ = false;
    if (still_) return;
    DrawList next = frame;
    const bool held = shown_ && keepsPixels_ && decorationPace_ < kDecorationsDue && holdDecorations(next);
    if (held && next == last_) return;  // only decorations changed, and theirs is not yet due
    if (!held) decorationPace_ = std::clamp(decorationPace_ - 1, 0.0f, 0.5f);
    presented_ = true;
    std::optional<std::vector<SDL_Rect>> areas;
    if (shown_ && keepsPixels_)
        areas = drawer_->drawChanges(last_, next);
    else
        drawer_->draw(next);
    last_ = std::move(next);
    ++counts_.drawn;
    counts_.pixels += areas ? areaPixels(*areas) : std::int64_t(std::lround(view_.w * view_.h));
    if (areas) {
        // What the software renderer's present does, for the changed areas only.
        SDL_RenderFlush(renderer_);
        if (!areas->empty()) SDL_UpdateWindowSurfaceRects(window_, areas->data(), int(areas->size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    shown_ = true;
}

// Decorations keep their resting pace while something else moves, so a frame that draws only its
// changes draws theirs 24 times a second, not at every frame: the frames between show them where
// they were. Only a frame with its decorations where the one shown has them can hold them.
bool SdlPlatform::holdDecorations(DrawList& frame) const {
    const std::vector<DrawItem>& shown = last_.items;
    if (frame.scene != last_.scene || frame.items.size() != shown.size()) return false;
    for (size_t i = 0; i < shown.size(); ++i)
        if (frame.items[i].ambient != shown[i].ambient) return false;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].ambient) frame.items[i] = shown[i];
    return true;
}

// The back buffer is undefined after a present, so the kept frame is drawn again and read back.
bool SdlPlatform::screenshot(const std::string& pngPath) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawer_->draw(last_);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    std::string error;
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
    // Fetched before later SDL calls can replace it; savePng() is handed the same string for its
    // own failures.
    if (!ok) error = SDL_GetError();
    ok = ok && savePng(s, pngPath, error);
    if (!ok) Log::error("screenshot " + pngPath + " cannot be written: " + error);
    SDL_FreeSurface(s);
    return ok;
}

void SdlPlatform::openLink(const std::string& url) {
    const bool allowed = std::any_of(allowedLinkPrefixes_.begin(), allowedLinkPrefixes_.end(),
                                     [&](const std::string& p) {
                                         return !p.empty() && url.size() > p.size() && url.rfind(p, 0) == 0;
                                     });
    if (!allowed) {
        Log::warning("open link refused (not an allowed kind of link): " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::warning("open link " + url + " failed: " + SDL_GetError());
}

void SdlPlatform::runFrames(const std::function<bool(float dt)>& frame) {
    float dt = 1.0f / 60;
    auto nextCount = std::chrono::steady_clock::now();
    while (frame(dt)) {
        ++counts_.run;
        if (countFrames_ && std::chrono::steady_clock::now() >= nextCount) {
            nextCount += std::chrono::seconds(1);
            std::cout << "frames: " << counts_.run << " run, " << counts_.drawn << " drawn, " << counts_.pixels
                      << " pixels drawn of " << std::lround(view_.w * view_.h) << std::endl;
        }
        dt = waitForNextFrame();
    }
}

float SdlPlatform::waitForNextFrame() {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](float s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(s)); };
    const bool hidden = SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    const float display = displayFrameSeconds(window_);
    // A present that waits for vsync sets the pace; the cap, a little short of the display's frame
    // so a vblank is never missed, only bites when it did not wait. Every other frame is due on a
    // fixed schedule (60 Hz without vsync), so oversleeping does not slow the pace; a frame more
    // than one late starts the schedule again.
    const bool capped = vsync_ && presented_ && !hidden && !resting_;
    const float frame = hidden ? kHiddenFrame : resting_ ? kRestingFrame : vsync_ ? display : 1.0f / 60.0f;
    Clock::time_point due = capped ? lastFrame_ + seconds(0.9f * display) : due_ + seconds(frame);
    if (!capped && due + seconds(frame) < Clock::now()) due = Clock::now();
    bool woken = false;
    if (hidden || resting_)
        woken = SDL_WaitEventTimeout(nullptr, int(std::max<std::int64_t>(
                                                  0, std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count()))) == 1;
    else
        std::this_thread::sleep_until(due);
    // Input wakes a resting window at once, but never sooner than a frame of the full pace after the last.
    if (woken) std::this_thread::sleep_until(lastFrame_ + seconds(vsync_ ? 0.9f * display : 1.0f / 60.0f));
    const auto now = Clock::now();
    due_ = capped || woken ? now : due;
    const float elapsed = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    decorationPace_ += elapsed / kRestingFrame;
    if (capped) noteVsyncFrame(elapsed, display);
    return std::min(elapsed, kLongestFrame);
}

// Some drivers claim vsync and do not wait (told not to, or no display to wait for): frames that
// come faster than the display's show it, and the schedule takes over.
void SdlPlatform::noteVsyncFrame(float seconds, float display) {
    constexpr int kFramesJudged = 30;
    if (vsyncFrames_ >= kFramesJudged) return;
    vsyncSeconds_ += seconds;
    if (++vsyncFrames_ < kFramesJudged || vsyncSeconds_ >= 0.95f * display * kFramesJudged) return;
    vsync_ = false;
    Log::info("the renderer does not wait for vsync here; 60 frames a second");
}

}  // namespace tt
