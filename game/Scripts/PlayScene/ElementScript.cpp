#include "game/Scripts/PlayScene/ElementScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ResourceNames.h"
#include "game/Scripts/PlayScene/Weapons/FireSettings.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

namespace {

// What one burn step does, in this order: blacken, shrink, set the flame, try to spread.
struct BurnStep {
    bool tooBurned;
    bool reduceSize;
    bool setsParticles;
    float lifetime;  // seconds
    float rate;      // particles per second
    bool growth;     // skipped with reduced particles
    bool spread;
};

constexpr BurnStep kBurnSteps[] = {
    {false, false, true, 0.4f, 10, false, false},  // 0: the flame settles
    {false, false, true, 0.8f, 25, true, true},    // 1
    {false, false, true, 1.0f, 30, true, true},    // 2: the flame at its largest
    {false, false, false, 0, 0, false, true},      // 3
    {true, true, true, 0.8f, 20, true, true},      // 4: burnt out
    {false, true, false, 0, 0, false, false},      // 5
    {false, true, true, 0.3f, 10, false, false},   // 6: dying down
};

float largest(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

ElementScript::ElementScript(const ElementScript& other)
    : Component(other),
      FireParticle(other.FireParticle),
      isBurning(other.isBurning),
      finishedBurning(other.finishedBurning),
      fireParticleSystem(other.fireParticleSystem) {}

void ElementScript::Start() {
    // A flame wired in the template is hidden until the piece burns; any other is made when it catches.
    showFlame(isBurning);
    fireParticleSystem = FireParticle ? FireParticle->getComponent<ParticleSystem>() : nullptr;
    objectTransform = &transform();
}

void ElementScript::makeFlame() {
    if (FireParticle) return;
    GameObject* flameTemplate = engine().resources().loadTemplate(kFlameTemplatePath);
    if (!flameTemplate) return;
    GameObject& flame = engine().instantiate(*flameTemplate, transform().position(), identityQuat());
    flame.setParent(&gameObject(), true);
    // The flame grows with the piece: half its largest side, relative to the piece.
    float m = 1;
    if (auto* renderer = gameObject().getComponent<MeshRenderer>()) m = largest(renderer->bounds().size());
    flame.transform().setLocalScale(Vec3(m / 2));
    FireParticle = flame;
    fireParticleSystem = flame.getComponent<ParticleSystem>();
}

void ElementScript::Ignite(bool forced) {
    if (isBurning || finishedBurning) return;
    float waitDelay = 0;
    if (!forced) {
        // A draw of exactly the threshold still lights the piece.
        if (engine().random().value() < FireSettings::spreadProbability) return;
        waitDelay = engine().random().range(0.0f, FireSettings::burnStep);
    }
    makeFlame();
    showFlame(true);
    isBurning = true;
    burnRoutine_ = startCoroutine(BurnCoroutine(waitDelay));
    startCoroutine(WaitForEnd(waitDelay));
    SoundPlayer::playSound("OnFire");
}

Routine ElementScript::BurnCoroutine(float waitDelay) {
    // Pieces lit by spreading start their steps after a random delay, so they do not step in unison.
    co_await WaitForSeconds{waitDelay};
    const bool reduced = SettingsPreferences::reducedParticles == 1;
    for (const BurnStep& step : kBurnSteps) {
        if (step.tooBurned) TooBurned();
        if (step.reduceSize) ReduceSize();
        if (step.setsParticles && !(step.growth && reduced)) setParticles(step.lifetime, step.rate);
        if (step.spread) SpreadFire();
        co_await WaitForSeconds{FireSettings::burnStep};  // read afresh: the player may change it
    }
}

Routine ElementScript::WaitForEnd(float waitDelay) {
    // Fixed at ignition: a later change of the burn step does not move the end.
    co_await WaitForSeconds{FireSettings::burnStep * FireSettings::numberOfStep + waitDelay};
    showFlame(false);
    co_await WaitForSeconds{0.1};
    stopCoroutine(burnRoutine_);
}

void ElementScript::SpreadFire() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    const Vec3 size = renderer->bounds().size();
    const float m = largest(size);
    const Vec3 q = pieceTransform().position();
    const float horizontalReach = m / 2 + 1.5f;
    const float upwardReach = size.y / 2 + 3;
    for (Collider* collider : PhysicsWorld::of(engine()).overlapSphere(q, m)) {
        GameObject& neighbour = collider->gameObject();
        if (&neighbour == &gameObject() || !neighbour.compareTag("element")) continue;
        const Vec3 p = neighbour.transform().position();
        const float h = std::hypot(p.x - q.x, p.z - q.z);
        const bool up = p.y > q.y && p.y - q.y <= upwardReach && h <= horizontalReach;
        const bool down = p.y < q.y && h <= horizontalReach && FireSettings::allowBottom;
        if (!up && !down) continue;
        auto* other = neighbour.getComponent<ElementScript>();
        if (other && !other->isBurning && !other->finishedBurning) other->Ignite(false);
    }
}

void ElementScript::ReduceSize() {
    Transform& t = pieceTransform();
    t.setLocalScale(t.localScale() * FireSettings::damageFactor);
    t.translate({0.001f, 0.01f, 0.001f});
}

void ElementScript::TooBurned() {
    finishedBurning = true;
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    // The renderer's own instance: other pieces of the same material keep their look.
    Material& material = renderer->material();
    material.disableKeyword(Material::kNormalMap);
    material.disableKeyword(Material::kMetallicGlossMap);
    material.color = {0, 0, 0, 1};
}

void ElementScript::Extinguish() {
    showFlame(false);
    isBurning = false;
    stopAllCoroutines();
}

void ElementScript::disableBrick() {
    gameObject().setActive(false);
}

int ElementScript::burningInScene(Engine& engine) {
    int burning = 0;
    for (GameObject* piece : engine.findGameObjectsWithTag("element"))
        if (auto* fire = piece->getComponent<ElementScript>())
            burning += fire->FireParticle && fire->FireParticle->activeSelf();
    return burning;
}

void ElementScript::showFlame(bool shown) {
    if (FireParticle) FireParticle->setActive(shown);
}

void ElementScript::setParticles(float lifetime, float rate) {
    if (ParticleSystem* flame = fireParticleSystem.get()) {
        flame->startLifetime = lifetime;
        flame->emissionRate = rate;
    }
}

void ElementScript::dumpFields(nlohmann::json& out) const {
    out["isBurning"] = isBurning;
    out["finishedBurning"] = finishedBurning;
}

}  // namespace rubble
