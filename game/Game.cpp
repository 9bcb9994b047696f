/*
 * Fills an engine with what the game needs and takes it to its opening scene. `installGame` puts
 * systems, services and adverts in place and ends with `registerGame`, which hands the engine to
 * each group of templates and to the scenes. `startGame` comes after that, since it looks scenes
 * up by their registered names.
 */
#include "game/Game.h"

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/SoundPlayer.h"
#include "game/ads/HouseAdverts.h"
#include "game/scenes/Scenes.h"
#include "game/templates/BuiltInLevels.h"
#include "game/templates/CommunityTemplates.h"
#include "game/templates/EditorMenuTemplates.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/FireTemplates.h"
#include "game/templates/GroundMaterials.h"
#include "game/templates/SoundClips.h"
#include "game/templates/WeaponTemplates.h"

namespace rubble {

void registerGame(Engine& engine) {
    SoundPlayer::countBurning = &ElementScript::burningInScene;  // the crackle follows the fire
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

void installGame(Engine& engine, const std::filesystem::path& prefsFile,
                 const std::filesystem::path& dataDir) {
    installStandardSystems(engine);
    Services::install(engine, prefsFile, dataDir);
    HttpService::install(engine, HttpSettings{});
    installHouseAdverts(engine, HouseAdverts::Mode::Fill);
    registerGame(engine);
}

bool startGame(Engine& engine, const std::string& nextScene) {
    if (!engine.scenes().loadSceneImmediately(kFirstScene)) return false;
    engine.runPendingStarts();  // the preferences are loaded before the next scene needs them
    // The first scene is open already; loading it a second time would only repeat its start.
    if (nextScene == kFirstScene) return true;
    // Tested before loading, so a name that was never registered is logged and the first scene
    // stays open, although the caller gets false.
    if (!engine.scenes().hasScene(nextScene)) {
        engine.log().error("There is no scene named '" + nextScene + "'");
        return false;
    }
    engine.scenes().loadSceneImmediately(nextScene);
    return true;
}

}  // namespace rubble
