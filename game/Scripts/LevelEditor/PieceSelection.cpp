/*
 * Keeps a group of placed pieces selected and moves, turns, mirrors, copies or deletes them
 * together. Each entry of selected_ pairs a piece with a separate outline object; Update drops
 * entries whose piece has gone, turns a released tap or drag into a selection while the mode is
 * on, and then brings the outlines to their pieces. The group operations work on the list from
 * selection(), do nothing when it is empty, and call noteEditsSoFar before their first change, an
 * order that new operations must keep.
 */
#include "game/Scripts/LevelEditor/PieceSelection.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/DirectPlacement.h"
#include "game/Scripts/LevelEditor/EditHistory.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/Scripts/LevelEditor/PieceTemplate.h"

namespace rubble {

namespace {

constexpr const char* kPieceTag = "element";
constexpr float kOutlineGrowth = 1.08f;  // the outline stands this much proud of its piece

// The test for whether a piece may be selected or edited. An inactive object fails it, so a
// deleted piece stops counting as soon as it is switched off, even before its destruction.
bool livePiece(const GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyPending() && o->compareTag(kPieceTag);
}

}  // namespace

void PieceSelection::Start() {
    selectEnabled = false;
    show();
}

void PieceSelection::OnDestroy() {
    // The outlines are scene objects of their own, so they would stay behind if this component
    // went without destroying them.
    clearSelection();
}

void PieceSelection::ToggleSelect() {
    selectEnabled = !selectEnabled;
    // Leaving the mode drops the selection, so no group stays selected behind a hidden toolbar.
    if (!selectEnabled) clearSelection();
    show();
}

// Brings label, toolbar and count into line with the state; whatever changes selectEnabled or
// selected_ has to call it afterwards.
void PieceSelection::show() {
    if (Text* label = modeLabel.get()) label->text = selectEnabled ? "Select: On" : "Select: Off";
    if (GameObject* bar = toolbar.get()) bar->setActive(selectEnabled);
    if (Text* count = countLabel.get()) count->text = std::to_string(selected_.size()) + " selected";
}

bool PieceSelection::gridMode() const {
    const PieceEditor* e = editor.get();
    // Without a wired editor the coarse grid steps apply.
    return !e || e->gridModeEnabled;
}

// ---- choosing ------------------------------------------------------------------------------------

bool PieceSelection::isSelected(const GameObject& piece) const {
    return std::any_of(selected_.begin(), selected_.end(),
                       [&](const Selected& s) { return s.piece.get() == &piece; });
}

// Live pieces in the order they were selected. The list is separate from selected_, so callers may
// clear the selection and go on using it.
std::vector<GameObject*> PieceSelection::selection() const {
    std::vector<GameObject*> out;
    for (const Selected& s : selected_)
        if (GameObject* p = s.piece.get(); livePiece(p)) out.push_back(p);
    return out;
}

void PieceSelection::select(GameObject& piece) {
    // Repeated selection is harmless: a piece already chosen gets no second entry or outline.
    if (!livePiece(&piece) || isSelected(piece)) return;
    Selected s;
    s.piece = piece.ref();
    // An outline of the piece's own shape, drawn over it: it is no piece, has no collider and is not saved.
    if (const auto* shape = piece.getComponent<MeshRenderer>()) {
        GameObject& outline = engine().createObject("selectionOutline");
        auto& r = outline.addComponent<MeshRenderer>(shape->mesh, outlineMaterial);
        r.localOffset = shape->localOffset;
        r.localScale = shape->localScale * kOutlineGrowth;
        r.castShadows = false;
        s.outline = outline.ref();
    }
    selected_.push_back(std::move(s));
    // The outline was created without a pose, so it is placed at once instead of waiting for the
    // next Update.
    refreshOutlines();
    show();
}

void PieceSelection::deselect(GameObject& piece) {
    auto it = std::find_if(selected_.begin(), selected_.end(),
                           [&](const Selected& s) { return s.piece.get() == &piece; });
    if (it == selected_.end()) return;
    // Destroyed before the entry is erased, because the entry holds the reference through which
    // the outline is found.
    if (GameObject* outline = it->outline.get()) engine().destroy(*outline);
    selected_.erase(it);
    show();
}

void PieceSelection::clearSelection() {
    for (Selected& s : selected_)
        if (GameObject* outline = s.outline.get()) engine().destroy(*outline);
    selected_.clear();
    show();
}

void PieceSelection::selectInBox(Vec2 a, Vec2 b) {
    const Camera* camera = Camera::main(engine());
    if (!camera) return;
    // The corners may come in any order: a drag from (300, 50) to (100, 200) gives low (100, 50)
    // and high (300, 200).
    const Vec2 low = glm::min(a, b), high = glm::max(a, b);
    for (GameObject* piece : engine().findGameObjectsWithTag(kPieceTag)) {
        const Vec3 s = camera->worldToScreenPoint(piece->transform().position());
        // Only the piece's position is tested, not its full extent, and z > 0 leaves out points
        // behind the camera. A box adds to the selection and never removes from it.
        if (s.z > 0 && s.x >= low.x && s.x <= high.x && s.y >= low.y && s.y <= high.y) select(*piece);
    }
}

void PieceSelection::tapAt(Vec2 screenPoint) {
    const Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(Vec3(screenPoint, 0));
    // The preview stands among the pieces: a tap that selects looks past it, as a tap that places does.
    const std::optional<RaycastHit> hit =
        PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                           kAllLayers & ~(1u << DirectPlacement::kPreviewLayer));
    // A tap on empty space or on something that is not a piece leaves the selection unchanged.
    if (!hit || !livePiece(hit->gameObject)) return;
    if (isSelected(*hit->gameObject))
        deselect(*hit->gameObject);
    else
        select(*hit->gameObject);
}

