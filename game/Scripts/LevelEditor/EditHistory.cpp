/*
 * Finds edits by comparing the live tagged pieces with current_, the last captured state, so the
 * tools need not describe what they did. A difference moves current_ to the undo list, empties the
 * redo list and captures the scene again. Undo and redo pop a state, move current_ to the opposite
 * list and rebuild the scene from the popped one. Rebuilding and taking back also end in a
 * capture, so the next frame's check does not take them for new edits.
 */
#include "game/Scripts/LevelEditor/EditHistory.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/Scripts/LevelEditor/PieceTemplate.h"

namespace rubble {

namespace {

constexpr const char* kPieceTag = "element";

}  // namespace

void EditHistory::Start() {
    current_ = capture();  // the level as it opened is no edit
}

void EditHistory::Update() {
    notice();
}

void EditHistory::notice() {
    if (unchanged()) return;
    push(undo_, std::move(current_));
    // The undone states followed from the scene before this edit, so none of them can be redone on
    // top of it.
    redo_.clear();
    current_ = capture();
}

EditHistory::State EditHistory::capture() const {
    State state;
    const std::vector<GameObject*> pieces = engine().findGameObjectsWithTag(kPieceTag);
    state.reserve(pieces.size());
    for (GameObject* o : pieces) {
        if (o->destroyPending()) continue;
        Piece p;
        p.serial = o->serial();
        p.name = o->name();
        p.parent = o->parent() ? o->parent()->ref() : ObjectRef();
        p.position = o->transform().position();
        p.rotation = o->transform().rotation();
        p.scale = o->transform().localScale();
        if (const auto* r = o->getComponent<MeshRenderer>()) p.material = r->sharedMaterial();
        p.hasBody = o->getComponent<Rigidbody>() != nullptr;
        state.push_back(std::move(p));
    }
    return state;
}

bool EditHistory::unchanged() const {
    std::size_t i = 0;
    // Pieces are compared place by place, so this counts on the tag search giving the order that
    // capture() saw.
    for (const GameObject* o : engine().findGameObjectsWithTag(kPieceTag)) {
        if (o->destroyPending()) continue;
        // A live piece beyond the stored ones was added; returning here also keeps the index below
        // in range.
        if (i == current_.size()) return false;
        const Piece& p = current_[i++];
        const Transform& t = o->transform();
        const auto* r = o->getComponent<MeshRenderer>();
        if (p.serial != o->serial() || p.position != t.position() || p.rotation != t.rotation() ||
            p.scale != t.localScale() || p.material.get() != (r ? r->sharedMaterial().get() : nullptr))
            return false;
    }
    // With three stored pieces and two live ones that match, i ends at 2 and the removal shows.
    return i == current_.size();
}

bool EditHistory::undo() {
    // An edit made since the last check becomes a step first, so this undo takes back that edit
    // and not the one before it.
    notice();
    if (undo_.empty()) return false;
    State back = std::move(undo_.back());
    undo_.pop_back();
    push(redo_, std::move(current_));
    restore(back);
    return true;
}

bool EditHistory::redo() {
    // A pending edit clears the redo list here, and the call then returns false.
    notice();
    if (redo_.empty()) return false;
    State forward = std::move(redo_.back());
    redo_.pop_back();
    push(undo_, std::move(current_));
    restore(forward);
    return true;
}

void EditHistory::takeBack(GameObject& piece) {
    notice();
    // The state that still holds the piece goes on the redo list, and the undo list stays as it
    // is.
    push(redo_, std::move(current_));
    piece.setActive(false);  // out of the tag list at once
    engine().destroy(piece);
    current_ = capture();
}

void EditHistory::restore(const State& state) {
    Engine& e = engine();
    for (GameObject* o : e.findGameObjectsWithTag(kPieceTag)) {
        o->setActive(false);
        e.destroy(*o);
    }
    for (const Piece& p : state) {
        GameObject* source = templateOfPiece(e, p.name);
        if (!source) continue;   // the catalogue cannot lose a template while the editor runs
        Engine::Batch batch(e);  // the piece joins the world once, dressed
        GameObject& clone = e.instantiate(*source, p.position, p.rotation, p.parent.get());
        clone.setName(p.name);
        clone.transform().setLocalScale(p.scale);
        clone.transform().setPositionAndRotation(p.position, p.rotation);
        // The clone starts with its template's components, so a body is taken off where the stored
        // piece had none.
        if (!p.hasBody)
            clone.removeComponent<Rigidbody>();
        else if (auto* body = clone.getComponent<Rigidbody>())
            body->setKinematic(true);
        if (p.material) applyPieceMaterial(clone, p.material);
    }
    // The clones are new objects with other serials than `state` holds; keeping `state` as
    // current_ would look like an edit in the next check.
    current_ = capture();
}

void EditHistory::push(std::deque<State>& list, State state) {
    list.push_back(std::move(state));
    // The 101st step pushes out the oldest one.
    if (list.size() > kMaxSteps) list.pop_front();
    trim();
}

// Drops the oldest steps while the two lists hold more pieces than the bound.
void EditHistory::trim() {
    auto stored = [&] {
        std::size_t n = 0;
        for (const State& s : undo_) n += s.size();
        for (const State& s : redo_) n += s.size();
        return n;
    };
    // The longer list gives way, undo on a tie, so a list is never emptied here: 5 undo and 3 redo
    // steps can shrink to 1 and 1, even if those two still exceed the bound.
    while (stored() > kMaxStoredPieces && (undo_.size() > 1 || redo_.size() > 1)) {
        if (undo_.size() >= redo_.size())
            undo_.pop_front();
        else
            redo_.pop_front();
    }
}

void noteEditsSoFar(Engine& engine) {
    if (EditHistory* history = engine.findObjectOfType<EditHistory>()) history->notice();
}

void EditHistory::dumpFields(nlohmann::json& out) const {
    out["undoSteps"] = undo_.size();
    out["redoSteps"] = redo_.size();
}

}  // namespace rubble
