#include "game/Scripts/PlayScene/MenuToggle.h"

#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Settings.h"

namespace rubble {

namespace {

void show(const ObjectRef& o, bool shown) {
    if (o) o->setActive(shown);
}
void enable(const Ref<Camera>& camera, bool enabled) {
    if (camera) camera->setEnabled(enabled);
}

}  // namespace

void MenuToggle::Awake() {
    enable(MainCam, true);
    enable(BulldoCam, false);
    closeMenu();
}

void MenuToggle::Start() {
    Settings::updatePhysics();
    show(Canva, true);
    if (BulldoPlatform) {
        Bulldozer::BulldozerOn = false;
        show(BulldoPlatform, false);
    }
}

void MenuToggle::closeMenu() {
    show(PlayInterface, true);
    show(MenuInterface, false);
    show(SettingsInterface, false);
    if (BulldozerInterface) {
        show(BulldozerInterface, false);
        Bulldozer::BulldozerOn = false;
    }
    enable(MainCam, true);
    if (BulldozerInterface) enable(BulldoCam, false);
    engine().time().timeScale = 1;
}

void MenuToggle::openMenu() {
    show(PlayInterface, false);
    show(MenuInterface, true);
    if (SettingsInterface) {
        show(SettingsInterface, false);
        show(BulldozerInterface, false);
        Bulldozer::BulldozerOn = false;
    }
    enable(MainCam, true);
    if (SettingsInterface) enable(BulldoCam, false);
    engine().time().timeScale = 0;  // the only view that stops the game
}

// Opening and closing the settings leaves the time scale as it was.
void MenuToggle::openSettings() {
    show(PlayInterface, true);
    show(MenuInterface, false);
    show(SettingsInterface, true);
    show(BulldozerInterface, false);
    Bulldozer::BulldozerOn = false;
    enable(MainCam, true);
    enable(BulldoCam, false);
}

// The settings open from the pause menu; closing them while the game is still paused goes back there, not
// to the play view, where time would stand still with nothing to say why.
void MenuToggle::closeSettings() {
    const bool paused = engine().time().timeScale == 0;
    show(PlayInterface, !paused);
    show(MenuInterface, paused);
    show(SettingsInterface, false);
    show(BulldozerInterface, false);
    Bulldozer::BulldozerOn = false;
    Settings::updatePhysics();
    enable(MainCam, true);
    enable(BulldoCam, false);
}

void MenuToggle::openBulldozerInterface() {
    show(BulldoPlatform, true);
    show(BulldoObj, true);
    show(PlayInterface, false);
    show(MenuInterface, false);
    show(SettingsInterface, false);
    show(BulldozerInterface, true);
    Bulldozer::BulldozerOn = true;
    enable(MainCam, false);
    enable(BulldoCam, true);
    engine().time().timeScale = 1;
}

}  // namespace rubble
