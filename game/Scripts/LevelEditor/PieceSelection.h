#pragma once
// The editor's selection: while select mode is on, a tap on a piece adds it to the selection (a second tap
// takes it out) and a box dragged over the scene adds every piece inside it. Selected pieces are outlined,
// and move, turn by the grid's angle step, mirror across x or z, duplicate and delete as one, each a single
// step of the edit history. Duplicates respect the 600-piece limit and say when it cut them short.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "game/Scripts/LevelEditor/ScenePointer.h"

namespace rubble {

class EditorNotice;
class Material;
class PieceEditor;
class Text;

class PieceSelection : public Component {
    RUBBLE_COMPONENT(PieceSelection)
  public:
    static constexpr float kGridAngle = 45;       // a turn in grid mode, as the rotation sliders snap
    static constexpr float kPreciseAngle = 15;    // a turn in precise mode
    static constexpr float kPreciseStep = 0.25f;  // a move in precise mode, as the step buttons

    Ref<PieceEditor> editor;  // grid mode and the piece limit
    Ref<Text> modeLabel;      // "Select: On" / "Select: Off"
    ObjectRef toolbar;        // the group operations, shown while select mode is on
    Ref<Text> countLabel;     // "3 selected"
    Ref<EditorNotice> notice;
    std::shared_ptr<Material> outlineMaterial;

    bool selectEnabled = false;

    void ToggleSelect();
    void select(GameObject& piece);
    void deselect(GameObject& piece);
    void clearSelection();
    bool isSelected(const GameObject& piece) const;
    std::vector<GameObject*> selection() const;
    // Adds the pieces whose centres are inside the screen rectangle between the two corners.
    void selectInBox(Vec2 cornerA, Vec2 cornerB);

    // Group operations; each does nothing without a selection.
    void moveBy(Vec3 gridSteps);  // in grid units (1) or precise steps (0.25)
    void MoveLeft() { moveBy({-1, 0, 0}); }
    void MoveRight() { moveBy({1, 0, 0}); }
    void MoveBack() { moveBy({0, 0, -1}); }
    void MoveForward() { moveBy({0, 0, 1}); }
    void MoveUp() { moveBy({0, 1, 0}); }
    void MoveDown() { moveBy({0, -1, 0}); }
    void Turn();  // about the vertical axis through the selection's centre
    void MirrorX();
    void MirrorZ();
    // Copies the selected pieces in place, as many as the limit leaves room for; the copies become the
    // selection, ready to be moved.
    void Duplicate();
    void DeleteSelection();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Selected {
        ObjectRef piece;
        ObjectRef outline;
    };
    void show();
    void refreshOutlines();
    void tapAt(Vec2 screenPoint);
    Vec3 centre() const;
    void mirror(int axis);
    bool gridMode() const;

    std::vector<Selected> selected_;
    ScenePointerTracker pointer_;
};

}  // namespace rubble
