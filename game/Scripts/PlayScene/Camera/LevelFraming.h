#pragma once
// Opens the play view on the level: puts the camera's reference point at the middle of the level's pieces
// and picks the camera's field of view so that the level fills about `widthShare` of the screen's width
// from the zoom's starting distance (and no more than `heightShare` of its height).
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class LevelFraming : public Component {
    RUBBLE_COMPONENT(LevelFraming)
  public:
    ObjectRef reference;  // the point the camera orbits; moved to the level's middle
    float startDistance = 80;
    float widthShare = 0.6f;
    float heightShare = 0.7f;                   // the weapon bar covers the top of the screen
    float narrowestView = 10, widestView = 60;  // vertical field of view, degrees

    void dumpFields(nlohmann::json& out) const override;

  protected:
    // Runs after the level spawner has placed the pieces (it starts first).
    void Start() override;

  private:
    float chosenView_ = 0;  // the field of view picked, 0 until a level was framed
};

}  // namespace rubble
