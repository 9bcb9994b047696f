#pragma once
// Delete mode of the level editor: while it is on, a finger or a mouse press that begins on a piece
// destroys that piece. A press on a control of the interface never deletes what lies behind it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Image;
class Text;

class deleteButton : public Component {
    RUBBLE_COMPONENT(deleteButton)
  public:
    Ref<Text> deleteStatusText;
    Ref<Image> buttonImage;
    Color deleteOnColor{0.93f, 0.35f, 0.3f, 1};
    Color deleteOffColor{1, 1, 1, 1};
    bool deleteEnabled = false;

    // Click handler of the delete button.
    void ToggleDelete();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void show();
    // Destroys the piece that the ray from the main camera through `screenPoint` meets first.
    void deleteAt(Vec2 screenPoint);
};

}  // namespace rubble
