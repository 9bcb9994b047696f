#pragma once
// The flame that every piece clones when it starts, kFlameTemplatePath in the resource store.
#include "game/ResourceNames.h"

namespace rubble {

class Engine;

void registerFireTemplates(Engine& engine);

}  // namespace rubble
