#pragma once
// The play scene's undo stack: remembers every launched object and, on a press of the undo button,
// switches off the newest one still in play. Lives on the undo button's object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class Undo : public Component {
    RUBBLE_COMPONENT(Undo)
  public:
    // Launched objects, oldest first; weak references, so an object destroyed elsewhere reads as gone.
    std::vector<ObjectRef> LastSpawned;
    // The remote bombs' detonate button, hidden once no bomb is left in play.
    ObjectRef detonateButton;

    // Records a launch and makes the undo button usable.
    void addObject(GameObject& newObject);
    // Click handler of the undo button: takes back the newest launch still in play.
    void undo();
    // Greys the undo button out when nothing is recorded.
    void disableIfEmpty();
    // Hides the detonate button when no remote bomb is active.
    void disableDetonateButtonIfNeeded();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void setButtonInteractable(bool interactable);
};

}  // namespace rubble