void PieceSelection::Update() {
    // Pieces that went (deleted, undone) leave the selection.
    for (std::size_t i = selected_.size(); i-- > 0;)
        if (!livePiece(selected_[i].piece.get())) {
            if (GameObject* outline = selected_[i].outline.get()) engine().destroy(*outline);
            selected_.erase(selected_.begin() + std::ptrdiff_t(i));
            show();
        }
    if (selectEnabled) {
        const ScenePointer p = pointer_.read(engine());
        // Acts on release, when it is known whether the pointer was dragged: a drag selects a box,
        // anything else counts as a tap.
        if (p.phase == ScenePointer::Phase::Up) {
            if (pointer_.dragged())
                selectInBox(pointer_.downAt(), p.position);
            else
                tapAt(p.position);
        }
    }
    refreshOutlines();
}

void PieceSelection::refreshOutlines() {
    for (const Selected& s : selected_) {
        const GameObject* piece = s.piece.get();
        GameObject* outline = s.outline.get();
        if (!piece || !outline) continue;
        outline->transform().setPositionAndRotation(piece->transform().position(),
                                                    piece->transform().rotation());
        // The piece's overall scale is used, parents included; the growth that makes the outline
        // stand out sits in its renderer's localScale.
        outline->transform().setLocalScale(piece->transform().lossyScale());
    }
}

// ---- group operations ----------------------------------------------------------------------------

Vec3 PieceSelection::centre() const {
    const std::vector<GameObject*> pieces = selection();
    Vec3 sum(0);
    for (const GameObject* p : pieces) sum += p->transform().position();
    // The mean of the positions: pieces at x = 0 and x = 4 give 2. An empty selection gives zero
    // and avoids a division by zero.
    return pieces.empty() ? sum : sum / float(pieces.size());
}

void PieceSelection::moveBy(Vec3 steps) {
    const std::vector<GameObject*> pieces = selection();
    if (pieces.empty()) return;
    noteEditsSoFar(engine());
    const Vec3 d = steps * (gridMode() ? 1.0f : kPreciseStep);
    for (GameObject* p : pieces) p->transform().setPosition(p->transform().position() + d);
    refreshOutlines();
}

