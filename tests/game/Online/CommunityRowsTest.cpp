// The community rows' thumbnails, votes and reports, and the most voted order, against a scripted server:
// every reply the server may give, and replies of any other shape.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureStore.h"
#include "game/Scripts/Online/Community/CommunityLevelList.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/Scripts/Online/Community/CommunityPageCursor.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/Community/ThumbnailJpeg.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

// Opens the community list on scripted pages and follows what its rows do. A test scripts
// /levels.php, opens the scene and waits until the rows show; clicks then send requests whose
// replies come back as a status text, a mark on the row or a picture in PictureStore. Replies land
// in real time, so the helpers mix engine frames with short sleeps, and tests compare request
// counts from before and after a step. kUser has the shape of an issued id, 32 lower-case hex
// digits, and is expected back as the user of a vote request.
constexpr const char* kUser = "0123456789abcdef0123456789abcdef";

// Builds a page reply: a header that announces no further page, then tab-separated rows of id,
// name, author, pieces, upload time, downloads and, with top, votes. Ids rise from 10 and votes
// fall from 9, so pageOf(2, true) lists Level_0 with id 10 and 9 votes, then Level_1 with id 11
// and 8. With top, ten rows are the limit: an eleventh would carry -1 votes, which parsePage
// refuses.
std::string pageOf(int rows, bool top = false) {
    std::string page = "success:more=0\n";
    for (int i = 0; i < rows; ++i)
        page += std::to_string(10 + i) + "\tLevel_" + std::to_string(i) + "\tbob_builds\t3\t1798000000\t1" +
                (top ? "\t" + std::to_string(9 - i) : "") + "\n";
    return page;
}

class CommunityRows : public OnlineFixture {
  protected:
    // Runs up to 500 frames with 2 ms of real time after each, because a reply crosses a real
    // socket and frames alone do not give it time to arrive. The condition is tested before the
    // first frame, so one that already holds returns at once.
    template <class F>
    bool frameUntil(F done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last frame may have been the one that met the condition.
        return done();
    }
    // Frames with real time between them, for replies in flight to land.
    void settle() {
        // At least 80 ms in total. It waits for no condition and reports nothing.
        for (int i = 0; i < 40; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The row's object bears the level's name. It is looked up on each call, so no reference is
    // carried over a page load.
    CommunityLevelRow& row(const std::string& name) {
        return *object(name).getComponent<CommunityLevelRow>();
    }
    // "Level_0/voteLevel" is split at the slash into the row and its child, because the rows share
    // the names of their buttons. A path without a slash names an object of the scene, such as
    // "showNewest". A missing child throws, which ends the test with the path in the message.
    Button& button(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject* o = slash == std::string::npos
                            ? &object(path)
                            : object(path.substr(0, slash)).findChild(path.substr(slash + 1));
        if (!o) throw std::runtime_error("no " + path);
        return *o->getComponent<Button>();
    }
    std::string status() { return text("statusText"); }
    // Frames until the list has asked for every thumbnail of its page and heard back.
    bool thumbnailsDone() {
        // A list that does not exist yet counts as not done, so the wait can start while the scene
        // is still loading.
        return frameUntil([&] {
            auto* list = engine.findObjectOfType<CommunityLevelList>();
            return list && !list->fetchingThumbnails();
        });
    }
    // Counts from the start of the test, so a caller that wants the requests of one step takes the
    // difference of two calls.
    std::size_t requestsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.received()) n += r.path == path;
        return n;
    }
    // Opens the list with `rows` rows and waits until they show.
    void openList(int rows = 2, bool signedIn = true) {
        // Written before the scene opens. Passing false just skips the writing: an id stored
        // earlier in the same test would stay.
        if (signedIn) writePrefs({{PanelManagerRegisterUpload::kUserIdKey, kUser}});
        server.reply("/levels.php", pageOf(rows));
        open("CommunityLevels");
        // Waits for the last row, Level_1 for two rows. At least one row is needed, since 0 would
        // wait for a "Level_-1".
        ASSERT_TRUE(frameUntil([&] { return active("Level_" + std::to_string(rows - 1)); })) << status();
        frames(1);  // the rows' Start binds their buttons
    }
};

