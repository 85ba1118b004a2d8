#include "runtime/automation/Recorder.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/render/Camera.h"

namespace tt {

namespace {
constexpr int kWriteEveryFrames = 300;
}  // namespace

Recorder::Recorder(std::filesystem::path file, std::uint32_t seed) : file_(std::move(file)) {
    lines_.push_back("# Recorded play; replay with: tidytime --headless --play FILE --seed " + std::to_string(seed));
}

// The engine takes its systems down after the last frame: no event comes in any more.
Recorder::~Recorder() { write(); }

void Recorder::start(const std::string& scene) {
    lines_.push_back("scene \"" + scene + "\"");
    dirty_ = true;
    Input::get().observer = [this](Input::Raw raw, int finger, Vec2 at) { hear(raw, finger, at); };
}

void Recorder::hear(Input::Raw raw, int finger, Vec2 screen) {
    switch (raw) {
        case Input::Raw::Back: thisFrame_.push_back("key back"); return;
        case Input::Raw::Down:
            if (finger_) return;
            finger_ = finger;
            thisFrame_.push_back("press " + worldPoint(screen));
            return;
        case Input::Raw::Move:
            if (finger_ != finger) return;
            // Only the last position of a frame counts.
            if (!thisFrame_.empty() && thisFrame_.back().rfind("move ", 0) == 0) thisFrame_.pop_back();
            thisFrame_.push_back("move " + worldPoint(screen));
            return;
        case Input::Raw::Up:
            if (finger_ != finger) return;
            finger_.reset();
            thisFrame_.push_back("release");
            return;
    }
}

// Every replayed event takes a frame of its own; the frames it takes come off the next wait.
void Recorder::frame() {
    if (thisFrame_.empty()) {
        idleSeconds_ += engine().time().unscaledDeltaTime;
    } else {
        flushWait();
        for (std::string& line : thisFrame_) lines_.push_back(std::move(line));
        idleSeconds_ = -static_cast<double>(thisFrame_.size() - 1) * engine().time().unscaledDeltaTime;
        thisFrame_.clear();
        dirty_ = true;
    }
    if (dirty_ && ++framesSinceWrite_ >= kWriteEveryFrames) write();
}

void Recorder::flushWait() {
    if (idleSeconds_ <= 0) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "wait %.4f", idleSeconds_);
    lines_.push_back(buf);
    idleSeconds_ = 0;
}

bool Recorder::write() {
    if (!dirty_) return true;
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    if (idleSeconds_ > 0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "wait %.4f\n", idleSeconds_);
        text += buf;
    }
    std::string error;
    framesSinceWrite_ = 0;
    dirty_ = false;
    if (files::writeAtomically(file_, text, error)) return true;
    Log::error("cannot write the recording: " + error);
    return false;
}

std::string Recorder::worldPoint(Vec2 screen) const {
    // Half a pixel in from the edges, so the replay's rounding keeps the point on the screen.
    Vec2 size = Camera::screenSize();
    Vec3 at{std::clamp(screen.x, 0.5f, size.x - 0.5f), std::clamp(screen.y, 0.5f, size.y - 0.5f), 0};
    Camera* camera = Camera::main();
    Vec3 w = camera ? camera->screenToWorld(at) : at;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f", w.x, w.y);
    return buf;
}

}  // namespace tt
