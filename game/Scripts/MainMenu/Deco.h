#pragma once
// The main menu's decoration: its preview image shows a picture drawn at random from twenty, a new one
// every second of game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace rubble {

class Deco : public Component {
    RUBBLE_COMPONENT(Deco)
  public:
    static constexpr int kPictureCount = 20;

    // The twenty pictures, by sprite name.
    std::string im1, im2, im3, im4, im5, im6, im7, im8, im9, im10;
    std::string im11, im12, im13, im14, im15, im16, im17, im18, im19, im20;
    ObjectRef imPreview;      // carries the preview image
    Ref<Image> previewImage;  // found on imPreview when the component starts

    // Picture k, 1 to 20 (im1 for 1).
    const std::string& picture(int k) const;
    void setPicture(int k, std::string sprite);

  protected:
    void Start() override;

  private:
    Routine changeRuntime();
};

}  // namespace rubble
