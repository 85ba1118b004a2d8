#pragma once
#include <memory>
#include <string>

#include "runtime/audio/AudioBackend.h"
#include "runtime/render/DrawList.h"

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
    virtual AudioBackend& audio() = 0;
    virtual void openLink(const std::string& url) = 0;
    // Waits until the next frame is due (the display's pace, at most 60 Hz without vsync) and answers
    // the real seconds since the previous frame. The default runs a fixed 1/60 s step without waiting.
    virtual float waitForNextFrame() { return 1.0f / 60.0f; }
};

}  // namespace tt
