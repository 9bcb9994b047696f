// Votes, reports, hiding and bans against the server in-process, with the administrator's command on the
// same database; and an older database taking the schema's later steps.
#include <sqlite3.h>

#include <regex>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "server/AdminCommand.h"
#include "server/SqliteLevelStore.h"
#include "server/SqliteUserStore.h"
#include "server/ThumbnailCheck.h"
#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

// Exercises voting, reporting, hiding, banning and thumbnails over HTTPS against a server in the
// same process, while administrator commands run directly on that server's database. Each test
// starts with three accounts and two levels by alice, Arch and then Bridge, whose ids are read
// back from the level list. The helpers return the reply text, so a test reads as a sequence of
// requests and replies in which each step depends on the state left by those before. The schema
// test at the end stands apart: it builds an old SQLite file by hand and opens the stores on it.
class Moderation : public ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the server would be started with no database behind it.
        if (IsSkipped() || HasFatalFailure()) return;
        auto settings = unlimitedSettings();
        // Two reports hide a level, so bob and carol together are just enough and either alone is
        // not.
        settings.reportsToHide = 2;
        startServer(settings);
        alice = registerUser("alice_author");
        bob = registerUser("bob_player");
        carol = registerUser("carol_player");
        // Arch goes first, so the newest-first list reads "Bridge Arch". The later tests rely on
        // this order.
        ASSERT_EQ(upload(alice, "Arch", "Cube(Clone)//0//0.5//2.25//0//90//0//1//1//1//Wood\n"),
                  "success:stored");
        ASSERT_EQ(upload(alice, "Bridge", "Cube(Clone)//0//0.5//2.25//0//90//0//1//1//1//Wood\n"),
                  "success:stored");
        // The upload reply is only "success:stored" and carries no id, so the ids are looked up by
        // name.
        arch = idOf("Arch");
        bridge = idOf("Bridge");
    }
    std::string registerUser(const std::string& name) {
        std::smatch m;
        const std::string reply = body("/create_user.php?username=" + name);
        static const std::regex success("success:([0-9a-f]{32})/\\w+");
        // The whole reply must match. A refused registration gives an empty id instead of stopping
        // the test here.
        return std::regex_match(reply, m, success) ? m[1].str() : std::string();
    }
    std::string post(const std::string& target, const std::string& uid, const std::string& text = "") {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(TestCerts::main().ca().c_str());
        client.enable_server_certificate_verification(true);
        // The account is named by the X-Rubble-User header, not by the target. Targets are sent as
        // given, so names placed in them must need no URL escaping.
        auto res = client.Post(target, {{"X-Rubble-User", uid}}, text, "text/plain");
        return res ? res->body : "<error>";
    }
    std::string upload(const std::string& uid, const std::string& name, const std::string& text) {
        return post("/upload_level.php?name=" + name, uid, text);
    }
    std::string vote(const std::string& id, const std::string& uid) {
        return post("/vote_level.php?id=" + id, uid);
    }
    std::string report(const std::string& id, const std::string& uid) {
        return post("/report_level.php?id=" + id, uid);
    }
    // The names listed, in order, with `query`.
    std::string listed(const std::string& query = "order=new") {
        std::string names;
        const std::string reply = body("/levels.php?" + query);
        // The first line of the reply is a header and is passed over. Each line feed with text
        // after it starts a row, and the bound on `at` stops the loop at the final one.
        for (std::size_t at = reply.find('\n'); at != std::string::npos && at + 1 < reply.size();
             at = reply.find('\n', at + 1)) {
            // The name is the second tab-separated field: in "7\tArch\talice_author" it lies
            // between the first and second tabs after the line feed.
            const std::size_t start = reply.find('\t', at) + 1;
            names += (names.empty() ? "" : " ") + reply.substr(start, reply.find('\t', start) - start);
        }
        return names;
    }
    std::string idOf(const std::string& name) {
        // Takes the first field of the first row found, so the name searched for must bring its
        // own level up first.
        const std::string reply = body("/levels.php?q=" + name);
        const std::size_t start = reply.find('\n') + 1;
        return reply.substr(start, reply.find('\t', start) - start);
    }
    int admin(std::vector<std::string> args, std::string* out = nullptr) {
        // The command opens the same database as the running server, so its changes show in the
        // next request without a restart. Its error text is collected but dropped; tests judge
        // failures by the status.
        args.insert(args.begin(), {"--db", database()});
        std::ostringstream o, e;
        const int status = server::runAdminCommand(args, o, e);
        if (out) *out = o.str();
        return status;
    }

    std::string alice, bob, carol, arch, bridge;
};

