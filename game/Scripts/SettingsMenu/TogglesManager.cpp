/*
 * Shows the shared settings on the widgets at start and takes each change the other way: handler,
 * shared value, preference store. Toggle handlers read their toggle, while slider handlers are
 * given the new value. Where something else acts on a change, such as the sky, the ground or the
 * menu click, the shared value is written first.
 */
#include "game/Scripts/SettingsMenu/TogglesManager.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"
#include "game/Scripts/SoundVolumes.h"
#include "game/Scripts/groundChange.h"
#include "game/Scripts/skyBoxChange.h"

namespace rubble {

namespace {

bool isOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// Halves go to the even neighbour (4.5 gives 4, 5.5 gives 6), as the default rounding mode does.
int32_t nearest(float value) {
    // A NaN fails both comparisons below, so the negated test returns 0 for it instead of letting
    // it reach the cast, which is undefined for a NaN.
    const float r = std::nearbyint(value);
    if (!(r >= float(INT32_MIN) && r <= float(INT32_MAX))) return 0;
    return int32_t(r);
}

}  // namespace

// A widget that isn't assigned is skipped. Only exactly 1 shows a toggle as on, so a stray stored
// 2 shows as off.
void TogglesManager::Start() {
    if (Toggle* t = toggleFPS.get()) t->setIsOn(SettingsPreferences::fpsCounter == 1);
    if (Toggle* t = toggleSounds.get()) t->setIsOn(SettingsPreferences::sounds == 1);
    if (Toggle* t = toggleReducedParticles.get()) t->setIsOn(SettingsPreferences::reducedParticles == 1);
    if (Slider* s = skyBoxSlider.get()) s->setValue(float(SettingsPreferences::skyBox));
    if (Slider* s = groundSlider.get()) s->setValue(float(SettingsPreferences::ground));
    if (Slider* s = masterVolumeSlider.get()) s->setValue(float(SoundVolumes::master));
    if (Slider* s = effectsVolumeSlider.get()) s->setValue(float(SoundVolumes::effects));
    if (Slider* s = musicVolumeSlider.get()) s->setValue(float(SoundVolumes::music));
}

void TogglesManager::changeFps() {
    SettingsPreferences::fpsCounter = isOn(toggleFPS) ? 1 : 0;
    Services::of(engine()).prefs().setInt("fpsCounter", SettingsPreferences::fpsCounter);
}

void TogglesManager::changeSounds() {
    const bool on = isOn(toggleSounds);
    SettingsPreferences::sounds = on ? 1 : 0;
    Services::of(engine()).prefs().setInt("sounds", SettingsPreferences::sounds);
    // Played after the shared value is set, because SoundPlayer drops the event while sounds isn't
    // 1.
    if (on) SoundPlayer::playSound("Menu");
}

void TogglesManager::changeReducedParticles() {
    SettingsPreferences::reducedParticles = isOn(toggleReducedParticles) ? 1 : 0;
    Services::of(engine()).prefs().setInt("reducedParticles", SettingsPreferences::reducedParticles);
}

void TogglesManager::skyBoxUpdate(float sky) {
    SettingsPreferences::skyBox = nearest(sky);
    Services::of(engine()).prefs().setInt("skyBoxV2", SettingsPreferences::skyBox);
    if (GameObject* o = skyBoxChanger.get())
        if (auto* changer = o->getComponent<skyBoxChange>()) changer->updateSky();
}

// A slider at 6.4 stores 6. updateGround() takes no index but applies SettingsPreferences::ground,
// so calling it before the assignment would dress the ground in the previous material.
void TogglesManager::groundUpdate(float groundvalue) {
    SettingsPreferences::ground = nearest(groundvalue);
    Services::of(engine()).prefs().setInt("ground", SettingsPreferences::ground);
    if (GameObject* o = groundChanger.get())
        if (auto* changer = o->getComponent<groundChange>()) changer->updateGround();
}

// Nothing is sent to the mixer here: SoundPlayer::Update copies the volumes to it on every frame.
void TogglesManager::masterVolumeUpdate(float percent) {
    SoundVolumes::set(SoundVolumes::master, "masterVolume", percent, Services::of(engine()).prefs());
}

void TogglesManager::effectsVolumeUpdate(float percent) {
    SoundVolumes::set(SoundVolumes::effects, "effectsVolume", percent, Services::of(engine()).prefs());
}

void TogglesManager::musicVolumeUpdate(float percent) {
    SoundVolumes::set(SoundVolumes::music, "musicVolume", percent, Services::of(engine()).prefs());
}

}  // namespace rubble
