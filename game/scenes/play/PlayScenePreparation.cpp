/*
 * Decides whether the coming play scene needs a built-in level assembled ahead of time. If so, it
 * returns a job whose steps report progress and which passes the finished template to the resource
 * store; null means there is nothing to prepare.
 */
#include "game/scenes/play/PlayScenePreparation.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"
#include "game/templates/BuiltInLevelBuild.h"
#include "game/templates/BuiltInLevels.h"

namespace rubble {

namespace {

// Builds one built-in level's template and hands it to the resource store when complete.
class BuiltInLevelPreparation : public ScenePreparation {
  public:
    BuiltInLevelPreparation(Engine& engine, std::string name, int32_t number)
        : name_(name), build_(engine, std::move(name), builtInLevelFile(number)) {}

    float step(Engine& engine) override {
        const float done = build_.step();
        if (build_.done()) engine.resources().adoptTemplate(name_, build_.release());
        return done;
    }

  private:
    // Has to stay declared before build_: members are initialised in this order, and the
    // constructor copies the name here before moving it into build_.
    std::string name_;
    BuiltInLevelBuild build_;
};

}  // namespace

std::unique_ptr<ScenePreparation> preparePlayScene(Engine& engine) {
    if (TryMap::isEditorMap || LevelLoader::playSaved) return nullptr;
    const std::string name = "Level" + std::to_string(SceneLoader::levelToLoad);
    Resources& store = engine.resources();
    if (!store.hasTemplate(name) || store.isTemplateBuilt(name)) return nullptr;
    return std::make_unique<BuiltInLevelPreparation>(engine, name, SceneLoader::levelToLoad);
}

}  // namespace rubble
