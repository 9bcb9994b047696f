#pragma once
// One row of the community list: a shared level with its thumbnail, played without keeping it, downloaded
// into the data folder under a free name (where the editor menu lists it), voted for, or reported (after the
// list's confirm dialog). Its labels are filled from the list's reply by `show`; a label more is one field
// here and one line there.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"

namespace rubble {

class CommunityLevelRow : public Component {
    RUBBLE_COMPONENT(CommunityLevelRow)
  public:
    std::int64_t levelId = 0;
    std::string levelName;
    std::optional<std::int64_t> votes;  // known in the most voted order only
    bool voted = false;                 // this player's vote was counted here
    // Set in the row template.
    Ref<Button> playButton;
    Ref<Button> downloadButton;
    Ref<Button> voteButton;
    Ref<Button> reportButton;
    Ref<Text> nameText;
    Ref<Text> detailsText;      // "by author · 12 pieces"
    Ref<Text> statsText;        // "4 Jan 2027 · 3 downloads"
    Ref<Text> voteCaption;      // "Vote", "Vote · 3", "Voted · 4"
    Ref<Image> thumbnailImage;  // the level's picture, shown (over a placeholder) once it arrives
    ObjectRef downloadedMark;   // shown once the level is kept
    ObjectRef votedMark;        // shown once this player's vote is counted
    ObjectRef reportedMark;     // shown once this player's report is counted
    ObjectRef bestMark;         // shown once the level has been played here: its best wreck
    Ref<Text> bestText;         // "★★☆ 87 %"

    // Fills the row from the list's reply.
    void show(const CommunityLevelInfo& level);
    // Shows a picture of the PictureStore in place of the placeholder.
    void showThumbnail(const std::string& pictureName);

    void playLevel();
    void downloadLevel();
    void voteLevel();
    // Asks the list to confirm; the list calls sendReport when the player does.
    void reportLevel();
    void sendReport();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    Routine fetch(bool keep);
    Routine judge(bool isReport, std::string userId);
    void tell(const std::string& message);
    void showVotes();
    // The player's account id, or empty with a message when this device has none.
    std::string signedInUser(const char* toDoWhat);
    bool busy_ = false;
};

}  // namespace rubble
