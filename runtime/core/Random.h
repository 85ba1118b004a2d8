#pragma once
#include <cstdint>
#include <random>

namespace tt {

// The game's one random source; seeded so a headless run is repeatable.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // A whole number from lo to hi, both included.
    int intInclusive(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    // A number from lo to hi, both ends possible.
    float floatInclusive(float lo, float hi) {
        std::uint32_t r = gen_();
        return lo + (hi - lo) * (static_cast<float>(r) / static_cast<float>(std::mt19937::max()));
    }

private:
    std::mt19937 gen_;
};

}  // namespace tt
