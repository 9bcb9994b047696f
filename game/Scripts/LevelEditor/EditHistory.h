#pragma once
// The editor's undo and redo over every edit of the level, whichever tool made it (placing, deleting,
// overlap removal, moves and group operations): each frame it compares the pieces with the state it knows,
// and a change pushes that state on the undo list. Undo and redo rebuild the pieces of a stored state
// exactly (template, name, pose, scale, material, body), so the saved file comes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Engine;
class Material;

class EditHistory : public Component {
    RUBBLE_COMPONENT(EditHistory)
  public:
    static constexpr std::size_t kMaxSteps = 100;  // per list
    static constexpr std::size_t kMaxStoredPieces =
        200000;  // over both lists, so a huge file keeps fewer steps

    // One piece as a state holds it.
    struct Piece {
        uint64_t serial = 0;  // the object it was taken from, to spot a change
        std::string name;
        ObjectRef parent;
        Vec3 position{0, 0, 0};
        Quat rotation = identityQuat();
        Vec3 scale{1, 1, 1};
        std::shared_ptr<Material> material;
        bool hasBody = false;  // a loaded piece's kinematic body
    };
    using State = std::vector<Piece>;

    // False, changing nothing, when there is nothing to undo or redo.
    bool undo();
    bool redo();
    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    // Takes `piece` out at once as an undone edit that redo brings back (the undo button with an empty
    // list removes the newest piece).
    void takeBack(GameObject& piece);
    // Notes the edits made so far at once (the frame's own check comes after the input).
    void notice();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    State capture() const;
    bool unchanged() const;  // the pieces are still current_, checked without copying them
    void restore(const State& state);
    void push(std::deque<State>& list, State state);
    void trim();

    State current_;
    std::deque<State> undo_;
    std::deque<State> redo_;
};

// Has the scene's edit history, if there is one, note the edits made so far: a tool calls it before an edit
// so that two edits in one frame are two steps.
void noteEditsSoFar(Engine& engine);

}  // namespace rubble