TEST_F(Moderation, OneVotePerAccountAndLevelOrdersTheTop) {
    EXPECT_EQ(vote(arch, bob), "success:voted");
    // A repeated vote is refused and must not count: Arch ends with two votes and Bridge with one.
    EXPECT_EQ(vote(arch, bob), "failed:already_voted");
    EXPECT_EQ(vote(arch, carol), "success:voted");
    EXPECT_EQ(vote(bridge, bob), "success:voted");
    EXPECT_EQ(vote(arch, alice), "failed:own_level");
    // An id of the right length that belongs to no account.
    EXPECT_EQ(vote(arch, std::string(32, 'f')), "failed:unknown_user");
    EXPECT_EQ(vote("999", bob), "failed:unknown_level");
    EXPECT_EQ(listed("order=top"), "Arch Bridge");
    // Top rows carry the votes, the key of the page after them.
    const std::string top = body("/levels.php?order=top");
    EXPECT_NE(top.find("\tArch\talice_author\t1\t"), std::string::npos);
    EXPECT_NE(top.find("\t2\n"), std::string::npos);
    // The key is the vote count and id of the last row seen. After 2 votes and Arch's id, only
    // Bridge with its single vote is left.
    EXPECT_EQ(listed("order=top&after=2," + arch), "Bridge");
    EXPECT_EQ(listed("order=new"), "Bridge Arch");  // the other orders are as they were
}

TEST_F(Moderation, EnoughReportsHideALevelUntilAnAdministratorShowsItAgain) {
    EXPECT_EQ(report(arch, bob), "success:reported");
    // The repeat must not count as the second report, or the level would already be missing from
    // the list that follows.
    EXPECT_EQ(report(arch, bob), "failed:already_reported");
    EXPECT_EQ(listed(), "Bridge Arch");  // one report of the two that hide it
    EXPECT_EQ(report(arch, carol), "success:reported");
    EXPECT_EQ(listed(), "Bridge");
    // Downloads and votes answer for a hidden level just as for an id that does not exist.
    EXPECT_EQ(body("/download_level.php?id=" + arch), "failed:unknown_level");
    EXPECT_EQ(vote(arch, bob), "failed:unknown_level");

    std::string out;
    EXPECT_EQ(admin({"reports"}, &out), 0);
    // The row holds the id, name, author, number of reports and state. Bridge has no reports and
    // is not listed.
    EXPECT_EQ(out, arch + "\tArch\talice_author\t2\thidden\n");
    EXPECT_EQ(admin({"unhide", arch}), 0);
    EXPECT_EQ(listed(), "Bridge Arch");
    EXPECT_EQ(admin({"reports"}, &out), 0);
    EXPECT_EQ(out, "");                                // the reports forgotten with the level shown again
    EXPECT_EQ(report(arch, bob), "success:reported");  // and it may be reported afresh
    EXPECT_EQ(admin({"hide", bridge}), 0);
    // Arch is still listed after its fresh report, so counting restarted at one instead of adding
    // to the two from before.
    EXPECT_EQ(listed(), "Arch");
    // Status 1 is a well-formed command whose level does not exist; status 2 below is a command
    // that cannot be understood, such as a missing, non-numeric or surplus argument.
    EXPECT_EQ(admin({"hide", "999"}), 1);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"hide"}, {"hide", "x"}, {"unhide", "-3"}, {"purge"}, {"reports", "all"}})
        EXPECT_EQ(admin(bad), 2) << bad[0];
}

TEST_F(Moderation, ABannedAccountsLevelsGoAndItCanNeitherUploadVoteNorReport) {
    EXPECT_EQ(admin({"ban", "ALICE_author"}), 0);  // names ignore letter case, as at registration
    EXPECT_EQ(listed(), "");
    EXPECT_EQ(upload(alice, "Castle", "Cube(Clone)//0//0.5//2.25//0//90//0//1//1//1//Wood\n"),
              "failed:banned");
    // With alice's levels gone, bob supplies one that is listed and not her own. Her vote and
    // report can then fail only because of the ban, not as unknown_level or own_level.
    ASSERT_EQ(upload(bob, "Castle", "Cube(Clone)//0//0.5//2.25//0//90//0//1//1//1//Wood\n"),
              "success:stored");
    const std::string castle = idOf("Castle");
    EXPECT_EQ(vote(castle, alice), "failed:banned");
    EXPECT_EQ(report(castle, alice), "failed:banned");
    EXPECT_EQ(admin({"ban", "nobody_here"}), 1);
}

// A JPEG of `width` x `height` pixels of noise (which compresses badly, to reach the size cap).
std::string jpegOf(int width, int height, int quality = 80) {
    std::vector<unsigned char> pixels(std::size_t(width * height * 3));
    // The pattern is the same on every run, so the file sizes are too. Each byte is 138 further
    // on, modulo 251: 0, 138, 25, 163 and so on.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 7919) % 251);
    std::string out;
    // The writer hands over the file in several chunks, so each call appends to the string passed
    // as context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &out, width, height, 3, pixels.data(), quality);
    return out;
}

