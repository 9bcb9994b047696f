#pragma once
// A short message to the player over the level editor (a save that failed), shown for a few seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class Text;

class EditorNotice : public Component {
    RUBBLE_COMPONENT(EditorNotice)
  public:
    static constexpr float kShownSeconds = 5;  // real seconds, so that a paused game still hides it

    ObjectRef panel;  // shown with the message, hidden again after kShownSeconds
    Ref<Text> text;

    void show(const std::string& message);

  protected:
    void Start() override;

  private:
    Routine hideLater();
    RoutineId hiding_{};
};

}  // namespace rubble
