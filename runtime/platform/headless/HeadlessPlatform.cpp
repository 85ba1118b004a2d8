/*
 * Runs the game without a window: frames are drawn by SDL's software renderer into a memory
 * surface, from which screenshots are saved. setWindowSize() builds the surface, renderer and
 * drawer together and tells Camera the picture size. Screenshots are started on a writer and
 * queued as futures, oldest first, then collected to learn whether each one succeeded.
 */
#include "runtime/platform/headless/HeadlessPlatform.h"

#include <cmath>

#include <SDL.h>

#include "runtime/core/Log.h"
#include "runtime/platform/headless/PrefaultedMemory.h"
#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "runtime/platform/sdldraw/PictureAlphaReader.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/platform/sdldraw/TextFonts.h"
#include "runtime/render/Camera.h"

namespace tt {
namespace {
// Each shot waiting or being written holds a copy of its frame: a couple at a time keeps memory low.
constexpr std::size_t kMostScreenshotsWriting = 2;
}  // namespace

HeadlessPlatform::HeadlessPlatform(const std::string& assetRoot, Vec2 windowSize) {
    prefaultLargeSdlAllocations();
    if (!assetRoot.empty()) audio_.load(assetRoot);
    setWindowSize(windowSize);
}

HeadlessPlatform::~HeadlessPlatform() {
    finishScreenshots();
    release();
}

void HeadlessPlatform::release() {
    // Taken down in reverse order of creation: the drawer uses the renderer, which draws into the
    // surface. The nulls let a second call do nothing.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void HeadlessPlatform::setWindowSize(Vec2 windowSize) {
    release();
    // Rounded to whole pixels and kept at 1 or more, so 0.4 rounds to 0 and becomes 1.
    const int w = std::max(1, int(std::lround(windowSize.x))), h = std::max(1, int(std::lround(windowSize.y)));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // Failure is not fatal: without a drawer, present() does nothing and the game goes on.
    if (!renderer_) Log::error(std::string("headless frames cannot be drawn: ") + SDL_GetError());
    // Only the frames shots save are drawn, each whole: most of them show the backdrop the one before showed.
    const FrameDrawerOptions drawing{.keepsBackdrop = true, .output = [this] { return surface_; }};
    if (renderer_) drawer_ = std::make_unique<FrameDrawer>(renderer_, drawing);
    window_ = {float(w), float(h)};
    // A 1000 by 1000 window gives a picture 1000 wide and about 565 high; Camera gets that size,
    // not the window's.
    view_ = letterbox(window_, kPictureAspect);
    Camera::setScreenSize({view_.w, view_.h});
}

// There is no window to close, so this never ends the game.
bool HeadlessPlatform::pumpEvents(Input&) { return true; }

std::shared_ptr<const AlphaMask> HeadlessPlatform::pictureAlpha(const std::string& imageId) {
    auto known = alpha_.find(imageId);
    // Whatever the read returns is kept, null included, so each picture is read once.
    if (known == alpha_.end()) known = alpha_.emplace(imageId, readPictureAlpha(imageId)).first;
    return known->second;
}

void HeadlessPlatform::present(const DrawList& frame) {
    if (drawer_) drawer_->draw(frame);
}

bool HeadlessPlatform::screenshot(const std::string& pngPath) {
    return startScreenshot(pngPath) && finishScreenshots();
}

bool HeadlessPlatform::startScreenshot(const std::string& pngPath) {
    // Waits for the oldest write when two are queued, so the queue never grows past two.
    if (writing_.size() >= kMostScreenshotsWriting) finishOldestScreenshot();
    std::optional<std::future<std::string>> written = surface_ ? writers_.write(surface_, pngPath) : std::nullopt;
    if (!written) {
        Log::error("screenshot " + pngPath + " cannot be written: " + (surface_ ? SDL_GetError() : "no frame buffer"));
        return false;
    }
    writing_.push_back({pngPath, std::move(*written)});
    return true;
}

bool HeadlessPlatform::finishScreenshots() {
    // The call stands left of && so that it runs even after a failure; the other way round,
    // nothing more would be popped and the loop would not end.
    bool ok = true;
    while (!writing_.empty()) ok = finishOldestScreenshot() && ok;
    return ok;
}

bool HeadlessPlatform::finishOldestScreenshot() {
    Writing w = std::move(writing_.front());
    writing_.pop_front();
    // Blocks until the writer is done; an empty string means the file was written.
    const std::string error = w.error.get();
    if (error.empty()) return true;
    Log::error("screenshot " + w.path + " cannot be written: " + error);
    return false;
}

// Nothing to open a link with; the application service has already logged it.
void HeadlessPlatform::openLink(const std::string&) {}

std::unique_ptr<text::TextLayout> HeadlessPlatform::textLayout() { return std::make_unique<TextFonts>(); }

}  // namespace tt
