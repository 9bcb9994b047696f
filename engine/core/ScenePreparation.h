#pragma once
// Work that a scene needs done before it opens (reading files, building templates), split into steps so
// that a background load can spread it over frames while the old scene keeps running.
#include <functional>
#include <memory>

namespace rubble {

class Engine;

class ScenePreparation {
  public:
    virtual ~ScenePreparation() = default;
    // Does one more share of the work on the main thread and returns the fraction done so far, in [0, 1];
    // 1 once everything is ready. Never called again after it returned 1.
    virtual float step(Engine& engine) = 0;
};

// Makes the preparation of a scene at the moment its background load begins (the cross-scene values
// that choose what the scene shows are set by then); null when the scene needs none.
using ScenePreparer = std::function<std::unique_ptr<ScenePreparation>(Engine&)>;

}  // namespace rubble
