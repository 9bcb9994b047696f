// The online screens against a hostile or broken server on loopback (real TLS): replies that crash, hang,
// trickle, overflow or carry odd names and ids. Each case ends in the screen's own failure message within the
// HTTP service's deadlines (short ones here), and leaves the player's files byte for byte as they were.
#include <functional>
#include <map>

#include "engine/services/PlainText.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

// Plays five online screens against a scripted TLS server and checks that each ends in a stated
// failure instead of waiting or saving. The fixture gives the engine short HTTP deadlines, one
// stored user id and one level file. The table test then takes a row at a time: it sets the
// server's replies, opens the screen, steps frames until the failure shows, and compares the
// folder with a copy taken beforehand. Rows share one engine, server and folder, so each sets the
// level list afresh and lets held replies go at its end. A second test leaves a screen in
// mid-request and expects nothing pending.
constexpr const char* kUserId = "0123456789abcdef0123456789abcdef";
constexpr int kDeadlineMs = 400;

// Every file under `root`, by path, with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    // Keyed by relative path, so comparing two maps catches a file added, removed, renamed or
    // altered, whatever order the directory walk takes. An empty folder leaves no entry.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().lexically_relative(root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Only the first row keeps the name bare, so an odd name arrives exactly as given: rows(3) yields
// ids 1, 2, 3 named Tower, Tower1, Tower2. The download case relies on that bare "Tower".
std::string rows(int count, const std::string& name = "Tower") {
    std::string page = "success:more=0\n";
    for (int i = 0; i < count; ++i)
        page += std::to_string(i + 1) + "\t" + name + (i ? std::to_string(i) : "") +
                "\tbob_builds\t2\t1798000000\t4\n";
    return page;
}

class HostileServer : public OnlineFixture {
  protected:
    HostileServer() {
        HttpSettings settings;
        // The client has to trust the test authority, so that a row fails by its reply and not at
        // the TLS handshake.
        settings.caFile = testing_support::TestCerts::main().ca().string();
        settings.connectTimeoutMs = kDeadlineMs;
        settings.requestTimeoutMs = kDeadlineMs;
        // Installed before a screen opens, since requests go through the engine's HttpService and
        // must already carry the short deadlines.
        HttpService::install(engine, settings);
        server.reply("/", "status: open");
        // Gives the EditorMenu a Tower row to upload. The list's first level has the same name, so
        // a download case runs with a file of that name already on disk.
        writeDataFile("Tower", "a_Cube//0//0.5//0//0//0//0//1//1//1//b_Wood\n");
        writePrefs({{PanelManagerRegisterUpload::kUserIdKey, kUserId}});
    }
    // Frames, each with 2 ms of real time after it, until `done` holds; false after 10 s of real time.
    bool frameUntil(const std::function<bool()>& done) {
        // A steady clock, so a change of the system time neither cuts the wait short nor stretches
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // Tested before the frame: a condition that already holds costs no frame and no sleep.
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last look, because the final frame may have met the condition just as time ran out.
        return done();
    }
    Button& button(const std::string& rowName, const std::string& child) {
        GameObject* c = object(rowName).findChild(child);
        // Throws with the row and child named, where following the null pointer would crash the
        // run. The child itself must carry a Button, as that pointer is not tested.
        if (!c) throw std::runtime_error("no " + rowName + "/" + child);
        return *c->getComponent<Button>();
    }
    std::string alertText() {
        // No dialog yet, or one without a text, reads as empty, so this can be polled from the
        // first frame on.
        AlertDialog* alert = engine.findObjectOfType<AlertDialog>();
        return alert && alert->messageText ? alert->messageText->text : std::string();
    }
    std::string status() { return active("statusText") ? text("statusText") : std::string(); }
};

// What the player does on one screen, and the failure message it must end in.
enum class Screen { Profile, Registration, List, Download, Upload };

struct Case {
    std::string what;
    Screen screen;
    // Only sets replies; it runs before the screen opens.
    std::function<void(testing_support::ScriptedTlsServer&)> script;
    std::string failure;  // the text the screen shows (the profile's failure is its panel)
};

