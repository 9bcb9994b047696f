/*
 * Places the active children that have a RectTransform into pages of cells around the grid's
 * centre. The layout step works out every position and records the children and cell counts it
 * used; the frame update compares these with the current ones and lays out again only when they
 * differ. Turning a page changes the page index and lays out again, which shifts all the pages
 * sideways.
 */
#include "game/Scripts/LevelMenu/LevelGrid.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rubble {

std::vector<GameObject*> LevelGrid::shownChildren() const {
    std::vector<GameObject*> shown;
    for (GameObject* child : gameObject().children())
        if (child->activeSelf() && child->getComponent<RectTransform>()) shown.push_back(child);
    return shown;
}

// As many cells as the grid's rectangle holds (the large interface leaves less of it), up to the
// orientation's own count, and at least one.
int LevelGrid::shownColumns() const {
    const int wanted = portraitColumns > 0 && Canvas::isPortrait(engine()) ? portraitColumns : columns;
    const float room = RectTransform::frameOf(gameObject()).local.width();
    // A width of 1000 with cells of 400 gives int(2.5) = 2 columns, even if 4 are wanted. The
    // inner max keeps the upper bound from falling below the lower one, which clamp requires.
    return std::clamp(int(room / cellSize.x), 1, std::max(1, wanted));
}

int LevelGrid::shownRows() const {
    const int wanted = portraitRows > 0 && Canvas::isPortrait(engine()) ? portraitRows : rows;
    const float room = RectTransform::frameOf(gameObject()).local.height();
    return std::clamp(int(room / cellSize.y), 1, std::max(1, wanted));
}

int LevelGrid::pageCount() const {
    const int perPage = std::max(1, shownColumns() * shownRows());
    const int n = int(shownChildren().size());
    // Rounds up: 25 buttons at 12 a page give (25 + 11) / 12 = 3. An empty grid still has one
    // page.
    return std::max(1, (n + perPage - 1) / perPage);
}

void LevelGrid::nextPage() {
    page_ = std::min(page_ + 1, pageCount() - 1);
    layout();
}

void LevelGrid::previousPage() {
    page_ = std::max(page_ - 1, 0);
    layout();
}

void LevelGrid::layout() {
    const std::vector<GameObject*> shown = shownChildren();
    const int across = std::max(1, shownColumns()), down = std::max(1, shownRows());
    const int perPage = across * down;
    // Hiding buttons or fitting more cells can leave the current page past the last one.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    // Cell centres relative to the grid's centre: the first cell at the top left.
    const Vec2 origin{-cellSize.x * float(across - 1) / 2, cellSize.y * float(down - 1) / 2};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int pageOf = int(i) / perPage, inPage = int(i) % perPage;
        // With 4 by 3 cells of 400 by 260 the origin is (-600, 260). Index 5 is column 1, row 1,
        // so its offset is (400, -260) and it lands at (-200, 0).
        const Vec2 cell{float(inPage % across) * cellSize.x, -float(inPage / across) * cellSize.y};
        RectTransform* rt = shown[i]->getComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = origin + cell + Vec2(float(pageOf - page_) * pageOffset, 0);
    }
    laidOut_.assign(shown.begin(), shown.end());
    laidOutCells_ = {across, down};
    const int count = pageCount();
    if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(count);
    if (previousButton) previousButton->setActive(page_ > 0);
    if (nextButton) nextButton->setActive(page_ + 1 < count);
}

void LevelGrid::Update() {
    const std::vector<GameObject*> shown = shownChildren();
    // The remembered pointers are compared but not followed, so a child destroyed since the last
    // layout is not touched.
    if (!std::equal(shown.begin(), shown.end(), laidOut_.begin(), laidOut_.end()) ||
        laidOutCells_ != std::pair(shownColumns(), shownRows()))
        layout();
}

void LevelGrid::dumpFields(nlohmann::json& out) const {
    out["page"] = page_;
    out["pageCount"] = pageCount();
}

}  // namespace rubble
