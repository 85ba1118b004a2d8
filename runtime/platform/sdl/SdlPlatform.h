#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/Letterbox.h"
#include "runtime/platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;
union SDL_Event;

namespace tt {

class FrameDrawer;

struct SdlPlatformOptions {
    std::string title = "Tidy Time";
    Vec2 windowSize{1280, 723};
    bool fullscreen = false;
    // Holds art/ and sounds/ (the sounds are read from here; pictures from ImageLibrary's root).
    std::string assetRoot;
    // Links are opened only when they start with one of these (store schemes come from settings).
    std::vector<std::string> allowedLinkPrefixes{"https://"};
    // Prints the frames run and drawn so far once a second ("frames: 600 run, 240 drawn, 1500000
    // pixels drawn of 924440"), for benchmarks.
    bool countFrames = false;
};

// The desktop (and phone) backend: one resizable window, letterboxed picture, SDL2_mixer sound.
class SdlPlatform : public Platform {
public:
    // Null (and a logged error) when no window can be opened on this machine.
    static std::unique_ptr<SdlPlatform> create(const SdlPlatformOptions& options);
    // The first language the player's system prefers ("fr", "pt_BR"), "" when it names none. A
    // desktop answers from its locale settings, a browser from its language list.
    static std::string preferredLanguage();
    ~SdlPlatform() override;

    bool pumpEvents(Input& input) override;
    float viewWidth() const override { return view_.w; }
    float viewHeight() const override { return view_.h; }
    Vec2 windowSize() const override { return windowSize_; }
    void present(const DrawList& frame) override;
    bool screenshot(const std::string& pngPath) override;
    AudioBackend& audio() override { return *audio_; }
    void openLink(const std::string& url) override;
    // One frame per display frame (exactly 60 Hz without vsync); waits only between frames. A frame
    // like the one on screen is not drawn again, and until the next one is due the window only
    // waits for events.
    void runFrames(const std::function<bool(float dt)>& frame) override;
    // Waits until the next frame is due and answers the real seconds since the previous one.
    float waitForNextFrame();

    ViewRect viewRect() const { return view_; }
    bool vsync() const { return vsync_; }
    bool drawsInSoftware() const { return keepsPixels_; }
    SDL_Window* window() const { return window_; }
    void setFullscreen(bool on);

private:
    SdlPlatform(const SdlPlatformOptions& options, SDL_Window* window, SDL_Renderer* renderer, bool vsync);
    void windowEvent(const SDL_WindowEvent& e);
    void pointerEvent(const SDL_Event& e, Input& input);
    void fingerEvent(const SDL_TouchFingerEvent& e, Input& input);
    void updateView();
    Vec2 toPicture(Vec2 windowPixel) const;
    int fingerNumber(std::int64_t sdlFinger);
    void noteVsyncFrame(float seconds, float displayFrame);
    bool holdDecorations(DrawList& frame) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    std::vector<std::string> allowedLinkPrefixes_;
    bool countFrames_;
    struct FrameCounts {
        std::int64_t run = 0, drawn = 0;
        std::int64_t pixels = 0;  // drawn again, of the picture
    } counts_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<AudioBackend> audio_;
    Vec2 windowSize_;
    ViewRect view_;
    DrawList last_;
    // The window shows last_ (nothing covered or resized it since), and the latest frame was the same.
    bool shown_ = false;
    bool still_ = false;
    // ... or differed from it in ambient items only.
    bool resting_ = false;
    // Time since the decorations were last drawn where they are, in resting frames.
    float decorationPace_ = 0;
    // The latest frame was sent to the screen (so a vsync present waited for it).
    bool presented_ = false;
    // Frames paced by a vsync present so far and their seconds, until the present is judged.
    int vsyncFrames_ = 0;
    float vsyncSeconds_ = 0;
    // A software renderer keeps the window's pixels after a present, so a frame draws only its changes.
    bool keepsPixels_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL's finger id -> the game's finger number
    bool cursorShown_ = true;
    std::chrono::steady_clock::time_point lastFrame_;  // when the latest frame began
    std::chrono::steady_clock::time_point due_;        // when it was due
};

}  // namespace tt
