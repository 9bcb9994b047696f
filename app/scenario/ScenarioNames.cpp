/*
 * Resolves script names to active objects and builds names that resolve back to a given object.
 */
#include "app/scenario/ScenarioNames.h"

#include <string_view>

#include "engine/core/Engine.h"

namespace rubble {

GameObject* findScenarioObject(Engine& engine, const std::string& name) {
    const std::size_t slash = name.find('/');
    // Without a slash, substr takes the whole name. Only the first match is searched for the child
    // path.
    GameObject* o = engine.find(name.substr(0, slash));
    if (o && slash != std::string::npos) o = o->findChild(std::string_view(name).substr(slash + 1));
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::string scenarioNameOf(Engine& engine, const GameObject& object) {
    std::string name = object.name();
    // Each round prefixes one more ancestor and looks the name up again, until it finds this
    // object or the parents run out.
    for (const GameObject* above = object.parent(); findScenarioObject(engine, name) != &object;
         above = above->parent()) {
        if (!above) return object.name();
        name = above->name() + "/" + name;
    }
    return name;
}

}  // namespace rubble
