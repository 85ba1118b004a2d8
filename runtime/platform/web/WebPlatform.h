#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/Letterbox.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/web/WebAudio.h"
#include "runtime/platform/webframe/PictureSizes.h"
#include "runtime/platform/webframe/WebFrame.h"

namespace tt {

struct WebPlatformOptions {
    // Holds sounds/manifest.json (in the module's file system); pictures come from ImageLibrary.
    std::string assetRoot;
    // Links are opened only when they start with one of these (store schemes come from settings).
    std::vector<std::string> allowedLinkPrefixes{"https://"};
};

// The browser backend: the page (browser/*.js) draws, plays and listens; this side packs frames
// for it and turns what it heard into input at the start of the next frame. The page calls in
// through the tt_web_* functions, which reach the one live WebPlatform.
class WebPlatform : public Platform {
public:
    enum class PointerKind { Down = 0, Move = 1, Up = 2 };
    static constexpr int kMouse = -1;
    // Answers the browser test's question about an object (a name or path) as JSON.
    using Inspector = std::function<std::string(const std::string& nameOrPath)>;

    explicit WebPlatform(const WebPlatformOptions& options);
    // The page's ?lang=CODE, else the browser's first language ("fr", "pt-BR"), else "".
    static std::string preferredLanguage();
    ~WebPlatform() override;
    static WebPlatform* live() { return live_; }

    // Keeps `frame` for the page's animation-frame callback and leaves main with the program still
    // alive (what main holds stays where it is); the page leaves once `frame` answers false.
    void runFrames(const std::function<bool(float dt)>& frame) override;
    // One frame of `dt` seconds, from the page; true when the screen is at rest (nothing but
    // looping decorations changed), so the page may wait longer for the next.
    bool frame(float dt);
    // What this screen plays with, for the page to fetch ahead: every picture in the size sharp at
    // the camera's usual view, and the sounds of the game's language.
    std::vector<std::string> filesToKeep() const;
    void setInspector(Inspector inspector) { inspector_ = std::move(inspector); }
    std::string inspect(const std::string& nameOrPath) const;

    // What the page heard, queued until the next pumpEvents. Points are canvas pixels.
    void pointer(PointerKind kind, int pointerId, Vec2 canvasPixel);
    void back();
    void pause(bool paused);
    void resize(Vec2 canvasSize);
    // Picture pixel (origin bottom-left) -> canvas pixel (origin top-left).
    Vec2 toCanvas(Vec2 picturePixel) const { return pictureToWindow(picturePixel, canvasSize_, kPictureAspect); }

    bool pumpEvents(Input& input) override;
    float viewWidth() const override { return view_.w; }
    float viewHeight() const override { return view_.h; }
    void present(const DrawList& frame) override;
    // The page's pictures cannot be read back from here; the browser tests take their own.
    bool screenshot(const std::string& pngPath) override;
    AudioBackend& audio() override { return audio_; }
    void openLink(const std::string& url) override;

private:
    struct Event {
        enum class Type { Pointer, Back, Pause, Resume } type;
        PointerKind kind = PointerKind::Move;
        int pointerId = 0;
        Vec2 point;
    };
    void deliver(const Event& e, Input& input);
    int fingerNumber(int pointerId);

    static inline WebPlatform* live_ = nullptr;
    std::function<bool(float)> frame_;
    Inspector inspector_;
    std::vector<std::string> allowedLinkPrefixes_;
    WebAudio audio_;
    PictureSizes pictures_;
    WebFrame packer_;
    std::vector<Event> events_;
    std::map<int, int> fingers_;  // the page's pointer id -> the game's finger number
    Vec2 canvasSize_{1280, 723};
    ViewRect view_;
    DrawList last_;
    bool shownWhole_ = false;  // the canvas shows last_ with every picture in it
    bool resting_ = false;
};

}  // namespace tt
