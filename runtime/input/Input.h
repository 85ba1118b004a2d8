#pragma once
#include <optional>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"

namespace tt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // picture pixels, origin bottom-left (as Camera expects)
    TouchPhase phase = TouchPhase::Began;
};

// The pointer as the game sees it: the mouse (finger -1) and touches, latched once per frame.
// Platforms and the automation feed raw events; game code reads the frame's state.
class Input : public System {
public:
    // Raw events, applied at the start of the next frame.
    void mouseDown(Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(Vec2 position);
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void backKey();

    // This frame's state.
    bool mouseButton() const;          // primary button held
    bool mouseButtonDown() const;      // went down this frame
    bool mouseButtonUp() const;        // went up this frame
    Vec2 mousePosition() const;        // last pointer position (mouse or touch)
    const std::vector<Touch>& touches() const;
    bool backKeyDown() const;          // the back key went down this frame
    bool multiTouchEnabled = true;
    bool cursorVisible = true;

    void frame() override;  // Phase::Input: latch the queued events
    static Input& get();    // the engine's input system
};

}  // namespace tt
