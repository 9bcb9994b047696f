#pragma once
// Scenes by name: a registry of builders, loading now (after the current handler) or in the background
// with progress and held activation, and the active scene's name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScenePreparation.h"

namespace rubble {

class Engine;

// A background scene load. Progress runs up to 0.9 with the scene's preparation; there it stops while
// activation is held back. With activation allowed the switch happens at the end of a frame and progress
// reaches 1.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;

    std::unique_ptr<ScenePreparation> preparation;  // the work still to do; null once it is done
    bool prepared = false;
};

// How much of a background load's preparation runs each frame: more makes the load quicker and the old
// scene's frames longer.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // `preparer` says what the scene needs done before it opens; a background load does that over frames.
    void registerScene(std::string name, Builder builder, ScenePreparer preparer = {});
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> sceneNames() const;

    // Asks for a switch; it happens after the current handler, at the end of the frame.
    void loadScene(const std::string& name);
    // Starts preparing the scene while the current one runs. An unknown name gives an operation that
    // never progresses (the error is logged).
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
    // Preparation steps a background load runs per frame at the current priority.
    int stepsPerFrame() const;
    const std::string& activeSceneName() const { return active_; }
    // Loads a scene this instant (start-up, tests and the scenario runner).
    bool loadSceneImmediately(const std::string& name);

    // Called by the frame loop.
    void advanceBackgroundLoads();
    // Drops every background load (the scene that asked for them is going, or the engine is).
    void cancelBackgroundLoads() { background_.clear(); }
    bool switchPending() const { return !pending_.empty(); }
    void applyPendingSwitch();
    // How many times each scene was loaded in this process.
    int loadCount(const std::string& name) const;

  private:
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, ScenePreparer> preparers_;
    std::map<std::string, int> loads_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> background_;
};

}  // namespace rubble