void PieceSelection::Turn() {
    const std::vector<GameObject*> pieces = selection();
    if (pieces.empty()) return;
    noteEditsSoFar(engine());
    // Taken once before the loop, since the mean would shift while only some of the pieces had
    // been moved.
    const Vec3 c = centre();
    const Quat turn = fromEuler(0, gridMode() ? kGridAngle : kPreciseAngle, 0);
    for (GameObject* p : pieces) {
        Transform& t = p->transform();
        // The turn is applied on the left, so it is about the world's vertical axis and not the
        // piece's own. Normalizing stops rounding errors from building up over repeated turns.
        t.setPositionAndRotation(c + turn * (t.position() - c), glm::normalize(turn * t.rotation()));
    }
    refreshOutlines();
}

void PieceSelection::MirrorX() {
    mirror(0);
}

void PieceSelection::MirrorZ() {
    mirror(2);
}

// Reflects positions across the plane through the centre and each piece's orientation with them: for a
// mirror across x the rotation (w, x, y, z) becomes (w, x, -y, -z); pieces are symmetric shapes, so the
// mirror image of one is the same piece turned.
void PieceSelection::mirror(int axis) {
    const std::vector<GameObject*> pieces = selection();
    if (pieces.empty()) return;
    noteEditsSoFar(engine());
    const Vec3 c = centre();
    for (GameObject* p : pieces) {
        Transform& t = p->transform();
        Vec3 pos = t.position();
        // With the centre at 3, a piece at 1 goes to 5; mirroring again brings it back.
        pos[axis] = 2 * c[axis] - pos[axis];
        Quat q = t.rotation();
        // 0 - v rather than -v: a zero stays +0, which the file writes as "0", never "-0".
        if (axis == 0) {
            q.y = 0.0f - q.y;
            q.z = 0.0f - q.z;
        } else {
            // For a mirror across z the x and y parts change sign, while w and z stay.
            q.x = 0.0f - q.x;
            q.y = 0.0f - q.y;
        }
        t.setPositionAndRotation(pos, q);
    }
    refreshOutlines();
}

void PieceSelection::Duplicate() {
    const std::vector<GameObject*> pieces = selection();
    if (pieces.empty()) return;
    noteEditsSoFar(engine());
    const std::size_t limit = std::size_t(PieceEditor::kPieceLimit);
    const std::size_t placed = engine().countWithTag(kPieceTag);
    // Both counts are unsigned, so the comparison prevents a wrap when the level is already over
    // the limit. With 598 of 600 placed and 5 selected, room is 2 and the first two selected are
    // copied.
    const std::size_t room = placed < limit ? limit - placed : 0;
    const std::size_t copies = std::min(room, pieces.size());
    // The originals are let go so that the copies become the new selection. They lie exactly on
    // their originals, ready to be moved away as a group.
    clearSelection();
    for (std::size_t i = 0; i < copies; ++i) {
        const GameObject& original = *pieces[i];
        GameObject* source = templateOfPiece(engine(), original.name());
        // A piece whose template is not found is passed over; it still uses up one of the copies
        // counted above.
        if (!source) continue;
        engine().beginBatch();
        const Transform& t = original.transform();
        GameObject& copy = engine().instantiate(*source, t.position(), t.rotation());
        copy.transform().setLocalScale(t.lossyScale());
        copy.removeComponent<Rigidbody>();  // built in the editor: it hangs still, as a placed piece
        if (const auto* r = original.getComponent<MeshRenderer>())
            applyPieceMaterial(copy, r->sharedMaterial());
        engine().endBatch();
        select(copy);
    }
    if (copies < pieces.size() && notice)
        notice->show("Added " + std::to_string(copies) + " of " + std::to_string(pieces.size()) +
                     " pieces: a level holds at most " + std::to_string(limit) + ".");
}

void PieceSelection::DeleteSelection() {
    const std::vector<GameObject*> pieces = selection();
    if (pieces.empty()) return;
    noteEditsSoFar(engine());
    // Removes the outlines while the list taken above still names the pieces to delete.
    clearSelection();
    for (GameObject* p : pieces) {
        p->setActive(false);  // out of the count at once
        engine().destroy(*p);
    }
}

void PieceSelection::dumpFields(nlohmann::json& out) const {
    out["selectEnabled"] = selectEnabled;
    // Counts live pieces only, so it can be lower than the label until Update has dropped the dead
    // entries.
    out["selected"] = selection().size();
}

}  // namespace rubble
