#pragma once
#include <string>

namespace game {

// The game state record the rooms share; made on first use and kept for the whole run.
// Each room resets the fields it uses when it starts.
struct GameManager {
    int MoverCount = 1;
    int GrassCount = 1;
    int DigCounter = 0;
    int SeedBags = 0;
    bool DiggerDualityCheck = false;
    int fridgeDirtCout = 0;
    int spongeCleaning = 0;
    std::string allDishes;
    bool SwitchSceneLastCheck = true;
    bool isDrag = true;
    bool allScenesNextButtonCheck = false;

    static GameManager& Instance() {
        static GameManager record;
        return record;
    }
};

}  // namespace game
