#pragma once
// Scenes by name: a registry of builders, loading now (after the current handler) or in the background
// with progress and held activation, and the active scene's name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rubble {

class Engine;

// A background scene load. Progress runs up to 0.9 while the scene is prepared; with activation allowed
// the switch happens at the end of a frame and progress reaches 1.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(std::string name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> sceneNames() const;

    // Asks for a switch; it happens after the current handler, at the end of the frame.
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return active_; }
    // Loads a scene this instant (start-up, tests and the scenario runner).
    bool loadSceneImmediately(const std::string& name);

    // Called by the frame loop.
    void advanceBackgroundLoads();
    bool switchPending() const { return !pending_.empty(); }
    void applyPendingSwitch();
    // How many times each scene was loaded in this process.
    int loadCount(const std::string& name) const;

  private:
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, int> loads_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> background_;
};

}  // namespace rubble
