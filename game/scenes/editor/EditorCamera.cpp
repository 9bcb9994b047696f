#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Camera/CameraZoom.h"
#include "game/Scripts/PlayScene/Camera/LevelFraming.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/play/CameraControls.h"
#include "game/scenes/play/PlaySceneObjects.h"

namespace rubble {

namespace {

// The editor opens looking down at the build area more steeply than the play scene does, so that the
// floor's grid and the preview's place on it read at once.
constexpr float kStartPitch = 38;
// Close enough that a unit piece is a few dozen pixels wide; zooming out shows the whole build area.
constexpr float kStartDistance = 22;

// The play scene's camera part works on the play scene's objects; the editor hands it its own.
PlaySceneObjects cameraObjects(const EditorSceneObjects& objects) {
    PlaySceneObjects play;
    play.canvas = objects.canvas;
    play.playInterface = objects.editorInterface;
    play.mainCamera = objects.mainCamera;
    play.cameraTarget = objects.cameraTarget;
    return play;
}

}  // namespace

void buildEditorCamera(Engine& engine, EditorSceneObjects& objects) {
    PlaySceneObjects play = cameraObjects(objects);
    buildCameraControls(engine, play);
}

void wireEditorCamera(Engine& engine, EditorSceneObjects& objects) {
    PlaySceneObjects play = cameraObjects(objects);
    wireCameraControls(engine, play);
    GameObject* camera = objects.mainCamera.get();
    CameraMove* move = camera ? camera->getComponent<CameraMove>() : nullptr;
    GameObject* target = objects.cameraTarget.get();
    if (!move || !target) return;
    // The editor looks over its whole build area from its own distance, not framed on the pieces so far.
    if (auto* framing = camera->getComponent<LevelFraming>()) framing->setEnabled(false);
    if (auto* zoom = camera->getComponent<CameraZoom>()) zoom->startDistance = kStartDistance;
    move->_rotationX = move->_currentRotation.x = kStartPitch;
    Transform& t = camera->transform();
    t.setLocalEulerAngles(move->_currentRotation);
    t.setPosition(target->transform().position() - t.forward() * kStartDistance);
}

}  // namespace rubble
