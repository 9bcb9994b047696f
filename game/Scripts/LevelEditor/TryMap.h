#pragma once
// The editor's test play: saves the edited level and opens it in the play scene, which then shows the
// back-to-editor button. Its static says whether the level comes from the editor (being edited, or
// test-played from it).
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class EditorNotice;
class SaveConfirmation;

class TryMap : public Component {
    RUBBLE_COMPONENT(TryMap)
  public:
    static bool isEditorMap;

    ObjectRef MySceneLoader;             // carries the editor scene's SceneLoader
    Ref<EditorNotice> saveFailedNotice;  // tells the player when saving fails
    Ref<SaveConfirmation> confirmation;  // asks first when saving would drop unread lines of the file

    // Click handler of the test button. Saves with the level writer on this object (after the player
    // confirms, when that drops lines of the file); a failed or cancelled save keeps the editor open.
    void testMapInvoke();

  private:
    void saveAndPlay();
};

}  // namespace rubble
