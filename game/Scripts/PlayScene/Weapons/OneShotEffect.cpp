/*
 * Spawns scaled copies of a particle template and times the removal of effects. spawn places and
 * scales the copy; on an object carrying the component, Start runs a coroutine that waits out the
 * lifetime and then destroys that object.
 */
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

void scaleParticles(GameObject& o, float scale) {
    if (ParticleSystem* ps = o.getComponent<ParticleSystem>()) {
        ps->startSize *= scale;
        ps->startSpeed *= scale;
        ps->shapeRadius *= scale;
    }
    for (GameObject* child : o.children()) scaleParticles(*child, scale);
}

}  // namespace

GameObject* OneShotEffect::spawn(Engine& engine, std::string_view path, Vec3 position, float scale) {
    GameObject* effect = engine.resources().loadTemplate(path);
    if (!effect) {
        engine.log().warning("No effect template \"" + std::string(path) + "\"");
        return nullptr;
    }
    GameObject& copy = engine.instantiate(*effect, position, identityQuat());
    // Scaling the copy instead of the template keeps scales from building up from one spawn to the
    // next; at scale 5 a start size of 0.4 becomes 2.
    scaleParticles(copy, scale);
    return &copy;
}

void OneShotEffect::Start() {
    startCoroutine(fade());
}

Routine OneShotEffect::fade() {
    co_await WaitForSeconds{lifetime};
    engine().destroy(gameObject());
}

}  // namespace rubble
