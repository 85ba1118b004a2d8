#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"
#include "runtime/input/Input.h"

namespace tt {

// --record: writes what the player does (the first finger or the mouse, and the back key) as a play
// script that --play replays: `scene` for where it started, then press / move / release / key back
// in world points of the main camera, with waits between them. The file is rewritten every five
// seconds of play and when the recorder goes, so a run that ends badly still leaves most of it.
class Recorder : public System {
public:
    Recorder(std::filesystem::path file, std::uint32_t seed);
    ~Recorder() override;
    // Starts listening; the first line loads `scene`.
    void start(const std::string& scene);
    void frame() override;  // Phase::Input: the events since the last frame belong to this one
    bool write();

private:
    void hear(Input::Raw raw, int finger, Vec2 screen);
    std::string worldPoint(Vec2 screen) const;
    void flushWait();

    std::filesystem::path file_;
    std::vector<std::string> lines_;
    std::vector<std::string> thisFrame_;
    std::optional<int> finger_;  // the finger the script follows
    double idleSeconds_ = 0;
    int framesSinceWrite_ = 0;
    bool dirty_ = false;
};

}  // namespace tt
