#pragma once
#include <functional>
#include <optional>
#include <set>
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

// A pointer the router follows this frame: the mouse (finger -1), and with multi-touch on, every other touch.
struct Pointer {
    int fingerId = -1;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The pointer as the game sees it: the mouse (finger -1) and touches, latched once per frame.
// Platforms and the automation feed raw events; game code reads the frame's state.
// The first finger down (while no other is) also drives the mouse, so a tap works as a click.
// A pointer changes state at most once per frame: a release queued in the frame of its press
// is applied in the next frame, so every press is seen.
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
    // Touches in the order they began; with multi-touch off, only the one driving the mouse.
    const std::vector<Touch>& touches() const;
    bool backKeyDown() const;          // the back key went down this frame
    // What covers the game (a full-screen ad) may take the back key first: when the taker returns
    // true, the game does not see the key.
    void setBackKeyTaker(std::function<bool()> taker) { backKeyTaker_ = std::move(taker); }
    bool multiTouchEnabled = true;
    // Hears every raw event as it arrives (a recorder); finger -1 is the mouse.
    enum class Raw { Down, Move, Up, Back };
    std::function<void(Raw, int finger, Vec2)> observer;
    bool cursorVisible = true;

    std::vector<Pointer> pointers() const;

    void frame() override;  // Phase::Input: latch the queued events
    static Input& get();    // the engine's input system (added to Phase::Input on first use)

private:
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, Back };
    struct Event {
        Kind kind;
        int finger;
        Vec2 position;
    };
    // Keys of the pointers whose state can change once per frame.
    static constexpr int kMouseKey = -1;
    static constexpr int kBackKey = -2;

    void queue(const Event& e, Raw raw);
    bool apply(const Event& e);  // false: wait for the next frame
    bool applyMouse(const Event& e);
    bool applyTouch(const Event& e);
    Touch* liveTouch(int finger);
    void setMouse(bool down, Vec2 position);

    std::vector<Event> queue_;
    std::set<int> changed_;  // keys that already changed state this frame
    std::vector<Touch> touches_;
    std::vector<Touch> primaryTouch_;
    std::optional<int> primaryFinger_;  // the touch driving the mouse
    bool mouseHeld_ = false;
    bool mouseWentDown_ = false;
    bool mouseWentUp_ = false;
    bool mouseMoved_ = false;
    Vec2 pointer_;
    bool back_ = false;
    std::function<bool()> backKeyTaker_;
};

}  // namespace tt