TEST_F(HostileServer, EveryBrokenReplyEndsInTheScreensFailureMessageAndChangesNoFile) {
    const std::string cantRead = "The server's answer could not be read.";
    const std::string unreachable = "The server could not be reached.";
    const std::string notALevel = "The server sent something that is not a level; nothing was saved.";
    const std::string notFetched = "The level could not be fetched: the server could not be reached.";
    const std::string registerFailed = "Failed to register, try again later.";
    const std::string uploadFailed = "The upload failed: the server could not be reached.";
    // A well-formed reply, so the held and trickled downloads can fail by their timing alone.
    const std::string level = "success:a_Cube//0//0.5//0//0//0//0//1//1//1//b_Wood\n";
    using S = testing_support::ScriptedTlsServer;
    // Rows pair a fault with the stage that refuses it: 2 MB of download counts as not fetched,
    // while a short one of control characters arrives and is then refused as not a level. The
    // 31-digit id is one short of the 32 in kUserId. Lambdas that use the level text capture it by
    // reference, which holds because they run inside this test.
    const Case cases[] = {
        // The profile reply that overflowed a recursive matcher's stack.
        {"a 50,000-letter user name", Screen::Profile,
         [](S& s) { s.reply("/get_user.php", "success:USERNAME=" + std::string(50'000, 'a')); }, ""},
        {"a 65-letter user name", Screen::Profile,
         [](S& s) { s.reply("/get_user.php", "success:USERNAME=" + std::string(65, 'a')); }, ""},
        {"a lookup that never answers", Screen::Profile,
         [](S& s) { s.reply("/get_user.php", "success:USERNAME=bob", 200, /*held=*/true); }, ""},
        {"a lookup trickled a byte at a time", Screen::Profile,
         [](S& s) { s.replyTrickle("/get_user.php", "success:USERNAME=bob NB_UPLOADS=1 LAST_UPLOAD=x", 50); },
         ""},
        {"a registration that never answers", Screen::Registration,
         [](S& s) { s.reply("/create_user.php", "success:" + std::string(kUserId) + "/bob", 200, true); },
         "Failed to connect."},
        {"an id of a million digits", Screen::Registration,
         [](S& s) { s.reply("/create_user.php", "success:" + std::string(1'000'000, '7') + "/bob"); },
         registerFailed},
        {"an id that climbs folders", Screen::Registration,
         [](S& s) { s.reply("/create_user.php", "success:../../x/bob"); }, registerFailed},
        {"an id of 31 digits", Screen::Registration,
         [](S& s) { s.reply("/create_user.php", "success:0123456789abcdef0123456789abcde/bob"); },
         registerFailed},
        {"an id in capitals", Screen::Registration,
         [](S& s) { s.reply("/create_user.php", "success:0123456789ABCDEF0123456789ABCDEF/bob"); },
         registerFailed},
        {"a list that never answers", Screen::List, [](S& s) { s.reply("/levels.php", rows(1), 200, true); },
         unreachable},
        {"a list trickled a byte at a time", Screen::List,
         [](S& s) { s.replyTrickle("/levels.php", rows(3), 50); }, unreachable},
        {"10,000 rows", Screen::List, [](S& s) { s.reply("/levels.php", rows(10'000)); }, cantRead},
        {"21 rows", Screen::List, [](S& s) { s.reply("/levels.php", rows(21)); }, cantRead},
        {"a name with a terminal escape", Screen::List,
         [](S& s) { s.reply("/levels.php", rows(1, "esc\x1b[2Jclear\x01")); }, cantRead},
        {"a name with a carriage return", Screen::List, [](S& s) { s.reply("/levels.php", rows(1, "a\rb")); },
         cantRead},
        {"a name of broken UTF-8", Screen::List, [](S& s) { s.reply("/levels.php", rows(1, "bad\xff\xfe")); },
         cantRead},
        {"a name that climbs folders", Screen::List, [](S& s) { s.reply("/levels.php", rows(1, "../up")); },
         cantRead},
        {"an author with a bell", Screen::List,
         [](S& s) { s.reply("/levels.php", "success:more=0\n1\tTower\tbob\x07\t2\t1798000000\t4\n"); },
         cantRead},
        {"a download that never answers", Screen::Download,
         [&](S& s) { s.reply("/download_level.php", level, 200, true); }, notFetched},
        {"a download trickled a byte at a time", Screen::Download,
         [&](S& s) { s.replyTrickle("/download_level.php", level, 50); }, notFetched},
        {"a download of 2 MB", Screen::Download,
         [](S& s) { s.reply("/download_level.php", "success:" + std::string(2 << 20, 'x')); }, notFetched},
        {"a download of control characters", Screen::Download,
         [](S& s) { s.reply("/download_level.php", "success:\x1b[2J\x01\x02\n"); }, notALevel},
        {"an upload that never answers", Screen::Upload,
         [](S& s) { s.reply("/upload_level.php", "success:stored", 200, true); }, uploadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good one-row list must come before the script: download rows need it to reach their
        // button, and list rows then replace it. In the other order every list row would get the
        // good page.
        server.reply("/levels.php", rows(1));
        c.script(server);
        // Taken anew for each row, so a change made by one row is not blamed on the next.
        const auto before = snapshot(folder.path());
        const auto start = std::chrono::steady_clock::now();
        switch (c.screen) {
            case Screen::Profile:
                open("OnlineAccount");
                EXPECT_TRUE(frameUntil([&] { return active("messageFailPanel"); }));
                EXPECT_FALSE(active("UploadPanel"));
                break;
            case Screen::Registration:
                open("OnlineAccount");
                // The stored id is unknown to this server: the registration form comes.
                server.reply("/get_user.php", "failed:unknown_user");
                // An assertion, since the lookups below follow their pointers unchecked. When it
                // fails, the whole test ends and later rows do not run.
                ASSERT_TRUE(frameUntil([&] { return active("RegisterPanel"); }));
                frames(1);
                engine.find("inputField")->getComponent<InputField>()->setText("bob_the_builder");
                object("registerButton").getComponent<Button>()->click();
                EXPECT_TRUE(frameUntil([&] { return active("AfterRegister"); }));
                // Read once, not polled: the message must be in place by the time the panel turns
                // active.
                EXPECT_EQ(text("AfterRegisterText"), c.failure);
                break;
            case Screen::List:
                open("CommunityLevels");
                // Polls for the exact message, so other status texts may pass first; on failure
                // the last one is printed.
                EXPECT_TRUE(frameUntil([&] { return status() == c.failure; })) << status();
                break;
            case Screen::Download:
                open("CommunityLevels");
                // The list has to load properly here; only the download after the click is broken.
                ASSERT_TRUE(frameUntil([&] { return active("Tower"); }));
                frames(1);  // the rows' Start binds their buttons
                button("Tower", "downloadLevel").click();
                EXPECT_TRUE(frameUntil([&] { return status() == c.failure; })) << status();
                break;
            case Screen::Upload:
                open("EditorMenu");
                frames(2);
                button("Tower", "UploadLevel").click();
                EXPECT_TRUE(frameUntil([&] { return alertText() == c.failure; })) << alertText();
                break;
        }
        // Within the short deadlines, with room for a loaded machine and the sanitizers: without a deadline
        // the hanging and trickling servers would keep the screen waiting for good.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        EXPECT_EQ(snapshot(folder.path()), before);
        EXPECT_EQ(Services::of(engine).prefs().getString(PanelManagerRegisterUpload::kUserIdKey), kUserId);
        // Bytes from a reply must not reach the log raw: printed to a terminal, "\x1b[2J" would
        // clear it.
        for (const auto& line : engine.log().lines()) EXPECT_TRUE(isPlainText(line.text)) << line.text;
        // Comes after the checks, because a held reply let go sooner could arrive in time and
        // spoil the timeout case.
        server.release();
        server.unhold();
    }
}

TEST_F(HostileServer, LeavingAScreenCancelsItsRequest) {
    server.reply("/get_user.php", "success:USERNAME=bob", 200, /*held=*/true);
    open("OnlineAccount");
    HttpClient& client = HttpService::of(engine).client();
    // Two requests received with one pending means the first is finished and the held lookup has
    // reached the server, so what gets cancelled is truly under way.
    ASSERT_TRUE(frameUntil([&] { return client.pending() == 1 && server.received().size() == 2; }));
    EXPECT_TRUE(active("loadingPanel"));
    open("MainMenu");  // what Back does
    frames(2);
    // Checked after just two frames, so that the count falls by leaving the screen and not by the
    // 400 ms deadline.
    EXPECT_EQ(client.pending(), 0u);
    server.release();
}

}  // namespace
}  // namespace rubble::testing
