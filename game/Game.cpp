#include "Game.h"

#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "templates/BuiltInLevels.h"
#include "templates/CommunityTemplates.h"
#include "templates/EditorMenuTemplates.h"
#include "templates/EffectTemplates.h"
#include "templates/FireTemplates.h"
#include "templates/GroundMaterials.h"
#include "templates/SoundClips.h"
#include "templates/WeaponTemplates.h"

namespace rubble {

void registerGame(Engine& engine) {
    registerSoundClips(engine);
    registerFireTemplates(engine);
    registerEffectTemplates(engine);
    registerLevels(engine);
    registerWeaponTemplates(engine);
    registerEditorMenuTemplates(engine);
    registerCommunityTemplates(engine);
    registerGroundMaterials(engine);
    registerScenes(engine);
}

bool startGame(Engine& engine, const std::string& nextScene) {
    if (!engine.scenes().loadSceneImmediately(kFirstScene)) return false;
    engine.runPendingStarts();  // the preferences are loaded before the next scene needs them
    if (nextScene == kFirstScene) return true;
    if (!engine.scenes().hasScene(nextScene)) {
        engine.log().error("There is no scene named '" + nextScene + "'");
        return false;
    }
    engine.scenes().loadSceneImmediately(nextScene);
    return true;
}

}  // namespace rubble