TEST_F(Moderation, AThumbnailIsAJpegWithinItsCapsOnTheUploadersOwnLevel) {
    const std::string small = jpegOf(128, 96);
    // Checks the sample itself first: if the cap shrank below it, the test would stop here and not
    // at a misleading reply.
    ASSERT_LE(small.size(), server::kMaxThumbnailBytes);
    EXPECT_EQ(post("/upload_thumbnail.php?name=Arch", alice, small), "success:stored");
    auto res = request("/thumbnail.php?id=" + arch);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/jpeg");
    // The picture comes back byte for byte as sent, not encoded again.
    EXPECT_EQ(res->body, small);
    res = request("/thumbnail.php?id=" + bridge);  // none sent
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    const std::string wide = jpegOf(300, 20);
    // Quality 100 on noise pushes the file over the byte cap, which the next line confirms. The
    // wide picture above probes the dimensions instead.
    const std::string heavy = jpegOf(256, 256, 100);
    ASSERT_GT(heavy.size(), server::kMaxThumbnailBytes);
    // A JPEG ends with an end-of-image marker. Dropping the last 40 bytes removes it while the
    // start of the file stays valid.
    const std::string cut = small.substr(0, small.size() - 40);
    const struct {
        std::string body;
        const char* reply;
    } refused[] = {{wide, "failed:too_large"},
                   {heavy, "failed:too_large"},
                   {cut, "failed:not_jpeg"},
                   {small + "trailing", "failed:not_jpeg"},
                   {"\x89PNG\r\n\x1a\n", "failed:not_jpeg"},
                   {"", "failed:not_jpeg"}};
    // Sent to Bridge, which alice owns, so a refusal concerns the picture and not the level. The
    // body size identifies the failing case, as the bytes would be unreadable.
    for (const auto& r : refused)
        EXPECT_EQ(post("/upload_thumbnail.php?name=Bridge", alice, r.body), r.reply) << r.body.size();
    EXPECT_EQ(post("/upload_thumbnail.php?name=Arch", bob, small), "failed:unknown_level");  // not his
    EXPECT_EQ(post("/upload_thumbnail.php?name=Arch", std::string(32, 'f'), small), "failed:unknown_user");
    // A hidden level's picture goes with it.
    EXPECT_EQ(admin({"hide", arch}), 0);
    res = request("/thumbnail.php?id=" + arch);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

// Builds a database in the old layout with one user and one level, then checks that opening the
// stores keeps both and adds what votes and search need.
TEST(SqliteSchema, AnOlderDatabaseKeepsItsRowsAndTakesTheLaterSteps) {
    TempFolder folder;
    const auto file = folder / "old.db";
    {
        // The tables as they were before the schema had numbered steps.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(
                      db,
                      "CREATE TABLE users (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE COLLATE "
                      "NOCASE, created_at INTEGER NOT NULL, nb_uploads INTEGER NOT NULL DEFAULT 0,"
                      " last_upload TEXT);"
                      "CREATE TABLE levels (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL REFERENCES "
                      "users(id), name TEXT NOT NULL, body BLOB NOT NULL, pieces INTEGER NOT NULL,"
                      " uploaded_at INTEGER NOT NULL, downloads INTEGER NOT NULL DEFAULT 0,"
                      " UNIQUE (user_id, name));"
                      "INSERT INTO users VALUES ('0123456789abcdef0123456789abcdef', 'old_timer', 1, 1, "
                      "'Keep');"
                      "INSERT INTO levels VALUES (7, '0123456789abcdef0123456789abcdef', 'Keep', 'x', 1, 5,"
                      " 4);",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the stores open the file, so they find finished tables and no other
        // connection.
        sqlite3_close(db);
    }
    // The constructors are the only upgrade step; the test asks for no migration separately.
    server::SqliteUserStore users(file);
    server::SqliteLevelStore levels(file);
    const auto user = users.findById("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "old_timer");
    const auto page = levels.page(server::LevelOrder::Top, 0, "");
    ASSERT_EQ(page.levels.size(), 1u);
    EXPECT_EQ(page.levels[0].downloads, 4);
    // The old table had no votes, so the level starts at 0, while its 4 downloads are kept.
    EXPECT_EQ(page.levels[0].votes, 0);
    // Fetching the body also counts a download, taking the level from 4 to 5, which the search
    // below expects.
    EXPECT_EQ(levels.download(7), "x");
    // Its level has its search terms, and they follow the download counted just now.
    const auto found = levels.page(server::LevelOrder::MostDownloaded, 0, "KE");
    // "KE" finds "Keep", so the search matches part of a name and ignores letter case.
    ASSERT_EQ(found.levels.size(), 1u);
    EXPECT_EQ(found.levels[0].downloads, 5);
}

}  // namespace
}  // namespace rubble::testing_support
