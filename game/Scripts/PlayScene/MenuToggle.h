#pragma once
// Switches the play scene between its four views (playing, pause menu, settings panel, bulldozer), pauses
// and resumes the game, and swaps the main camera for the bulldozer's.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Camera.h"

namespace rubble {

class MenuToggle : public Component {
    RUBBLE_COMPONENT(MenuToggle)
  public:
    ObjectRef PlayInterface;
    ObjectRef MenuInterface;
    ObjectRef SettingsInterface;   // may be absent
    ObjectRef BulldozerInterface;  // may be absent
    ObjectRef Canva;               // shown when the component starts
    Ref<Camera> MainCam;
    Ref<Camera> BulldoCam;  // may be absent
    ObjectRef BulldoObj;
    ObjectRef BulldoPlatform;  // may be absent

    void openMenu();
    void closeMenu();
    void openSettings();
    void closeSettings();
    void openBulldozerInterface();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace rubble