TEST_F(CommunityRows, ThumbnailsShowWhenTheyArePicturesAndAPlaceholderOtherwise) {
    // 32 by 24 pixels of 3 bytes each, 2304 bytes of one grey. The width is checked again on the
    // decoded picture below.
    const std::string jpeg = *thumbnail::encodeJpeg({32, 24, std::vector<std::uint8_t>(32 * 24 * 3, 200)});
    const struct {
        const char* what;
        int status;
        std::string body;
        bool shown;
    } cases[] = {
        {"a thumbnail", 200, jpeg, true},
        {"none (404)", 404, "failed:no_thumbnail", false},
        {"a text reply", 200, "success:stored", false},
        {"a cut JPEG", 200, jpeg.substr(0, 4), false},
        {"a server error", 500, "oops", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("/thumbnail.php", c.body, c.status);
        // One request a row, one after another.
        const std::size_t before = requestsTo("/thumbnail.php");
        // The list asks for thumbnails on its own once its page shows, so the thumbnail reply has
        // to be scripted before this.
        openList();
        ASSERT_TRUE(thumbnailsDone());
        EXPECT_EQ(requestsTo("/thumbnail.php") - before, 2u);
        Image& picture = *row("Level_1").thumbnailImage;
        EXPECT_EQ(picture.gameObject().activeSelf(), c.shown);
        // Level_1 is the second row of pageOf, hence id 11.
        EXPECT_EQ(picture.sprite, c.shown ? CommunityLevelList::thumbnailName(11) : "");
        const PictureStore::Picture* kept =
            PictureStore::of(engine).find(CommunityLevelList::thumbnailName(11));
        EXPECT_EQ(kept != nullptr, c.shown);
        if (kept) EXPECT_EQ(kept->width, 32);
        // The next page load asks only for what is not known: a missing one is known, a failure is not.
        const std::size_t asked = requestsTo("/thumbnail.php");
        button("showNewest").click();
        // Level_1 is active from the first load already, so the wait also needs the loading text
        // to be gone.
        ASSERT_TRUE(frameUntil([&] { return active("Level_1") && status() != "Loading..."; }));
        ASSERT_TRUE(thumbnailsDone());
        const std::size_t again = requestsTo("/thumbnail.php") - asked;
        // A 200 reply that is no picture is remembered like a 404 and not asked for again; a
        // server error is forgotten, so both rows ask once more.
        if (c.status == 500)
            EXPECT_GE(again, 2u);  // both rows are asked again
        else
            EXPECT_EQ(again, 0u);
        EXPECT_EQ(row("Level_1").thumbnailImage->sprite,
                  c.shown ? CommunityLevelList::thumbnailName(11) : "");
        // Leaving the scene also drops what the list knew about missing thumbnails: the next case
        // expects two fresh requests for the same ids.
        open("LevelMenu");
        EXPECT_EQ(PictureStore::of(engine).size(), 0u);  // the list's pictures go with it
    }
}

TEST_F(CommunityRows, PicturesOfPagesSeenLongAgoAreLetGo) {
    server.reply("/thumbnail.php", *thumbnail::encodeJpeg({8, 6, std::vector<std::uint8_t>(8 * 6 * 3, 90)}));
    auto pageFrom = [](int first) {
        std::string page = "success:more=0\n";
        for (int id = first; id < first + 20; ++id)
            page += std::to_string(id) + "\tLevel_" + std::to_string(id) + "\tbob\t3\t1798000000\t1\n";
        return page;
    };
    server.reply("/levels.php", pageFrom(100));
    open("CommunityLevels");
    // Five pages of 20 make 100 pictures against a limit of 60, three pages' worth, so by the last
    // page at least 40 must have gone.
    for (int first : {100, 200, 300, 400, 500}) {
        SCOPED_TRACE(first);
        server.reply("/levels.php", pageFrom(first));
        button("showNewest").click();
        const std::string last = "Level_" + std::to_string(first + 19);
        // Thumbnails are fetched one after another, so once the last row shows its picture the
        // rows above have had theirs.
        ASSERT_TRUE(
            frameUntil([&] { return active(last) && row(last).thumbnailImage->gameObject().activeSelf(); }));
        // The limit must not cost the page on display any of its pictures.
        for (int id = first; id < first + 20; ++id)
            EXPECT_NE(PictureStore::of(engine).find(CommunityLevelList::thumbnailName(id)), nullptr);
        EXPECT_LE(PictureStore::of(engine).size(), 60u);
    }
    EXPECT_EQ(PictureStore::of(engine).find(CommunityLevelList::thumbnailName(100)), nullptr);
}

TEST_F(CommunityRows, AVoteSaysWhatTheServerAnsweredAndCountsOnce) {
    // The body decides before the status does: "failed:maintenance" is put into words even with
    // 503, while an empty 502 reads as a server out of reach. A reply has to match whole, so
    // "success:voted" with a further line is unknown and leaves no mark.
    const struct {
        std::string reply;
        int status;
        std::string message;
        std::string mark;  // "voted" when the row shows this player's vote
    } cases[] = {
        {"success:voted", 200, "Thank you for your vote!", "voted"},
        {"failed:already_voted", 200, "You have voted for this level already.", "voted"},
        {"failed:own_level", 200, "You cannot vote for your own level.", ""},
        {"failed:unknown_user", 200, "The server does not know your account: register in My account first.",
         ""},
        {"failed:unknown_level", 200, "This level is no longer shared.", ""},
        {"failed:maintenance", 503, "The server is being looked after: try again later.", ""},
        {"success:voted\nmore", 200, "The server gave an answer the game does not know.", ""},
        {"", 502, "The vote failed: the server could not be reached.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.reply("/vote_level.php", c.reply, c.status);
        // Reopens the list for each reply, so that the row starts without the mark of the case
        // before.
        openList();
        const std::size_t before = requestsTo("/vote_level.php");
        button("Level_0/voteLevel").click();
        ASSERT_TRUE(frameUntil([&] { return status() == c.message; })) << status();
        EXPECT_EQ(row("Level_0").votedMark->activeSelf(), c.mark == "voted");
        EXPECT_EQ(row("Level_0").voteCaption->text, "Vote");  // no count outside the most voted order
        const auto sent = server.received();
        // Searched from the back, since thumbnail requests may have come in after the vote.
        const auto last = std::find_if(sent.rbegin(), sent.rend(),
                                       [](const auto& r) { return r.path == "/vote_level.php"; });
        ASSERT_NE(last, sent.rend());
        EXPECT_EQ(last->method, "POST");
        EXPECT_EQ(last->params.find("id")->second, "10");
        EXPECT_EQ(last->user, kUser);  // in the header, never in the address
        // Once counted, the row says so without asking again.
        if (c.mark == "voted") {
            // The second click is answered on the device: the count stays at the one request of
            // the first click.
            button("Level_0/voteLevel").click();
            frames(5);
            EXPECT_EQ(requestsTo("/vote_level.php"), before + 1);
            EXPECT_EQ(status(), "You have voted for this level already.");
        }
    }
    settle();  // the rows' thumbnails land before the server stops
}

TEST_F(CommunityRows, WithoutAnAccountVoteAndReportExplainAndSendNothing) {
    openList(2, false);
    button("Level_0/voteLevel").click();
    frames(2);
    EXPECT_EQ(status(), "Register in My account to vote for levels.");
    button("Level_0/reportLevel").click();
    frames(2);
    EXPECT_EQ(status(), "Register in My account to report levels.");
    EXPECT_FALSE(object("ReportDialog").activeSelf());
    // Both messages came from the game itself, without a request to either address.
    EXPECT_EQ(requestsTo("/vote_level.php") + requestsTo("/report_level.php"), 0u);
    settle();  // the rows' thumbnails land before the server stops
}

TEST_F(CommunityRows, AReportIsSentOnlyAfterTheConfirmAndAHiddenLevelLeavesTheNextPage) {
    openList();
    EXPECT_FALSE(object("ReportDialog").activeSelf());
    // This click just opens the dialog; the request waits for confirmReport, and cancelReport
    // closes the dialog without one.
    button("Level_1/reportLevel").click();
    frames(2);
    ASSERT_TRUE(object("ReportDialog").activeSelf());
    EXPECT_NE(text("reportQuestion").find("'Level_1'"), std::string::npos);
    button("cancelReport").click();
    frames(3);
    EXPECT_FALSE(object("ReportDialog").activeSelf());
    EXPECT_EQ(requestsTo("/report_level.php"), 0u);

    // The list stays open through the three replies, so the refusal that leaves no mark comes
    // first. "already_reported" marks the row, yet the row can still be reported again in the
    // third pass, unlike a vote that has been counted.
    for (const auto& [reply, message] :
         {std::pair{"failed:banned", "Your account may no longer vote or report."},
          std::pair{"failed:already_reported", "You have reported this level already."},
          std::pair{"success:reported", "Thank you: the level is reported."}}) {
        server.reply("/report_level.php", reply);
        button("Level_1/reportLevel").click();
        frames(2);
        button("confirmReport").click();
        ASSERT_TRUE(frameUntil([&] { return status() == message; })) << status();
        EXPECT_FALSE(object("ReportDialog").activeSelf());
        EXPECT_EQ(row("Level_1").reportedMark->activeSelf(), std::string(reply) != "failed:banned");
    }
    EXPECT_EQ(server.received().back().params.find("id")->second, "11");
    // The server hides it: the next page load lists it no more.
    server.reply("/levels.php", pageOf(1));
    button("showNewest").click();
    // Level_0 is in the old page as well as the new one, so it is the absence of Level_1 that
    // tells the new page has arrived.
    ASSERT_TRUE(frameUntil([&] { return status() != "Loading..." && !active("Level_1"); }));
    EXPECT_TRUE(active("Level_0"));
}

TEST_F(CommunityRows, TopListsTheMostVotedWithTheirCountsAndPagesByVotes) {
    writePrefs({{PanelManagerRegisterUpload::kUserIdKey, kUser}});
    std::string page = "success:more=1\n";
    // Ids 100 to 119 with votes 40 down to 21, so the last row is id 119 with 21 votes.
    for (int i = 0; i < 20; ++i)
        page += std::to_string(100 + i) + "\tLevel_" + std::to_string(i) + "\tbob\t3\t1798000000\t0\t" +
                std::to_string(40 - i) + "\n";
    // The list opens in the newest order, which takes rows without votes; the page with votes is
    // scripted just before the order changes.
    server.reply("/levels.php", pageOf(2));
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Level_1"); }));
    server.reply("/levels.php", page);
    button("showTop").click();
    ASSERT_TRUE(frameUntil([&] { return active("Level_19") && status() != "Loading..."; })) << status();
    frames(1);
    // Gives a copy of the latest list request, passing over thumbnails and votes. It needs one to
    // exist, which the opening of the list ensures.
    auto lastList = [&] {
        const auto sent = server.received();
        return *std::find_if(sent.rbegin(), sent.rend(),
                             [](const auto& r) { return r.path == "/levels.php"; });
    };
    EXPECT_EQ(lastList().params.find("order")->second, "top");
    EXPECT_NE(text("pageText").find("most voted"), std::string::npos);
    EXPECT_EQ(row("Level_0").voteCaption->text, "Vote \xC2\xB7 40");
    EXPECT_EQ(row("Level_19").voteCaption->text, "Vote \xC2\xB7 21");

    server.reply("/vote_level.php", "success:voted");
    button("Level_19/voteLevel").click();
    ASSERT_TRUE(frameUntil([&] { return row("Level_19").voted; }));
    EXPECT_EQ(row("Level_19").voteCaption->text, "Vote \xC2\xB7 22");  // the count shown follows

    button("nextPage").click();
    ASSERT_TRUE(frameUntil([&] { return lastList().params.count("after") > 0; }));
    // The cursor keeps the 21 the server sent, although the caption already says 22 after the
    // vote.
    EXPECT_EQ(lastList().params.find("after")->second, "21,119");  // the last row's votes and id
    EXPECT_EQ(lastList().params.find("order")->second, "top");

    // Rows without their votes are no page of the most voted.
    server.reply("/levels.php", pageOf(2));
    button("showTop").click();
    ASSERT_TRUE(frameUntil([&] { return status() == "The server's answer could not be read."; })) << status();
}

TEST(CommunityReplies, TopRowsCarryTheirVotesAndOtherOrdersNone) {
    const auto top =
        community::parsePage("success:more=0\n3\tTower\tbob\t12\t1798000000\t5\t7\n", community::Order::Top);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->levels[0].votes, 7);
    const auto newest = community::parsePage("success:more=0\n3\tTower\tbob\t12\t1798000000\t5\n");
    ASSERT_TRUE(newest);
    EXPECT_FALSE(newest->levels[0].votes);
    for (const char* bad : {"success:more=0\n3\tTower\tbob\t12\t1798000000\t5\n",         // no votes
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\t5\t-1\n",     // below zero
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\t5\tmany\n",   // not a number
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\t5\t7\t8\n"})  // a field more
        EXPECT_FALSE(community::parsePage(bad, community::Order::Top)) << bad;
    // The votes column is refused outside the top order just as its absence is refused within it.
    EXPECT_FALSE(community::parsePage("success:more=0\n3\tTower\tbob\t12\t1798000000\t5\t7\n"));
    // An empty search leaves the q parameter out altogether.
    EXPECT_EQ(community::listPath(community::Order::Top, 0, ""), "/levels.php?order=top&page=0");
    // In this order the cursor's key is the vote count; in the newest order it is the upload time.
    EXPECT_EQ(community::cursorBeside(top->levels, community::Order::Top, true)->key, 7);

    // An empty message means there is nothing to tell the player: the picture was stored.
    EXPECT_EQ(community::thumbnailUploadMessage("success:stored"), "");
    EXPECT_EQ(community::thumbnailUploadMessage("failed:not_jpeg"), "Its picture was refused by the server.");
    EXPECT_EQ(community::thumbnailUploadMessage("<html>"), "Its picture could not be sent.");
    EXPECT_TRUE(community::reportAnswer("success:reported").counted);
    // Each of the two readers accepts its own success word alone, so a reply meant for the other
    // request is not counted.
    EXPECT_FALSE(community::reportAnswer("success:voted").counted);
    EXPECT_FALSE(community::voteAnswer("success:reported").counted);
    EXPECT_EQ(community::thumbnailUploadPath("a b"), "/upload_thumbnail.php?name=a%20b");
}

}  // namespace
}  // namespace rubble::testing
