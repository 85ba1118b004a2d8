#pragma once

namespace tt {

class Engine;
class Platform;

// One frame per call: input, the engine's frame, then the picture. Its host calls it (the window
// backend once per display frame, the headless runner per step, a browser from its animation-frame
// callback); nothing in it waits.
class MainLoop {
public:
    MainLoop(Engine& engine, Platform& platform) : engine_(engine), platform_(platform) {}

    // A whole frame of `dt` seconds; false, before doing anything, once the game asked to quit or
    // the player closed the window.
    bool frame(float dt);
    // The frame without the picture (headless runs draw only the frames they save); false, before
    // the engine's frame, when the player closed the window.
    bool step(float dt);
    // Draws what the main camera sees and the canvases over it, and hands it to the platform.
    void present();

private:
    Engine& engine_;
    Platform& platform_;
};

}  // namespace tt
