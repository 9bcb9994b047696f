#pragma once
// Shows the play scene's back-to-editor button only in a test play started from the level editor.
#include "engine/core/Component.h"

namespace rubble {

class EnableBackToEditorButton : public Component {
    RUBBLE_COMPONENT(EnableBackToEditorButton)
  protected:
    void Start() override;
};

}  // namespace rubble
