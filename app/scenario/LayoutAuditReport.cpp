/*
 * Runs the layout audit with real glyph widths and turns its result into text or JSON. A caller
 * first runs auditScreen, which fills a LayoutAuditResult, and then hands that result to either
 * formatter together with the engine. The formatters read the screen size and dp scale from the
 * engine, not from the result, so both calls belong to the same screen state.
 */
#include "app/scenario/LayoutAuditReport.h"

#include <cstdio>

#include "app/scenario/FontMetrics.h"
#include "engine/core/Engine.h"

namespace rubble {

bool auditScreen(const Engine& engine, LayoutAuditResult& result, std::string& error) {
    // The font is loaded once, on the first call, and kept for the rest of the process, so a
    // failed load makes later calls fail too.
    static const FontMetrics font(RUBBLE_AUDIT_FONT_FILE);
    if (!font.loaded()) {
        error = std::string("the layout audit needs the interface font ") + RUBBLE_AUDIT_FONT_FILE;
        return false;
    }
    result = auditLayout(engine, [](std::string_view text, float px) { return font.width(text, px); });
    return true;
}

std::string layoutAuditText(const std::string& label, const Engine& engine, const LayoutAuditResult& r) {
    char line[512];
    char size[64];
    std::snprintf(size, sizeof size, "%dx%d@%g", engine.screenWidth(), engine.screenHeight(),
                  double(engine.dpScale()));
    const std::string verdict = r.problems.empty() ? "pass" : std::to_string(r.problems.size()) + " problems";
    std::snprintf(
        line, sizeof line,
        "layout-audit | %-32s | %-15s | %3d controls, least %5.1f dp | %3d texts, least %4.1f dp | %s\n",
        label.c_str(), size, r.controls, double(r.smallestTargetDp), r.texts, double(r.smallestTextDp),
        verdict.c_str());
    std::string text = line;
    for (const LayoutProblem& p : r.problems)
        text += "layout-audit |   " + p.rule + ": " + p.object + " (" + p.detail + ")\n";
    return text;
}

nlohmann::json layoutAuditJson(const Engine& engine, const LayoutAuditResult& r) {
    // Starts as an array so that a screen without problems gives [] and not null.
    nlohmann::json problems = nlohmann::json::array();
    for (const LayoutProblem& p : r.problems)
        problems.push_back({{"rule", p.rule}, {"object", p.object}, {"detail", p.detail}});
    return {{"screen", {engine.screenWidth(), engine.screenHeight()}},
            {"dpScale", engine.dpScale()},
            {"controls", r.controls},
            {"texts", r.texts},
            {"smallestTargetDp", r.smallestTargetDp},
            {"smallestTextDp", r.smallestTextDp},
            {"problems", problems}};
}

}  // namespace rubble
