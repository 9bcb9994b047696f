#include "Scripts/PlayScene/ElementScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace rubble {

void ElementScript::disableBrick() {
    gameObject().setActive(false);
}

void ElementScript::dumpFields(nlohmann::json& out) const {
    out["isBurning"] = isBurning;
    out["finishedBurning"] = finishedBurning;
}

}  // namespace rubble
