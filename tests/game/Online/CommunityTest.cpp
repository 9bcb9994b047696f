// The community levels in the game: the upload button of the editor menu and the community list, against the
// real server in-process (round trip between two data folders) and against a scripted one (broken replies).
#include <httplib.h>

#include <regex>
#include <sstream>

#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PictureStore.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/Community/LevelThumbnail.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "server/GameServer.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

// Takes levels through upload, listing, download and play, and checks the files, texts and
// requests that result. One test runs against LiveServer and plays two devices by exchanging the
// engine's preferences and data folder midway; others script the replies, broken ones included. A
// test sets up replies and files, opens the scene, clicks, and lets frameUntil wait for a status,
// an alert or a row before it compares. levelOf supplies the level texts, one line for each piece
// and 3 units apart, so its argument is also the piece count the limit of 600 is measured against.
std::string levelOf(int pieces) {
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += "a_Rectangle(Clone)//" + std::to_string(i * 3) + "//0.5//2//0//0//0//1//1//1//b_Stone\n";
    return text;
}

// Every entry of a folder, the hidden ones (a temporary file of a write) included.
std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // A folder that was not created counts as empty, whereas iterating over it would throw.
    if (std::filesystem::exists(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

class Community : public OnlineFixture {
  protected:
    // The path needs a slash: without one, slash + 1 wraps round to 0 and the object would be
    // searched for a child of its own name. The buttons outside the rows are reached through
    // object() instead.
    Button& button(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject& row = object(path.substr(0, slash));
        GameObject* child = row.findChild(path.substr(slash + 1));
        if (!child) throw std::runtime_error("no " + path);
        return *child->getComponent<Button>();
    }
    // Frames until `done` holds, with a little real time for replies; false after 5 s.
    template <class F>
    bool frameUntil(F done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Empty while there is no dialog or it has no text, so it can be polled from frameUntil before
    // the alert appears.
    std::string alertText() {
        AlertDialog* alert = engine.findObjectOfType<AlertDialog>();
        return alert && alert->messageText ? alert->messageText->text : std::string();
    }
    std::string status() { return text("statusText"); }
    // Joins the engine's log lines for the message of a failed wait.
    std::string logText() {
        std::string out;
        for (const auto& l : engine.log().lines()) out += l.text + "\n";
        return out;
    }
};

// The real server on a free loopback port, stopped when the test ends.
class LiveServer {
  public:
    // Binds first, so the port is known, then serves on a thread of its own because run() holds
    // its caller until the server stops. It returns once running() holds, so a test can send its
    // first request straight away. The database lies in the test's own folder, and the certificate
    // is the one whose authority registerUser() loads.
    explicit LiveServer(const std::filesystem::path& folder) {
        server::ServerOptions o;
        o.host = "127.0.0.1";
        o.certFile = testing_support::TestCerts::main().cert().string();
        o.keyFile = testing_support::TestCerts::main().key().string();
        o.dbFile = (folder / "server.db").string();
        server::ServerSettings s;
        s.requestsPerMinute = 0;
        s.registrationsPerHour = 0;
        s.uploadsPerHour = 0;
        s.threads = 4;
        server_ = std::make_unique<server::GameServer>(o, s, log_);
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->run(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LiveServer() {
        // stop() lets run() return, and the join must follow before the members go: destroying a
        // std::thread that is still joinable ends the program.
        server_->stop();
        thread_.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // Registers over HTTPS and returns the new id, or an empty string when the connection fails or
    // the reply is anything but a success. The name goes into the address as it is, so it must
    // need no escaping.
    std::string registerUser(const std::string& name) {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(testing_support::TestCerts::main().ca().c_str());
        auto res = client.Get(("/create_user.php?username=" + name).c_str());
        std::smatch m;
        // The whole body has to match; the first group takes the 32 hex digits, and the name after
        // the slash is left aside.
        static const std::regex success("success:([0-9a-f]{32})/\\w+");
        const std::string body = res ? res->body : "";
        return std::regex_match(body, m, success) ? m[1].str() : std::string();
    }

  private:
    // Declared before the server, which is given this stream, so it is destroyed after it.
    std::ostringstream log_;
    std::unique_ptr<server::GameServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(Community, UploadsFromTheEditorMenuAndDownloadsOnAnotherDevice) {
    LiveServer live(folder.path());
    pointAt(live.url());
    const std::string uid = live.registerUser("alice_shares");
    ASSERT_FALSE(uid.empty());
    // A space, the query characters & = % and a two-byte letter: the name has to survive as a file
    // name, in a request and as a row's name.
    const std::string name = "Tour & =%\xC3\xA9";
    // Three pieces whose last line ends in CR LF, then two more with plain line ends: 5 pieces. A
    // step that evened out the line ends would fail the comparison of bytes below.
    const std::string level = levelOf(3).substr(0, levelOf(3).size() - 1) + "\r\n" + levelOf(2);
    writeDataFile(name, level);
    // One piece over the limit of 600.
    writeDataFile("Huge", levelOf(601));
    // Stored before the menu opens, since the upload button is greyed without an id.
    writePrefs({{PanelManagerRegisterUpload::kUserIdKey, uid}});

    open("EditorMenu");
    frames(2);
    ASSERT_TRUE(button(name + "/UploadLevel").interactable());
    button(name + "/UploadLevel").click();
    // rfind from position 0 finds only a match at the very start, so this tests for a prefix.
    ASSERT_TRUE(frameUntil([&] { return alertText().rfind("Uploaded!", 0) == 0; })) << alertText();
    // The server's refusal reaches the player in words.
    button("Huge/UploadLevel").click();
    ASSERT_TRUE(frameUntil([&] { return alertText().find("more than 600 pieces") != std::string::npos; }))
        << alertText();

    // Another device: its own preferences and data folder, which already holds a level of that name.
    const auto otherData = folder.path() / "other-data";
    std::filesystem::create_directories(otherData);
    std::ofstream(otherData / name, std::ios::binary) << "mine";
    // From here on the engine sees other preferences and another data folder. They hold no user
    // id, so listing and downloading work without an account.
    Services::install(engine, folder.path() / "other-prefs.json", otherData);
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active(name); })) << status();
    frames(1);  // the rows' Start binds their buttons
    EXPECT_EQ(object(name).findChild("details")->getComponent<Text>()->text,
              "by alice_shares \xC2\xB7 5 pieces");
    // The picture the upload rendered and sent went through the server's check and shows in the row.
    CommunityLevelRow& row = *object(name).getComponent<CommunityLevelRow>();
    // The thumbnail has a request of its own after the list's, so the row is there before its
    // picture.
    ASSERT_TRUE(frameUntil([&] { return row.thumbnailImage->gameObject().activeSelf(); }));
    const PictureStore::Picture* picture = PictureStore::of(engine).find(row.thumbnailImage->sprite);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, thumbnail::kWidth);
    EXPECT_EQ(picture->height, thumbnail::kHeight);
    button(name + "/downloadLevel").click();
    ASSERT_TRUE(frameUntil([&] { return status().rfind("Saved as", 0) == 0; })) << status();
    // The name is taken by the "mine" file, so the copy gets the suffix 2.
    EXPECT_EQ(status(), "Saved as '" + name + " 2' in My levels.");
    std::ifstream in(otherData / (name + " 2"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), level);  // byte for byte
    // Exactly these two names: no temporary file of the download is left behind.
    EXPECT_EQ(entries(otherData), (std::vector<std::string>{name, name + " 2"}));

    // It shows in the editor menu of that device.
    open("EditorMenu");
    frames(2);
    EXPECT_TRUE(active(name + " 2"));
}

TEST_F(Community, UploadIsGreyedWithoutAnAccount) {
    writeDataFile("Tower", levelOf(2));
    open("EditorMenu");
    frames(2);
    EXPECT_FALSE(button("Tower/UploadLevel").interactable());
    // The row's other button works, so the grey one is due to the missing account and not to a row
    // that is not ready.
    EXPECT_TRUE(button("Tower/launchLevel").interactable());
}

TEST_F(Community, ABrokenOrCutDownloadLeavesTheDataFolderAsItWas) {
    server.reply("/levels.php", "success:more=0\n7\tTower\tbob_builds\t2\t1798000000\t4\n");
    writeDataFile("Tower", "my own tower");
    // Taken with the player's own Tower in place, which has the name of the listed level.
    const auto before = entries(dataPath());
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
    frames(1);  // the rows' Start binds their buttons
    // 40 pieces, a valid reply on its own: in the first two cases it fails through the cut
    // connection and the status 500.
    const std::string good = "success:" + levelOf(40);
    struct Case {
        std::string what;
        std::function<void()> script;
    } cases[] = {
        {"connection dropped mid-body",
         [&] { server.replyCut("/download_level.php", good, good.size() / 2); }},
        {"a server error", [&] { server.reply("/download_level.php", good, 500); }},
        {"an unknown level", [&] { server.reply("/download_level.php", "failed:unknown_level"); }},
        {"a reply that is no level",
         [&] { server.reply("/download_level.php", "success:<html>oops</html>"); }},
        {"a level cut inside a number",
         [&] {
             // "1e" has an exponent sign without digits, as if the text had been cut within the
             // number.
             server.reply("/download_level.php", "success:a_Cube//1//2//3//0//0//0//1//1//1e//b_Wood\n");
         }},
        {"more than 600 pieces", [&] { server.reply("/download_level.php", "success:" + levelOf(601)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        // Counted before the click, as the base for the wait that follows.
        const std::size_t requests = server.received().size();
        button("Tower/downloadLevel").click();
        // Both halves are needed: the status before the click may have no "..." either, and a
        // request that arrived does not mean its reply was handled. Progress texts contain "...",
        // final ones do not.
        ASSERT_TRUE(frameUntil([&] {
            return server.received().size() > requests && status().find("...") == std::string::npos;
        }));
        EXPECT_EQ(entries(dataPath()), before);
        // A download must not write over a level of the same name, whether it fails or not.
        EXPECT_EQ(readDataFile("Tower"), "my own tower");
    }
    // The same request answered whole is kept under a free name.
    server.reply("/download_level.php", good);
    button("Tower/downloadLevel").click();
    ASSERT_TRUE(frameUntil([&] { return status().rfind("Saved as", 0) == 0; })) << status();
    // The "success:" in front is stripped, and what remains is stored unchanged.
    EXPECT_EQ(readDataFile("Tower 2"), levelOf(40));
}

TEST_F(Community, PlayOpensTheLevelWithoutKeepingIt) {
    server.reply("/levels.php", "success:more=0\n7\tTower\tbob_builds\t2\t1798000000\t4\n");
    server.reply("/download_level.php", "success:" + levelOf(2));
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
    frames(1);  // the rows' Start binds their buttons
    ASSERT_TRUE(button("Tower/playLevel").click());
    ASSERT_TRUE(frameUntil([&] { return engine.scenes().activeSceneName() == "PlayScene"; }))
        << status() << logText();
    frames(2);
    // The play scene gets the level through LevelLoader's static members, which outlast the change
    // of scene.
    EXPECT_TRUE(LevelLoader::playSaved);
    EXPECT_EQ(LevelLoader::levelText, levelOf(2));
    const GameObject* container = engine.find("Level");
    ASSERT_NE(container, nullptr);
    // One child for each of the two pieces.
    EXPECT_EQ(container->children().size(), 2u);
    // The text went to the play scene in memory, without a file in the data folder.
    EXPECT_TRUE(entries(dataPath()).empty());
}

// A community level once played shows its best in the list, kept on this device under the level's id.
TEST_F(Community, APlayedLevelShowsItsBestInTheList) {
    server.reply("/levels.php", "success:more=0\n7\tTower\tbob_builds\t4\t1798000000\t4\n");
    server.reply("/download_level.php", "success:" + levelOf(4));
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
    frames(1);
    ASSERT_TRUE(button("Tower/playLevel").click());
    ASSERT_TRUE(frameUntil([&] { return engine.scenes().activeSceneName() == "PlayScene"; })) << logText();
    frames(2);  // the wreck's score takes the pieces as they stand
    // Switching off the pieces stands in for wrecking them: nothing of the level is left standing,
    // which is worth 100 % and three stars.
    for (GameObject* piece : engine.findGameObjectsWithTag("element")) piece->setActive(false);
    // Gives the score time to notice before the scene is left.
    seconds(0.5);

    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
    // The key is built from the server's id, the 7 of the scripted row, so a level is recognised
    // by id and not by name.
    const std::optional<LevelBest> best = LevelBests::find(engine, LevelBests::communityKey("7"));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, 3);
    const GameObject* band = object("Tower").findChild("thumbnail")->findChild("best");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->activeSelf());
    // Three black stars in UTF-8, then the share.
    EXPECT_EQ(band->findChild("bestText")->getComponent<Text>()->text,
              "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85 100 %");
}

// A level over the 600 pieces a level may hold is neither kept nor played, and the player hears why.
TEST_F(Community, ALevelOverTheLimitIsRefusedBeforeAnythingIsSavedWithAMessage) {
    server.reply("/levels.php", "success:more=0\n7\tTower\tbob_builds\t700\t1798000000\t4\n");
    server.reply("/download_level.php", "success:" + levelOf(700));
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
    frames(1);  // the rows' Start binds their buttons
    // Saving and playing go through the same refusal, with the same words.
    for (const char* how : {"Tower/downloadLevel", "Tower/playLevel"}) {
        SCOPED_TRACE(how);
        // Taken anew in each pass, because the request of the first pass would satisfy the wait of
        // the second.
        const std::size_t requests = server.received().size();
        ASSERT_TRUE(button(how).click());
        ASSERT_TRUE(frameUntil([&] {
            return server.received().size() > requests && status().find("...") == std::string::npos;
        }));
        EXPECT_EQ(status(),
                  "'Tower' has 700 pieces, more than the 600 a level may hold: it was not opened or saved.");
        EXPECT_TRUE(entries(dataPath()).empty());
        EXPECT_FALSE(LevelLoader::playSaved);
        // A refused play leaves the player in the list.
        EXPECT_EQ(engine.scenes().activeSceneName(), "CommunityLevels");
    }
}

TEST_F(Community, PagesOrdersAndSearchesAskTheServer) {
    std::string page = "success:more=1\n";
    // Ids fall from 100 to 81 and the upload time is the same throughout, so the id is what tells
    // the rows apart in a cursor.
    for (int i = 0; i < 20; ++i)
        page += std::to_string(100 - i) + "\tLevel_" + std::to_string(i) + "\tbob_builds\t3\t1798000000\t0\n";
    server.reply("/levels.php", page);
    open("CommunityLevels");
    ASSERT_TRUE(frameUntil([&] { return active("Level_19"); }));
    // There is nothing before page 0, while more=1 in the reply opens the way forward.
    EXPECT_FALSE(object("previousPage").getComponent<Button>()->interactable());
    ASSERT_TRUE(object("nextPage").getComponent<Button>()->interactable());
    // The list's last request (the rows' thumbnails are asked for after it).
    auto lastParams = [&] {
        const auto sent = server.received();
        // The lambda returns a copy of the parameters; a reference would point into sent, which
        // ends with the call.
        return std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) { return r.path == "/levels.php"; })
            ->params;
    };
    auto param = [&](const char* key) {
        const auto params = lastParams();
        auto it = params.find(key);
        return it == params.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(param("order"), "new");
    EXPECT_EQ(param("page"), "0");

    std::size_t asked = server.received().size();
    // Waits for a request beyond those already counted and for the loading text to go, then moves
    // the base on, so that the next click needs a request of its own.
    auto waitForRequest = [&] {
        const bool ok =
            frameUntil([&] { return server.received().size() > asked && status() != "Loading..."; });
        asked = server.received().size();
        return ok;
    };
    object("nextPage").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(param("page"), "1");
    // The last row has i = 19, hence id 100 - 19 = 81.
    EXPECT_EQ(param("after"), "1798000000,81");  // the last row's upload time and id
    EXPECT_TRUE(object("previousPage").getComponent<Button>()->interactable());
    EXPECT_NE(text("pageText").find("Page 2"), std::string::npos);
    object("nextPage").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    object("previousPage").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(param("page"), "1");
    // Going back, the cursor is the first row of the page being left. The scripted reply is the
    // same for each page, so that is id 100 again.
    EXPECT_EQ(param("before"), "1798000000,100");  // the first row of page 3
    object("previousPage").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(param("page"), "0");
    // Page 0 needs no cursor, so rows added since the first load can show.
    EXPECT_EQ(param("before"), "<none>");  // the first page afresh

    object("showMostDownloaded").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(param("order"), "downloads");
    // A new order starts again at its first page.
    EXPECT_EQ(param("page"), "0");

    // A header without rows is a valid page: it gives "No levels found.", not the message for an
    // unreadable answer.
    server.reply("/levels.php", "success:more=0\n");
    object("searchField").getComponent<InputField>()->setText("Tour & =%\xC3\xA9");
    object("Search").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(param("q"), "Tour & =%\xC3\xA9");  // percent-encoded on the way, whole on arrival
    EXPECT_EQ(status(), "No levels found.");
    EXPECT_FALSE(object("nextPage").getComponent<Button>()->interactable());

    // A reply of another shape lists nothing and says so.
    server.reply("/levels.php", "success:more=0\n7\tcut row");
    object("showNewest").getComponent<Button>()->click();
    ASSERT_TRUE(waitForRequest());
    EXPECT_EQ(status(), "The server's answer could not be read.");
}

TEST(CommunityReplies, ReadsPagesAndRefusesOtherShapes) {
    const auto page = community::parsePage("success:more=1\n3\tTower\tbob\t12\t1798000000\t5\n");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->more);
    ASSERT_EQ(page->levels.size(), 1u);
    EXPECT_EQ(page->levels[0].id, 3);
    EXPECT_EQ(page->levels[0].pieces, 12);
    EXPECT_EQ(page->levels[0].downloads, 5);
    // Each text breaks one rule of the format. more takes 0 or 1, a row has exactly six fields in
    // this order, and the last line must end in a line feed, which is how a cut reply shows. A
    // name with a path in it is refused because a download is saved under its name.
    for (const char* bad : {"", "success:", "failed:maintenance", "success:more=2\n",
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\n",      // a field short
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\t5",     // no line end
                            "success:more=0\nx\tTower\tbob\t12\t1798000000\t5\n",   // not a number
                            "success:more=0\n3\t../etc\tbob\t12\t1798000000\t5\n",  // not a plain name
                            "success:more=0\n3\tTower\tbob\t12\t1798000000\t5\textra\n"})
        EXPECT_FALSE(community::parsePage(bad)) << bad;
    // The & of the search is escaped as %26, or it would end the q parameter after "a".
    EXPECT_EQ(community::listPath(community::Order::MostDownloaded, 2, "a&b"),
              "/levels.php?order=downloads&page=2&q=a%26b");
    // 20811 days of 86400 s, so exactly midnight UTC: a date worked out in a time zone behind UTC
    // would say 23 Dec.
    EXPECT_EQ(community::uploadDate(1798070400), "24 Dec 2026");
}

}  // namespace
}  // namespace rubble::testing
