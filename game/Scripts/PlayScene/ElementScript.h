#pragma once
// The fire state of a piece, carried by every piece template; it also takes a piece out of play.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class ElementScript : public Component {
    RUBBLE_COMPONENT(ElementScript)
  public:
    // The piece's flame, a particle effect child of the piece (wired in the template or made at start).
    ObjectRef FireParticle;
    // Ignited and not put out since.
    bool isBurning = false;
    // Burnt out; set once, never cleared.
    bool finishedBurning = false;

    // Deactivates the piece: it leaves contacts, tag searches and the undo stack's reach.
    void disableBrick();

    void dumpFields(nlohmann::json& out) const override;

    // The burning itself (ignition, spread, shrinking, putting out) joins this component here.
};

}  // namespace rubble
