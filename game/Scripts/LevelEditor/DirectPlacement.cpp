/*
 * Moves the editor's preview piece by pointer: a drag slides it over a level plane at its own
 * height, and a tap sets it against the surface under the pointer. `Update` turns screen points
 * into world targets with camera rays, and `moveTo` writes those to the piece editor's sliders
 * rather than to the preview. `dragging_` carries the state from press to release.
 */
#include "game/Scripts/LevelEditor/DirectPlacement.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/PieceSelection.h"
#include "game/Scripts/LevelEditor/deleteButton.h"

namespace rubble {

bool DirectPlacement::idle() const {
    const deleteButton* d = deleter.get();
    const PieceSelection* s = selection.get();
    return (d && d->deleteEnabled) || (s && s->selectEnabled) || !editor;
}

void DirectPlacement::Update() {
    const ScenePointer p = pointer_.read(engine());
    if (idle()) {
        // A drag cut off by the delete or select mode does not resume when the mode ends; it takes
        // a new press on the preview.
        dragging_ = false;
        return;
    }
    PieceEditor& e = *editor;
    const Camera* camera = Camera::main(engine());
    GameObject* preview = e.currentPiece.get();
    if (!camera || !preview) return;
    switch (p.phase) {
        case ScenePointer::Phase::Down: {
            const Ray ray = camera->screenPointToRay(Vec3(p.position, 0));
            const auto hit = PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction);
            // A press that hits something else leaves this false, so holding does nothing, yet its
            // release can still count as a tap.
            dragging_ = hit && hit->gameObject == preview;
            break;
        }
        case ScenePointer::Phase::Held: {
            if (!dragging_) break;
            // Over the floor at the preview's own height.
            const Ray ray = camera->screenPointToRay(Vec3(p.position, 0));
            const float height = preview->transform().position().y;
            // A ray almost parallel to the plane would divide by nearly zero and throw the piece
            // far away.
            if (std::abs(ray.direction.y) < 1e-4f) break;
            // Distance along the ray to the plane: from height 10 with a downward slope of -0.5 to
            // a preview at 2, (2 - 10) / -0.5 = 16. Zero or less means the plane lies behind the
            // ray's start.
            const float along = (height - ray.origin.y) / ray.direction.y;
            if (along <= 0) break;
            const Vec3 at = ray.origin + ray.direction * along;
            moveTo({at.x, height, at.z});
            break;
        }
        case ScenePointer::Phase::Up: {
            // A press on the preview that did not move is a tap too: on what lies behind the preview.
            dragging_ = false;
            Vec3 target;
            if (!pointer_.dragged() && targetAt(p.position, target)) moveTo(target);
            break;
        }
        case ScenePointer::Phase::None:
            break;
    }
}

bool DirectPlacement::targetAt(Vec2 screenPoint, Vec3& out) const {
    const Camera* camera = Camera::main(engine());
    const PieceEditor* e = editor.get();
    GameObject* preview = e ? e->currentPiece.get() : nullptr;
    if (!camera || !preview) return false;
    // The mask below leaves this layer out, so the ray passes through the preview to what lies
    // behind it. The layer stays set after the call.
    preview->setLayer(kPreviewLayer);
    const Ray ray = camera->screenPointToRay(Vec3(screenPoint, 0));
    const auto hit =
        PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                           kAllLayers & ~(1u << kPreviewLayer));
    if (!hit || !hit->gameObject || hit->gameObject == preview) return false;
    // The preview's centre stands off the face by its half size along the face's normal.
    Vec3 half(0.5f);
    if (const auto* r = preview->getComponent<MeshRenderer>()) half = r->bounds().size() * 0.5f;
    const Vec3 n = hit->normal;
    // Half the extent of the bounding box along the normal; absolute values make opposite faces
    // count alike. With half sizes (0.5, 1, 0.5), an upward normal gives 1, so a hit at height 3
    // puts the centre at 4. A slanted normal (0.6, 0.8, 0) gives 0.3 + 0.8 = 1.1.
    const float standOff = std::abs(n.x) * half.x + std::abs(n.y) * half.y + std::abs(n.z) * half.z;
    out = hit->point + n * standOff;
    return true;
}

// A slider that is not set leaves its axis unchanged while the others still move.
void DirectPlacement::moveTo(Vec3 target) {
    PieceEditor* e = editor.get();
    if (!e) return;
    if (Slider* x = e->moveXSlider.get()) x->setValue(target.x);
    if (Slider* z = e->moveZSlider.get()) z->setValue(target.z);
    if (Slider* h = e->heightSlider.get()) h->setValue(target.y);
}

void DirectPlacement::dumpFields(nlohmann::json& out) const {
    out["dragging"] = dragging_;
}

}  // namespace rubble
