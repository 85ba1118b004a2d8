#include "runtime/platform/headless/HeadlessPlatform.h"

#include <cmath>

#include <SDL.h>

#include "runtime/core/Log.h"
#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/render/Camera.h"

namespace tt {

HeadlessPlatform::HeadlessPlatform(const std::string& assetRoot, Vec2 windowSize) {
    if (!assetRoot.empty()) audio_.load(assetRoot);
    setWindowSize(windowSize);
}

HeadlessPlatform::~HeadlessPlatform() { release(); }

void HeadlessPlatform::release() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void HeadlessPlatform::setWindowSize(Vec2 windowSize) {
    release();
    const int w = std::max(1, int(std::lround(windowSize.x))), h = std::max(1, int(std::lround(windowSize.y)));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) Log::error(std::string("headless frames cannot be drawn: ") + SDL_GetError());
    if (renderer_) drawer_ = std::make_unique<FrameDrawer>(renderer_);
    view_ = letterbox({float(w), float(h)}, kPictureAspect);
    Camera::setScreenSize({view_.w, view_.h});
}

bool HeadlessPlatform::pumpEvents(Input&) { return true; }

void HeadlessPlatform::present(const DrawList& frame) {
    if (drawer_) drawer_->draw(frame);
}

bool HeadlessPlatform::screenshot(const std::string& pngPath) {
    std::string error = "no frame buffer";
    if (surface_ && savePng(surface_, pngPath, error)) return true;
    Log::error("screenshot " + pngPath + " cannot be written: " + error);
    return false;
}

// Nothing to open a link with; the application service has already logged it.
void HeadlessPlatform::openLink(const std::string&) {}

}  // namespace tt
