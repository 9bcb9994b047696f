#pragma once
// Placing by touch: a tap on the floor or on a piece's face moves the preview there (the x, z and height
// sliders follow, so grid mode snaps it to whole units and precise mode sets it on the face), and a finger
// that goes down on the preview drags it over the floor. Idle while delete or select mode takes the taps.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "game/Scripts/LevelEditor/ScenePointer.h"

namespace rubble {

class PieceEditor;
class PieceSelection;
class deleteButton;

class DirectPlacement : public Component {
    RUBBLE_COMPONENT(DirectPlacement)
  public:
    // The preview's physics layer: a tap looks past it for the face behind, other rays still meet it.
    static constexpr int kPreviewLayer = 2;

    Ref<PieceEditor> editor;
    Ref<deleteButton> deleter;
    Ref<PieceSelection> selection;

    // Where a tap at `screenPoint` puts the preview's centre; false when it meets nothing to stand on.
    bool targetAt(Vec2 screenPoint, Vec3& out) const;
    // Sets the x, z and height sliders to `target`, as the player would.
    void moveTo(Vec3 target);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Update() override;

  private:
    bool idle() const;
    ScenePointerTracker pointer_;
    bool dragging_ = false;
};

}  // namespace rubble
