#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace rubble {

void SceneManager::registerScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, b] : builders_) names.push_back(name);
    return names;
}

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    pending_ = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (!hasScene(name)) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return op;  // never progresses: the caller's wait simply goes on
    }
    background_.push_back(op);
    return op;
}

void SceneManager::advanceBackgroundLoads() {
    // Preparing a scene costs a few frames; activation waits at 0.9 until the caller allows it.
    for (auto it = background_.begin(); it != background_.end();) {
        SceneLoadOperation& op = **it;
        if (op.progress < 0.9f) {
            op.progress = std::min(0.9f, op.progress + 0.3f);
            ++it;
        } else if (op.allowSceneActivation && pending_.empty()) {
            pending_ = op.sceneName;
            op.progress = 1.0f;
            op.isDone = true;
            it = background_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneManager::applyPendingSwitch() {
    std::string name;
    name.swap(pending_);
    if (!name.empty()) loadSceneImmediately(name);
}

bool SceneManager::loadSceneImmediately(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    engine_.unloadSceneObjects();
    active_ = name;
    ++loads_[name];
    engine_.beginBatch();
    it->second(engine_);
    engine_.endBatch();
    return true;
}

int SceneManager::loadCount(const std::string& name) const {
    auto it = loads_.find(name);
    return it == loads_.end() ? 0 : it->second;
}

}  // namespace rubble
