#pragma once
// The physics settings panel: the mass and the falling speed given to every piece, kept for the whole run
// of the game and applied when a play scene starts and when the panel closes.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace rubble {

class Settings : public Component {
    RUBBLE_COMPONENT(Settings)
  public:
    static float targetMass;      // mass of every piece's body
    static int32_t fallingSpeed;  // index into the falling-speed table; 4 is "Normal"

    Ref<Slider> massSlider;
    Ref<Slider> fallingSlider;
    Ref<Text> massText;
    Ref<Text> fallingText;

    // Gives every active piece the mass, and the drag and gravity of the falling speed when it is one of
    // the table (any other index leaves them as they are).
    static void updatePhysics();
    // Slider handlers: store the new value and show it; the pieces change at the next updatePhysics.
    void updateMass(float value);
    void updateFalling(float value);
    // "None", "Very slow", "Slow", "Slower", "Normal", or "Unknown" for an index outside the table.
    static std::string getFallingName();

  protected:
    void Start() override;

  private:
    void showMass();
};

}  // namespace rubble
