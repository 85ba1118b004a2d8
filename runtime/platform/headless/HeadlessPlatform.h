#pragma once
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/HeadlessAudio.h"
#include "runtime/platform/Letterbox.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/headless/ShotWriters.h"
#include "runtime/text/TextLayout.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace tt {

class FrameDrawer;

// No window and no sound device: frames are drawn by SDL's software renderer into memory, so
// screenshots show exactly what a window would. Events come only from Input's callers.
class HeadlessPlatform : public Platform {
public:
    // Sound lengths come from <assetRoot>/sounds/manifest.json (none when assetRoot is empty).
    explicit HeadlessPlatform(const std::string& assetRoot, Vec2 windowSize = {1280, 723});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    // Measures text as the frames are drawn (fonts, shaping, line breaks), with no window.
    static std::unique_ptr<text::TextLayout> textLayout();

    // The size of the imagined window; the picture is letterboxed inside it as on a desktop.
    void setWindowSize(Vec2 windowSize);
    ViewRect viewRect() const { return view_; }

    bool pumpEvents(Input& input) override;
    float viewWidth() const override { return view_.w; }
    float viewHeight() const override { return view_.h; }
    Vec2 windowSize() const override { return window_; }
    void present(const DrawList& frame) override;
    bool screenshot(const std::string& pngPath) override;
    // The frame is copied at once and written on another thread, so a script plays on meanwhile.
    bool startScreenshot(const std::string& pngPath) override;
    bool finishScreenshots() override;
    // Read once per picture from its smallest PNG.
    std::shared_ptr<const AlphaMask> pictureAlpha(const std::string& imageId) override;
    AudioBackend& audio() override { return audio_; }
    void openLink(const std::string& url) override;

private:
    void release();
    bool finishOldestScreenshot();

    static constexpr std::size_t kShotWriters = 2;
    struct Writing {
        std::string path;
        std::future<std::string> error;  // empty when written
    };
    std::deque<Writing> writing_;
    ShotWriters writers_{kShotWriters};
    std::map<std::string, std::shared_ptr<const AlphaMask>> alpha_;
    HeadlessAudio audio_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameDrawer> drawer_;
    ViewRect view_;
    Vec2 window_;
};

}  // namespace tt
