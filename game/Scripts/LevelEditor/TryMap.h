#pragma once
// The editor's test play. For now it holds whether the level comes from the editor (being edited, or
// test-played from it); the test button itself comes with the editor.
#include "engine/core/Component.h"

namespace rubble {

class TryMap : public Component {
    RUBBLE_COMPONENT(TryMap)
  public:
    static bool isEditorMap;
};

}  // namespace rubble
