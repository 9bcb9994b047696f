#pragma once
// How a scenario script names an object: by its name ("undoButton"), or, where several objects share a name
// (the same button in each row of a list), by an ancestor's name followed by child names
// ("Tower/launchLevel").
#include <string>

namespace rubble {

class Engine;
class GameObject;

// The first active object named NAME, or, for "NAME/CHILD/...", the child path under it; null when none.
GameObject* findScenarioObject(Engine& engine, const std::string& name);
// The shortest such name that finds this very object now (its own name when nothing else matches first).
std::string scenarioNameOf(Engine& engine, const GameObject& object);

}  // namespace rubble
