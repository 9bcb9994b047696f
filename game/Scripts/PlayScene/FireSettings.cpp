/*
 * Keeps the fire tuning in statics that burning pieces read as they go; waking restores the
 * defaults, then shows three of them on their sliders.
 */
#include "game/Scripts/PlayScene/FireSettings.h"

#include "engine/core/GameObject.h"

namespace rubble {

float FireSettings::burnStep = 0;
float FireSettings::damageFactor = 0;
float FireSettings::spreadProbability = 0;
float FireSettings::numberOfStep = 0;
bool FireSettings::allowBottom = false;

void FireSettings::Awake() {
    burnStep = 4;
    damageFactor = 0.986f;
    // A draw below this leaves the neighbour unlit, so 0.6 lights about 40 in 100.
    spreadProbability = 0.6f;
    // Matches the length of ElementScript's burn step table; 7 steps of 4 s hide the flame after
    // 28 s.
    numberOfStep = 7;
    allowBottom = false;
    InitializeSliderValues();
}

void FireSettings::InitializeSliderValues() {
    if (burnStepSlider) burnStepSlider->setValue(burnStep);
    if (damageFactorSlider) damageFactorSlider->setValue(damageFactor);
    if (spreadProbabilitySlider) spreadProbabilitySlider->setValue(spreadProbability);
}

void FireSettings::OnBurnStepSliderChanged(float value) {
    burnStep = value;
}

void FireSettings::OnDamageFactorSliderChanged(float value) {
    damageFactor = value;
}

void FireSettings::OnSpreadProbabilitySliderChanged(float value) {
    spreadProbability = value;
}

// 1 forbids spreading downwards, 0 allows it; values between change nothing.
void FireSettings::OnAllowBottomSliderChanged(float value) {
    if (value == 1) {
        if (allowBottomText) allowBottomText->text = "Only up";
        allowBottom = false;
    } else if (value == 0) {
        if (allowBottomText) allowBottomText->text = "Up and Down";
        allowBottom = true;
    }
}

}  // namespace rubble
