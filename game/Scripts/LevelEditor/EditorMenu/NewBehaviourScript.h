#pragma once
// The editor menu's list of level files: one row per file of the persistent data folder, made when the
// menu starts. A row shows the level's name without its extension, acts on the full file name, and tells
// how many pieces the level holds and when it was last changed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class AlertDialog;

class NewBehaviourScript : public Component {
    RUBBLE_COMPONENT(NewBehaviourScript)
  public:
    ObjectRef elementTemplate;     // one row of the list
    ObjectRef contentTransform;    // the rows' parent
    Ref<AlertDialog> alertDialog;  // handed to every row for the failures of its file operations
    ObjectRef emptyListHint;       // shown while the list has no rows

    // The name the list shows for a file: its name without the extension (the part after the last dot);
    // the whole name when nothing would be left.
    static std::string displayName(const std::string& fileName);
    // "12 pieces · changed 2026-12-24 09:30", and the full file name first when the list shows it shortened.
    static std::string describe(const std::string& fileName, const std::string& content,
                                const std::string& changed);

  protected:
    void Start() override;
    void Update() override;

  private:
    void addRow(const std::string& fileName);
};

}  // namespace rubble
