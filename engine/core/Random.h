#pragma once
// Seedable uniform random numbers, the same sequence on every machine for a given seed.
#include <cstdint>
#include <random>

namespace rubble {

class Random {
  public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }
    // Uniform in [0, 1], both ends included.
    float value() { return float(double(engine_()) / double(0xFFFFFFFFu)); }
    // Uniform in [min, max], both ends included.
    float range(float min, float max) { return min + (max - min) * value(); }
    // Uniform whole number in [min, max), max excluded (min when the range is empty).
    int range(int min, int max) {
        if (max <= min) return min;
        return min + int(engine_() % uint32_t(max - min));
    }

  private:
    std::mt19937 engine_;
};

}  // namespace rubble
