#pragma once
// What a scenario checker sees: the scenario's folder with its dumps, exit status and standard error.
// Checkers use GoogleTest's EXPECT_* macros; each registers itself under the scenario's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace scenario {

struct Run {
    std::filesystem::path folder;
    int status = -1;
    std::string stderrText;
    // A dump the script wrote (its path relative to the scenario's folder).
    nlohmann::json dump(const std::string& name) const;
};

using Check = std::function<void(const Run&)>;
bool registerCheck(const std::string& name, Check check);

// The first object whose path or name is `key`, or null json.
nlohmann::json object(const nlohmann::json& dump, const std::string& key);
// Whether that object is there and active in the scene.
bool shown(const nlohmann::json& dump, const std::string& key);
// That object's widget of `type` ("Text", "Button"...), or null json.
nlohmann::json widget(const nlohmann::json& dump, const std::string& key, const std::string& type);

}  // namespace scenario

#define SCENARIO_CHECK(name)                                                            \
    static void check_##name(const scenario::Run& run);                                 \
    static const bool registered_##name = scenario::registerCheck(#name, check_##name); \
    static void check_##name(const scenario::Run& run)
