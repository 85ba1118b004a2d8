#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/audio/AudioBackend.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/PictureAlpha.h"

namespace tt {

class Input;

// What the game needs from the machine: events in, frames and sound out.
class Platform {
public:
    virtual ~Platform() = default;
    // Feeds window/touch/key events to input; false when the player closed the window.
    virtual bool pumpEvents(Input& input) = 0;
    // Size of the picture area in pixels (the letterboxed view inside the window).
    virtual float viewWidth() const = 0;
    virtual float viewHeight() const = 0;
    virtual void present(const DrawList& frame) = 0;
    // Writes the last presented frame as PNG; false (and a logged error) when it cannot.
    virtual bool screenshot(const std::string& pngPath) = 0;
    // The same, maybe finished in the background; false (and a logged error) when it cannot begin.
    virtual bool startScreenshot(const std::string& pngPath) { return screenshot(pngPath); }
    // Waits for the screenshots begun; false when one could not be written (each failure logged).
    virtual bool finishScreenshots() { return true; }
    // How opaque each pixel of a picture is; null when this platform cannot tell.
    virtual std::shared_ptr<const AlphaMask> pictureAlpha(const std::string& /*imageId*/) { return nullptr; }
    virtual AudioBackend& audio() = 0;
    virtual void openLink(const std::string& url) = 0;
    // Drives the game: calls `frame` with the seconds since the previous frame, once per frame,
    // until it answers false. The pacing is the backend's (a window waits for its display, a browser
    // calls from its animation-frame callback); the default runs fixed 1/60 s steps back to back.
    virtual void runFrames(const std::function<bool(float dt)>& frame) {
        while (frame(1.0f / 60.0f)) {}
    }
};

}  // namespace tt
