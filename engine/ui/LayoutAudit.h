#pragma once
// Checks what a screen shows against the rules a phone needs: every control a finger can reach takes a
// touch area of at least 48x48 dp, text is at least 12 dp, no label runs out of its box, no two
// controls' touch areas overlap, and every control lies inside the safe area.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

class Engine;

struct LayoutProblem {
    std::string rule;    // "small target", "small text", "clipped", "overlap", "outside"
    std::string object;  // the object's path
    std::string detail;  // sizes in dp, the other object of an overlap
};

struct LayoutAuditResult {
    int controls = 0;  // controls a finger can reach now
    int texts = 0;     // labels shown
    float smallestTargetDp = 0;
    float smallestTextDp = 0;
    std::vector<LayoutProblem> problems;
};

struct LayoutAuditRules {
    float minTargetDp = 48;
    float minTextDp = 12;
};

// The width in pixels of one line of text drawn at `pixelSize`: the font's advances.
using TextWidth = std::function<float(std::string_view text, float pixelSize)>;

LayoutAuditResult auditLayout(const Engine& engine, const TextWidth& textWidth, LayoutAuditRules rules = {});

}  // namespace rubble
