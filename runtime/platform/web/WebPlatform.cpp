#include "runtime/platform/web/WebPlatform.h"

#include <algorithm>

#include <emscripten.h>

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/services/Application.h"

namespace tt {
namespace {

EM_JS(void, webDefineString, (int id, const char* text), {
    TidyWeb.page.drawer.defineString(id, UTF8ToString(text));
});
// Answers whether every picture of the frame could be drawn.
EM_JS(int, webPresent, (const float* rows, int count, float windowW, float windowH, float viewX, float viewY,
                        float viewW, float viewH, float clearR, float clearG, float clearB, int around), {
    return TidyWeb.page.drawer.present(HEAPF32, rows >> 2, count,
                                       [windowW, windowH, viewX, viewY, viewW, viewH, clearR, clearG, clearB, around]) ? 1 : 0;
});
// The page lets a picture's texture go; it is fetched and decoded again when next shown.
EM_JS(void, webForgetPicture, (const char* file), { TidyWeb.page.drawer.forgetPicture(UTF8ToString(file)); });
// False once the canvas may have lost what it showed (its context lost and restored).
EM_JS(int, webCanvasKeepsFrame, (), { return TidyWeb.page.drawer.keepsFrame() ? 1 : 0; });
EM_JS(void, webOpenLink, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
// Leaving: an installed app closes, a tab goes back to the page it came from, else the game starts again.
EM_JS(void, webLeavePage, (), { TidyWeb.page.quit(); });

// A room's camera shows this many world units from the bottom of the view to the top.
constexpr float kViewUnitsHigh = 7.68f;

}  // namespace

std::string WebPlatform::preferredLanguage() {
    return emscripten_run_script_string(
        "new URLSearchParams(location.search).get('lang') || navigator.language || ''");
}

WebPlatform::WebPlatform(const WebPlatformOptions& options)
    : allowedLinkPrefixes_(options.allowedLinkPrefixes),
      audio_(options.assetRoot),
      packer_([](int id, const std::string& text) { webDefineString(id, text.c_str()); },
              [this](const DrawItem& item) { return pictures_.fileFor(item); }) {
    resize(canvasSize_);
    live_ = this;
}

WebPlatform::~WebPlatform() {
    if (live_ == this) live_ = nullptr;
}

void WebPlatform::runFrames(const std::function<bool(float dt)>& frame) {
    frame_ = frame;
    emscripten_exit_with_live_runtime();
}

bool WebPlatform::frame(float dt) {
    if (!frame_) return false;
    if (frame_(dt)) return resting_;
    frame_ = nullptr;
    webLeavePage();
    return false;
}

std::vector<std::string> WebPlatform::filesToKeep() const {
    // A canvas of the frame's shape shows nothing beside it.
    const bool beside = view_.w < canvasSize_.x - 1 || view_.h < canvasSize_.y - 1;
    std::vector<std::string> files = PictureSizes::allAt(view_.h / kViewUnitsHigh, beside);
    for (const std::string& f : audio_.files()) files.push_back(f);
    return files;
}

std::string WebPlatform::inspect(const std::string& nameOrPath) const {
    return inspector_ ? inspector_(nameOrPath) : std::string(R"({"found": false})");
}

void WebPlatform::pointer(PointerKind kind, int pointerId, Vec2 canvasPixel) {
    events_.push_back({Event::Type::Pointer, kind, pointerId, canvasPixel});
}

void WebPlatform::back() { events_.push_back({Event::Type::Back}); }

void WebPlatform::pause(bool paused) { events_.push_back({paused ? Event::Type::Pause : Event::Type::Resume}); }

void WebPlatform::resize(Vec2 canvasSize) {
    shownWhole_ = false;  // a canvas given a size is cleared
    canvasSize_ = canvasSize;
    view_ = letterbox(canvasSize_, kPictureAspect);
    Camera::setScreenSize({view_.w, view_.h});
}

bool WebPlatform::pumpEvents(Input& input) {
    // The page calls in only between frames; taking the queue first keeps it so regardless.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) deliver(e, input);
    return true;
}

void WebPlatform::deliver(const Event& e, Input& input) {
    switch (e.type) {
        case Event::Type::Back: input.backKey(); return;
        case Event::Type::Pause: Application::get().setPaused(true); return;
        case Event::Type::Resume: Application::get().setPaused(false); return;
        case Event::Type::Pointer: break;
    }
    const Vec2 p = windowToPicture(e.point, canvasSize_, kPictureAspect);
    if (e.pointerId == kMouse) {
        if (e.kind == PointerKind::Down) input.mouseDown(p);
        if (e.kind == PointerKind::Move) input.mouseMove(p);
        if (e.kind == PointerKind::Up) input.mouseUp(p);
        return;
    }
    const bool known = fingers_.count(e.pointerId) != 0;
    if (e.kind != PointerKind::Down && !known) return;  // a finger that went down before the game listened
    const int finger = fingerNumber(e.pointerId);
    if (e.kind == PointerKind::Down) input.touchDown(finger, p);
    if (e.kind == PointerKind::Move) input.touchMove(finger, p);
    if (e.kind == PointerKind::Up) {
        input.touchUp(finger, p);
        fingers_.erase(e.pointerId);
    }
}

// Fingers get the smallest number not held by another finger, as the game expects (0, 1, ...).
int WebPlatform::fingerNumber(int pointerId) {
    auto it = fingers_.find(pointerId);
    if (it != fingers_.end()) return it->second;
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    return fingers_[pointerId] = n;
}

// A frame equal to the one the canvas shows whole is not drawn again: the canvas keeps it.
void WebPlatform::present(const DrawList& frame) {
    shownWhole_ = shownWhole_ && webCanvasKeepsFrame();
    const bool still = shownWhole_ && frame == last_;
    resting_ = still || (shownWhole_ && sameApartFromAmbient(frame, last_));
    if (still) return;
    packer_.pack(frame, canvasSize_);
    const WebFrame::Header& h = packer_.header();
    shownWhole_ = webPresent(packer_.rows().data(), packer_.itemCount(), h.windowW, h.windowH, h.viewX, h.viewY,
                             h.viewW, h.viewH, h.clear.r, h.clear.g, h.clear.b, h.around) != 0;
    for (const std::string& file : pictures_.endFrame(frame.scene)) webForgetPicture(file.c_str());
    last_ = frame;
}

bool WebPlatform::screenshot(const std::string& pngPath) {
    Log::error("screenshot " + pngPath + " cannot be written in the browser");
    return false;
}

void WebPlatform::openLink(const std::string& url) {
    const bool allowed = std::any_of(allowedLinkPrefixes_.begin(), allowedLinkPrefixes_.end(),
                                     [&](const std::string& p) { return !p.empty() && url.rfind(p, 0) == 0; });
    if (!allowed) {
        Log::warning("open link refused (not an allowed kind of link): " + url);
        return;
    }
    webOpenLink(url.c_str());
}

}  // namespace tt

// What the page calls (boot.js); each does nothing before the game is set up.
extern "C" {

EMSCRIPTEN_KEEPALIVE int tt_web_frame(float seconds) {
    tt::WebPlatform* p = tt::WebPlatform::live();
    return p && p->frame(seconds) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tt_web_pointer(int kind, int pointerId, float x, float y) {
    if (kind < 0 || kind > 2) return;
    if (tt::WebPlatform* p = tt::WebPlatform::live()) p->pointer(tt::WebPlatform::PointerKind(kind), pointerId, {x, y});
}

EMSCRIPTEN_KEEPALIVE void tt_web_back() {
    if (tt::WebPlatform* p = tt::WebPlatform::live()) p->back();
}

EMSCRIPTEN_KEEPALIVE void tt_web_pause(int paused) {
    if (tt::WebPlatform* p = tt::WebPlatform::live()) p->pause(paused != 0);
}

EMSCRIPTEN_KEEPALIVE void tt_web_resize(int w, int h) {
    if (tt::WebPlatform* p = tt::WebPlatform::live(); p && w > 0 && h > 0) p->resize({float(w), float(h)});
}

// One file a line; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tt_web_files_to_keep() {
    static std::string answer;
    answer.clear();
    if (tt::WebPlatform* p = tt::WebPlatform::live())
        for (const std::string& f : p->filesToKeep()) answer += f + '\n';
    return answer.c_str();
}

// The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tt_web_inspect(const char* nameOrPath) {
    static std::string answer;
    tt::WebPlatform* p = tt::WebPlatform::live();
    answer = p ? p->inspect(nameOrPath) : R"({"found": false})";
    return answer.c_str();
}

}  // extern "C"
