#pragma once
// The state of a running game as one JSON object: the scene, its clock and sky box, every object with its
// pose, widgets, body, material and component fields, the cross-scene statics, and the sound events and log
// lines since the previous dump, and the player's files in the data folder. The scenario runner writes it;
// tests read it.
#include <cstddef>
#include <nlohmann/json.hpp>

namespace rubble {

class Engine;
class GameObject;

class StateDump {
  public:
    // The next dump reports sounds and log lines from here on.
    nlohmann::json take(Engine& engine);
    static nlohmann::json describeObject(const GameObject& object);
    // The files of the persistent data folder in name order: name, size, and the text of small ones.
    static nlohmann::json describeDataFolder(Engine& engine);

  private:
    std::size_t logSeen_ = 0;
    std::size_t soundsSeen_ = 0;
};

}  // namespace rubble
