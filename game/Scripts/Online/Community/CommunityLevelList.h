#pragma once
// The "Community levels" screen: one page of the levels other players shared, newest, most downloaded or
// most voted first, optionally those whose name begins with a search; a row per level (CommunityLevelRow)
// with its thumbnail, fetched one after another once the page shows and kept while the screen is open.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Online/Community/CommunityPageCursor.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"

namespace rubble {
class CommunityLevelRow;
}

namespace rubble {

class CommunityLevelList : public Component {
    RUBBLE_COMPONENT(CommunityLevelList)
  public:
    ObjectRef rowTemplate;       // one row, cloned per level
    ObjectRef contentTransform;  // the list's content: rows are its children
    Ref<Text> statusText;        // "Loading", "No levels found", what a download did
    Ref<Text> pageText;          // "Page 2 · newest first"
    Ref<InputField> searchField;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    ObjectRef reportDialog;    // "Report this level?", hidden until a row asks
    Ref<Text> reportQuestion;  // the dialog's question

    void showNewest();
    void showMostDownloaded();
    void showTop();
    void nextPage();
    void previousPage();
    // Runs the search typed in searchField from its first page (an empty one lists every level).
    void Search();

    // For the rows: a line under the list.
    void tell(const std::string& message);
    // For a row's report button: the confirm dialog, whose buttons call these.
    void askReport(CommunityLevelRow& row);
    void confirmReport();
    void cancelReport();

    // Whether the page shown still waits for thumbnails (the tests wait for it).
    bool fetchingThumbnails() const {
        return thumbnailsAsked_ == generation_ && thumbnailsDone_ != generation_;
    }

    // The PictureStore's name of a level's thumbnail.
    static std::string thumbnailName(std::int64_t levelId);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    // Asks for page_ from its first row (no cursor) or from a neighbour's cursor.
    void load(std::optional<community::PageCursor> cursor = std::nullopt);
    Routine fetch(int generation, std::string address);
    // The thumbnails of the rows shown that are not known yet, one request at a time.
    Routine fetchThumbnails(int generation);
    void clearRows();
    // The rows of the page shown.
    std::vector<CommunityLevelRow*> rows() const;
    void showOrder(community::Order order);
    // Lets go of the pictures of rows no longer shown once more than kKeptThumbnails are held.
    void trimThumbnails();

    community::Order order_ = community::Order::Newest;
    int page_ = 0;
    std::string search_;
    bool more_ = false;
    int generation_ = 0;  // a reply for an older request than the last one is dropped
    int shown_ = 0;       // rows on the page
    // The cursors beside the page shown; none after a failed page, which then asks by page number.
    std::optional<community::PageCursor> nextCursor_, previousCursor_;
    // Levels whose thumbnail was asked for: true when the PictureStore holds it, false when the level has
    // none (a failed request is not kept, so that it is asked again with the next page).
    std::map<std::int64_t, bool> thumbnails_;
    // Pictures kept for pages seen before (about three pages; each takes 110 KB and a texture).
    static constexpr std::size_t kKeptThumbnails = 60;
    Ref<CommunityLevelRow> reportRow_;  // the row the dialog asks about
    // The requests (generation_) whose page's thumbnails were asked for, and all answered.
    int thumbnailsAsked_ = 0, thumbnailsDone_ = 0;
};

}  // namespace rubble
