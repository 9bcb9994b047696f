#pragma once
// The process-wide values that carry what one scene tells the next (which level to open, the selected
// weapon, the fire and physics settings, the preference copies). Each lives as a static of its class;
// this table lists them all by "Class.field" for the scenario runner, the state dump and the tests.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rubble {

struct CrossSceneStatic {
    std::string name;  // "SceneLoader.levelToLoad"
    std::function<nlohmann::json()> get;
    std::function<bool(const std::string&)> set;  // false when the text is no value of the type
    std::function<void()> reset;                  // back to the value of a fresh process
};

const std::vector<CrossSceneStatic>& crossSceneStatics();
const CrossSceneStatic* findCrossSceneStatic(const std::string& name);
// Every static back to its initial value, as at process start (each test begins here).
void resetCrossSceneStatics();

}  // namespace rubble
