#pragma once
// The editor's sheet of pages (the piece, its position, its rotation), one shown at a time under a strip of
// tabs, so that a phone's screen holds the controls at a finger's size. While select mode shows the
// selection's tools in the sheet's place, the tabs and pages step aside.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Button;
class Image;

class EditorSheet : public Component {
    RUBBLE_COMPONENT(EditorSheet)
  public:
    struct Page {
        Ref<Button> tab;
        ObjectRef content;
    };
    std::vector<Page> pages;
    ObjectRef tabStrip;
    ObjectRef selectionBar;           // while it is shown, neither tabs nor pages are
    Color shownTabColor{1, 1, 1, 1};  // the face of the shown page's tab
    Color idleTabColor{1, 1, 1, 1};   // the others'

    // Shows page `index` (a tab's press); an index out of range is ignored.
    void show(int index);
    int shown() const { return shown_; }

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override { follow(); }

  private:
    void follow();
    int shown_ = 0;
};

}  // namespace rubble
