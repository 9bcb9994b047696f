#pragma once
// Opens the play view on the level: puts the camera's reference point by the middle of the level's pieces
// and picks the camera's field of view, so that from the zoom's starting distance the whole level shows in
// the free band between the controls at the top of the screen (buttons, weapon bar) and those at the
// bottom (joysticks), a wide one filling about `widthShare` of the screen's width. The reference is raised
// or lowered so that the level sits in the middle of that band. A turn of the screen before the player
// has moved the view frames it again for the new shape.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class LevelFraming : public Component {
    RUBBLE_COMPONENT(LevelFraming)
  public:
    ObjectRef reference;  // the point the camera orbits; moved by the level's middle
    float startDistance = 80;
    float widthShare = 0.6f;
    float bandMargin = 0.03f;                   // share of the screen's height kept clear above and below
    float narrowestView = 10, widestView = 75;  // vertical field of view, degrees

    void dumpFields(nlohmann::json& out) const override;

  protected:
    // Runs after the level spawner has placed the pieces (it starts first).
    void Start() override;
    void Update() override;

  private:
    void frame();

    float chosenView_ = 0;  // the field of view picked, 0 until a level was framed
    int framedWidth_ = 0, framedHeight_ = 0;
    Vec3 framedCamera_{0, 0, 0};  // where framing left the camera: still there, the player has not moved it
};

}  // namespace rubble
