#pragma once
// The stress scene that several benchmarks play: a solid block of 600 cubes, and how many of each thrown
// object are launched at it.
#include <cstdio>
#include <string>

namespace rubble::bench {

inline constexpr int kStressBombs = 75, kStressBouncingBalls = 75, kStressFires = 12;
inline constexpr int kStressTapEvery = 4;  // frames between two launches of one kind

// A solid block of 600 cubes: 12 x 10 columns, 5 high, resting on each other, wood and brick layers.
inline std::string stressBlockLevel() {
    std::string text;
    char line[128];
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 10; ++z)
            for (int y = 0; y < 5; ++y) {
                std::snprintf(line, sizeof line, "h_Cube(Clone)//%g//%g//%g//0//0//0//1//1//1//%s\n", x - 5.5,
                              y + 0.5, z - 4.5, y % 2 ? "a_Wood" : "c_Brick");
                text += line;
            }
    return text;
}

}  // namespace rubble::bench
