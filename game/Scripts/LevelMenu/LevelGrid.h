#pragma once
// Lays out the level menu's buttons in pages of a grid: its shown children fill the cells row by row, a
// page at a time, and the pages lie side by side with only the current one on screen. Hiding a button
// (the level filter does) closes the gap it leaves.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace rubble {

class LevelGrid : public Component {
    RUBBLE_COMPONENT(LevelGrid)
  public:
    // At most this many cells across and down; fewer where the grid's rectangle holds fewer.
    int columns = 4;
    int rows = 3;
    Vec2 cellSize{400, 260};  // reference pixels, spacing included
    // The grid while the screen is portrait (0: as in landscape); a rotation, or a change in how many
    // cells fit, lays the grid out again.
    int portraitColumns = 0;
    int portraitRows = 0;
    float pageOffset = 2400;   // from one page to the next, far enough that only the current one is on screen
    Ref<Text> pageText;        // "1 / 2"; may be absent
    ObjectRef previousButton;  // hidden on the first page; may be absent
    ObjectRef nextButton;      // hidden on the last page; may be absent

    int page() const { return page_; }
    int pageCount() const;
    void nextPage();
    void previousPage();
    // Places the shown children now (the grid does it by itself when they change).
    void layout();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override { layout(); }
    void Update() override;

  private:
    std::vector<GameObject*> shownChildren() const;
    int shownColumns() const;
    int shownRows() const;
    std::vector<const GameObject*> laidOut_;
    std::pair<int, int> laidOutCells_{0, 0};  // columns and rows of the last layout
    int page_ = 0;
};

}  // namespace rubble
