#include "game/scenes/play/DropMarkerPart.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Weapons/DropMarker.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

constexpr const char* kHint =
    "It drops straight down onto the orange disc: push Turn up to look down and aim";

}  // namespace

void buildDropMarker(Engine& engine, PlaySceneObjects& objects) {
    GameObject& marker = engine.createObject("dropMarker");
    auto look = std::make_shared<Material>("DropMarker", Color(1, 0.55f, 0.1f, 0.8f));
    look->shader = "Unlit";
    auto& disc = marker.addComponent<MeshRenderer>(MeshKind::Cylinder, look);
    disc.localScale = {1, 0.02f, 1};  // a flat disc of width 1; the component scales it
    disc.castShadows = false;
    objects.dropMarker = marker;

    GameObject* parent = objects.playInterface ? objects.playInterface.get() : objects.canvas.get();
    if (!parent) return;
    // Just below the weapon bar, where the eye goes after choosing a weapon.
    Text& hint = widgets::label(engine, *parent, "dropHint", {{0.5f, 1}, {0.5f, 1}, {0, -245}, {1500, 60}},
                                kHint, 36, TextAlignment::MiddleCenter);
    hint.color = widgets::kHintColor;
    // Portrait: on two lines under the weapon bar.
    widgets::portrait(hint, {{0.5f, 1}, {0.5f, 1}, {0, -420}, {820, 110}});
    objects.dropHint = hint.gameObject();
}

void wireDropMarker(Engine& engine, PlaySceneObjects& objects) {
    GameObject* marker = objects.dropMarker.get();
    if (!marker) {
        engine.log().warning("The drop marker was not built; weapons that drop show no landing point");
        return;
    }
    // On an object of its own: it hides and shows the disc.
    DropMarker& aid = engine.createObject("dropAim").addComponent<DropMarker>();
    aid.marker = objects.dropMarker;
    aid.hint = objects.dropHint;
    if (GameObject* camera = objects.mainCamera.get()) aid.orbit = camera->getComponent<CameraMove>();
}

}  // namespace rubble
