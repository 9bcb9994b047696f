/*
 * Fills four interface toggles from the shared settings at start, then carries each change back:
 * handler, shared value, preference store. Size and hand also go to the engine through
 * applyInterface(), which reads the shared values, so store() has to run before it.
 */
#include "game/Scripts/SettingsMenu/InterfaceSettings.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

namespace {

// An unassigned toggle counts as off, so its handler stores 0 whatever the setting was before.
void store(Engine& engine, const char* key, int32_t& setting, const Ref<Toggle>& toggle) {
    setting = toggle && toggle->isOn() ? 1 : 0;
    Services::of(engine).prefs().setInt(key, setting);
}

}  // namespace

// Shows the stored state without notifying, since nothing has changed that would need storing.
// Only exactly 1 shows as on.
void InterfaceSettings::Start() {
    if (Toggle* t = toggleLargeInterface.get())
        t->setIsOnWithoutNotify(SettingsPreferences::largeInterface == 1);
    if (Toggle* t = toggleLeftHanded.get()) t->setIsOnWithoutNotify(SettingsPreferences::leftHanded == 1);
    if (Toggle* t = toggleReduceMotion.get()) t->setIsOnWithoutNotify(SettingsPreferences::reduceMotion == 1);
    if (Toggle* t = toggleWreckCounter.get()) t->setIsOnWithoutNotify(SettingsPreferences::wreckCounter == 1);
}

void InterfaceSettings::changeLargeInterface() {
    store(engine(), "largeInterface", SettingsPreferences::largeInterface, toggleLargeInterface);
    SettingsPreferences::applyInterface(engine());
}

void InterfaceSettings::changeLeftHanded() {
    store(engine(), "leftHanded", SettingsPreferences::leftHanded, toggleLeftHanded);
    SettingsPreferences::applyInterface(engine());
}

void InterfaceSettings::changeReduceMotion() {
    store(engine(), "reduceMotion", SettingsPreferences::reduceMotion, toggleReduceMotion);
}

void InterfaceSettings::changeWreckCounter() {
    store(engine(), "wreckCounter", SettingsPreferences::wreckCounter, toggleWreckCounter);
}

}  // namespace rubble
