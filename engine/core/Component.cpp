/*
 * Passes a component's requests on to its owner and, through the owner, to the engine, which does
 * the lifecycle and coroutine work.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rubble {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object nothing more is needed:
    // activateComponent reads it when the object goes active.
    if (!owner_ || !owner_->inWorld() || !owner_->activeInHierarchy()) return;
    if (enabled)
        engine().deliverEnable(*this);
    else
        engine().deliverDisable(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::dumpFields(nlohmann::json&) const {}

// Id 0 reports that nothing was started. The active test looks at the object only, so a disabled
// component on an active object can still start a routine.
RoutineId Component::startCoroutine(Routine routine) {
    // A routine belongs to an active object; one started on an inactive object never runs.
    if (!owner_ || !owner_->activeInHierarchy()) return 0;
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopCoroutine(RoutineId id) {
    engine().routines().stop(id);
}
void Component::stopAllCoroutines() {
    engine().routines().stopAll(*this);
}
bool Component::isRunning(RoutineId id) const {
    return engine().routines().isRunning(id);
}

}  // namespace rubble
