#include "app/scenario/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "state/CrossSceneState.h"

namespace rubble {

namespace {

std::optional<double> number(const std::string& text) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

bool writeDump(const nlohmann::json& dump, const std::string& path, std::string& error) {
    std::string text = dump.dump(1) + "\n";
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write the dump to '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace

void ScenarioRunner::step(long frames) {
    for (long i = 0; i < frames; ++i) engine_.frame(kFrameSeconds);
}

bool ScenarioRunner::execute(const ScenarioCommand& c, std::string& error) {
    const auto& a = c.args;
    if (c.name == "scene") {
        if (!engine_.scenes().hasScene(a[0])) {
            error = "no scene named '" + a[0] + "'";
            return false;
        }
        engine_.scenes().loadScene(a[0]);
        engine_.applyPendingSceneSwitch();
        step(1);
        return true;
    }
    if (c.name == "set") {
        const CrossSceneStatic* s = findCrossSceneStatic(a[0]);
        if (!s) {
            error = "no cross-scene static named '" + a[0] + "'";
            return false;
        }
        if (!s->set(a[1])) {
            error = "'" + a[1] + "' is no value for " + a[0];
            return false;
        }
        return true;
    }
    if (c.name == "frames" || c.name == "seconds") {
        auto v = number(a[0]);
        if (!v || *v < 0) {
            error = "'" + a[0] + "' is not a count of " + c.name;
            return false;
        }
        if (c.name == "frames" && *v != std::floor(*v)) {
            error = "'" + a[0] + "' is not a whole number of frames";
            return false;
        }
        step(c.name == "frames" ? long(*v) : long(std::llround(*v / kFrameSeconds)));
        return true;
    }
    if (c.name == "dump") return writeDump(dump_.take(engine_), a[0], error);
    if (c.name == "screenshot") {
        if (!screenshot) {
            error = "screenshots need a window (not with --headless)";
            return false;
        }
        return screenshot(a[0], error);
    }
    error = "'" + c.name + "' is not available yet";
    return false;
}

int ScenarioRunner::run(const std::string& scriptText, std::string& error) {
    ScenarioParse parsed = parseScenario(scriptText);
    for (const ScenarioCommand& c : parsed.commands) {
        std::string why;
        if (!execute(c, why)) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return 2;
        }
    }
    if (parsed.errorLine) {
        error = "line " + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return 2;
    }
    return 0;
}

}  // namespace rubble
