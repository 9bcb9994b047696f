/*
 * Switches scenes in two stages: a request records a name in pending_, and applyPendingSwitch
 * later unloads the old scene and runs the new one's builder. loadScene writes that name directly;
 * a background load does so from advanceBackgroundLoads, once it is prepared and its activation
 * allowed. Both share the one slot, so at most one switch is waiting. loadSceneImmediately does
 * the actual switch and bypasses the slot when called directly.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace rubble {

void SceneManager::registerScene(std::string name, Builder builder, ScenePreparer preparer) {
    // Registering a name again without a preparer drops the earlier one, so the new builder isn't
    // paired with old preparation.
    if (preparer)
        preparers_[name] = std::move(preparer);
    else
        preparers_.erase(name);
    builders_[std::move(name)] = std::move(builder);
}

int SceneManager::stepsPerFrame() const {
    switch (backgroundLoadingPriority) {
        case ThreadPriority::Low:
        case ThreadPriority::BelowNormal:
            return 1;
        case ThreadPriority::Normal:
            return 2;
        case ThreadPriority::High:
            return 4;
    }
    return 1;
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
    if (auto it = preparers_.find(name); it != preparers_.end()) op->preparation = it->second(engine_);
    background_.push_back(op);
    return op;
}

void SceneManager::advanceBackgroundLoads() {
    // Each load does a few steps of its scene's preparation a frame; progress follows the work done. A
    // prepared scene waits at 0.9 until the caller allows its activation.
    for (auto it = background_.begin(); it != background_.end();) {
        SceneLoadOperation& op = **it;
        if (!op.prepared) {
            // Without a preparation the loop is skipped and done stays 1, so the load is prepared
            // on its first pass. Otherwise a step returning 0.5 gives progress 0.45, and max keeps
            // it from falling if a later step reports less.
            float done = 1;
            for (int i = 0; op.preparation && i < stepsPerFrame(); ++i) {
                done = std::clamp(op.preparation->step(engine_), 0.0f, 1.0f);
                if (done >= 1) break;
            }
            op.progress = std::max(op.progress, 0.9f * done);
            if (done >= 1) {
                op.preparation.reset();
                op.prepared = true;
            }
            ++it;
        } else if (op.allowSceneActivation && pending_.empty()) {
            // isDone is set when the switch is queued, before the scene is built.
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
    // Emptying pending_ first means a loadScene made by the builder survives for the next call.
    name.swap(pending_);
    if (name.empty()) return;
    // A load still held back belonged to the scene that is going; nothing will ever allow it now.
    cancelBackgroundLoads();
    loadSceneImmediately(name);
}

bool SceneManager::loadSceneImmediately(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // An unknown name has returned by now, leaving the current scene standing.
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
