// The community levels against the server in-process: upload, refusals, replacement, paging, search,
// download.
#include <cctype>
#include <fstream>
#include <regex>

#include "server/LevelCheck.h"
#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

class Community : public ServerFixture {
  protected:
    // Returns the 32-digit id, or an empty string when the reply is a refusal. Tests that depend
    // on the user assert that it is not empty before going on.
    std::string registerUser(const std::string& name) {
        std::smatch m;
        const std::string reply = body("/create_user.php?username=" + name);
        static const std::regex success("success:([0-9a-f]{32})/\\w+");
        return std::regex_match(reply, m, success) ? m[1].str() : std::string();
    }
    // The name travels percent-encoded, as the game sends it.
    std::string upload(const std::string& uid, const std::string& encodedName, const std::string& text) {
        // Uses a client of its own that verifies the server against the test authority. The user
        // id goes in a header and the level in the body. When no response arrives the result is
        // "<error>", which matches none of the replies the tests expect.
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(TestCerts::main().ca().c_str());
        client.enable_server_certificate_verification(true);
        httplib::Headers headers{{"X-Rubble-User", uid}};
        auto res = client.Post("/upload_level.php?name=" + encodedName, headers, text, "text/plain");
        return res ? res->body : "<error>";
    }
    std::string profile(const std::string& uid) { return body("/get_user.php?uid=" + uid); }
};

// A level of `pieces` cubes, as the game writes it.
std::string levelOf(int pieces, const std::string& material = "Wood") {
    // Each line has the 11 fields of a piece and ends with a newline. The first field after the
    // name is the index, so the first line starts "Cube(Clone)//0//0.5" and the lines differ from
    // one another.
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += "Cube(Clone)//" + std::to_string(i) + "//0.5//2.25//0//90//0//1//1//1//" + material + "\n";
    return text;
}

// The rows of a list reply, each split at its tabs.
std::vector<std::vector<std::string>> rows(const std::string& reply) {
    // The first line holds the status and is skipped, so "success:more=0\n" alone gives no rows.
    // Each row has to end with a newline, since the next one is taken to start just after it.
    std::vector<std::vector<std::string>> out;
    std::size_t start = reply.find('\n');
    if (start == std::string::npos) return out;
    for (++start; start < reply.size();) {
        const std::size_t end = reply.find('\n', start);
        std::vector<std::string> row;
        std::string line = reply.substr(start, end - start);
        for (std::size_t p = 0;;) {
            const std::size_t tab = line.find('\t', p);
            // At the last field `tab` is npos and the count becomes huge; substr cuts it to what
            // is left of the line.
            row.push_back(line.substr(p, tab - p));
            if (tab == std::string::npos) break;
            p = tab + 1;
        }
        out.push_back(row);
        start = end + 1;
    }
    return out;
}

TEST_F(Community, UploadListDownloadRoundTripsTheFileAndCountsTheUpload) {
    startServer();
    const std::string uid = registerUser("builder_one");
    ASSERT_FALSE(uid.empty());
    // "Tour & =%é" with CRLF ends and a last line without an end: the bytes come back as they went.
    const std::string text =
        "Cube//1//2//3//0//0//0//1//1//1//Stone\r\nBall//1//5//3//0//0//0//1//1//1//Wood";
    // The name decodes to "Tour & =%é". The list below returns it unchanged, while the profile
    // shows its word form, with underscores for the characters that are not word characters.
    EXPECT_EQ(upload(uid, "Tour%20%26%20%3D%25%C3%A9", text), "success:stored");
    EXPECT_EQ(profile(uid), "success:USERNAME=builder_one\nNB_UPLOADS=1\nLAST_UPLOAD=Tour______");

    const std::string list = body("/levels.php?order=new&page=0");
    // rfind with position 0 can match only at the start, so this asks whether the reply begins
    // with the status line.
    ASSERT_EQ(list.rfind("success:more=0\n", 0), 0u) << list;
    const auto found = rows(list);
    ASSERT_EQ(found.size(), 1u) << list;
    // The fields used in these tests are 0 the id, 1 the name, 2 the uploader, 3 the number of
    // pieces and 5 the downloads.
    ASSERT_EQ(found[0].size(), 6u);
    EXPECT_EQ(found[0][1], "Tour & =%\xC3\xA9");
    EXPECT_EQ(found[0][2], "builder_one");
    EXPECT_EQ(found[0][3], "2");
    EXPECT_EQ(found[0][5], "0");

    EXPECT_EQ(body("/download_level.php?id=" + found[0][0]), "success:" + text);
    // The one successful download above has raised the count from 0 to 1.
    EXPECT_EQ(rows(body("/levels.php"))[0][5], "1");
    for (const char* unknown :
         {"/download_level.php?id=999", "/download_level.php?id=x", "/download_level.php"})
        EXPECT_EQ(body(unknown), "failed:unknown_level") << unknown;

    // The user id is never in an address, so it never reaches the log.
    stopServer();
    EXPECT_EQ(log_.str().find(uid), std::string::npos);
    EXPECT_NE(log_.str().find("POST /upload_level.php 200"), std::string::npos);
}

TEST_F(Community, RefusesWithAReasonAndStoresNothing) {
    startServer();
    const std::string uid = registerUser("builder_two");
    ASSERT_FALSE(uid.empty());
    // Lines that place nothing push the text just past the size limit, and one good piece follows.
    // The text is therefore not empty of pieces, and its size is the reason for the refusal.
    std::string bigButValid;
    while (bigButValid.size() <= server::kMaxLevelBytes)
        bigButValid += "a comment line that places nothing\n";
    bigButValid += levelOf(1);
    // Each case spoils one thing and keeps the rest good, so the reply names that fault. The third
    // id has the right form but belongs to nobody. In the names, %2F is a slash, %5C a backslash,
    // %09 a tab, which would break a list row apart, and %FF a byte that UTF-8 never uses. The 65
    // letters are one more than a name may have, and 601 pieces one more than a level may have.
    struct Case {
        std::string uid, name, text, reply;
    } cases[] = {
        {"", "Tower", levelOf(3), "failed:unknown_user"},
        {"not-an-id", "Tower", levelOf(3), "failed:unknown_user"},
        {"0123456789abcdef0123456789abcdef", "Tower", levelOf(3), "failed:unknown_user"},
        {uid, "", levelOf(3), "failed:invalid_name"},
        {uid, "a%2Fb", levelOf(3), "failed:invalid_name"},
        {uid, "a%5Cb", levelOf(3), "failed:invalid_name"},
        {uid, "..", levelOf(3), "failed:invalid_name"},
        {uid, "Tower.txt", levelOf(3), "failed:invalid_name"},
        {uid, "editor", levelOf(3), "failed:invalid_name"},
        {uid, "tab%09name", levelOf(3), "failed:invalid_name"},
        {uid, "bad%FFutf8", levelOf(3), "failed:invalid_name"},
        {uid, std::string(65, 'x'), levelOf(3), "failed:invalid_name"},
        {uid, "Tower", bigButValid, "failed:too_large"},
        {uid, "Tower", levelOf(601), "failed:too_many_pieces"},
        {uid, "Tower", levelOf(2) + "Cube//1//x//3//0//0//0//1//1//1//Wood\n", "failed:bad_level"},
        {uid, "Tower", "File content", "failed:empty_level"},
        {uid, "Tower", "", "failed:empty_level"},
    };
    for (const Case& c : cases) EXPECT_EQ(upload(c.uid, c.name, c.text), c.reply) << c.name << " " << c.uid;
    // Several refusals came from this registered user, yet neither the upload count nor the last
    // name has moved.
    EXPECT_EQ(profile(uid), "success:USERNAME=builder_two\nNB_UPLOADS=0\nLAST_UPLOAD=none");
    EXPECT_EQ(body("/levels.php"), "success:more=0\n");
    // The largest accepted level: 600 pieces.
    EXPECT_EQ(upload(uid, "Tower", levelOf(600)), "success:stored");

    // Under maintenance every community request waits, as lookups and registrations do.
    auto settings = unlimitedSettings();
    settings.maintenance = true;
    server_->applySettings(settings);
    // The helper returns just the body, so the upload is judged by its text and the two requests
    // below by their status.
    EXPECT_EQ(upload(uid, "Other", levelOf(3)), "failed:maintenance");
    for (const char* target : {"/levels.php", "/download_level.php?id=1"}) {
        auto res = request(target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503) << target;
    }
    server_->applySettings(unlimitedSettings());
    // The one upload counted is the level of 600 pieces; "Other", refused under maintenance, left
    // no trace.
    EXPECT_EQ(profile(uid), "success:USERNAME=builder_two\nNB_UPLOADS=1\nLAST_UPLOAD=Tower");
}

TEST_F(Community, ASecondUploadOfANameReplacesOnlyTheUploadersOwnLevel) {
    startServer();
    const std::string alice = registerUser("alice_builds"), bob = registerUser("bob_builds");
    ASSERT_FALSE(alice.empty());
    ASSERT_FALSE(bob.empty());
    EXPECT_EQ(upload(alice, "Castle", levelOf(3)), "success:stored");
    EXPECT_EQ(upload(alice, "Castle", levelOf(5)), "success:replaced");
    // Bob's level of the same name is his own; alice's stays as she left it.
    EXPECT_EQ(upload(bob, "Castle", levelOf(7)), "success:stored");
    // Three uploads leave two rows, because alice's second one took the place of her first. The
    // order of the rows does not matter here, as the loop tells them apart by uploader.
    const auto found = rows(body("/levels.php?order=new"));
    ASSERT_EQ(found.size(), 2u);
    for (const auto& row : found) {
        if (row[2] == "alice_builds") {
            EXPECT_EQ(row[3], "5");
            EXPECT_EQ(body("/download_level.php?id=" + row[0]), "success:" + levelOf(5));
        } else {
            EXPECT_EQ(row[2], "bob_builds");
            EXPECT_EQ(row[3], "7");
        }
    }
    // The profile counts uploads, not levels kept: alice has 2 uploads but one level in the list.
    EXPECT_EQ(profile(alice), "success:USERNAME=alice_builds\nNB_UPLOADS=2\nLAST_UPLOAD=Castle");
    EXPECT_EQ(profile(bob), "success:USERNAME=bob_builds\nNB_UPLOADS=1\nLAST_UPLOAD=Castle");
}

TEST_F(Community, LimitsUploadsPerUser) {
    auto settings = unlimitedSettings();
    settings.uploadsPerHour = 3;
    startServer(settings);
    const std::string alice = registerUser("alice_limit"), bob = registerUser("bob_limited");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(upload(alice, "L" + std::to_string(i), levelOf(1)), "success:stored");
    EXPECT_EQ(upload(alice, "L3", levelOf(1)), "failed:too_many_uploads");
    EXPECT_EQ(upload(bob, "L3", levelOf(1)), "success:stored");
    EXPECT_EQ(profile(alice), "success:USERNAME=alice_limit\nNB_UPLOADS=3\nLAST_UPLOAD=L2");
    // A forged id is refused as unknown every time: it has no allowance to spend.
    const std::string forged(32, 'f');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(upload(forged, "F", levelOf(1)), "failed:unknown_user");
}

TEST_F(Community, PagesNewestOrMostDownloadedAndSearchesByNamePrefix) {
    startServer();
    const std::string uid = registerUser("many_levels");
    ASSERT_FALSE(uid.empty());
    std::vector<std::string> names;
    // Multiples of 3 become arches, which gives 15 arches and 30 bridges, each with its index in
    // the name.
    for (int i = 0; i < 45; ++i) names.push_back((i % 3 == 0 ? "Arch" : "Bridge") + std::to_string(i));
    // Goes straight to the level store instead of sending 45 uploads. The stamps count up from
    // 1000, so index 44 gets the 1044 expected below.
    server_->levels().bulkInsert(uid, names, levelOf(4), 4, 1000);  // Arch0 oldest, Bridge44 newest

    const std::string first = body("/levels.php?order=new&page=0");
    EXPECT_EQ(first.rfind("success:more=1\n", 0), 0u);
    auto page = rows(first);
    // A page holds 20 rows, so 45 levels fill pages 0 and 1 and leave 5 on page 2. Newest first,
    // page 0 runs from 44 down to 25 and page 2 from 4 down to 0.
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page[0][1], "Bridge44");
    EXPECT_EQ(page[19][1], "Bridge25");
    EXPECT_EQ(page[0][4], "1044");
    page = rows(body("/levels.php?order=new&page=2"));
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(page[4][1], "Arch0");
    EXPECT_EQ(body("/levels.php?page=3"), "success:more=0\n");
    EXPECT_EQ(rows(body("/levels.php?page=-4")).size(), 20u);  // a page before the first is the first

    // Search: the names that begin with the text, letter case ignored, newest first.
    const std::string search = body("/levels.php?q=arch");
    // The 15 arches fit on one page, so no more are announced. The newest is 42, the highest
    // multiple of 3 below 45.
    EXPECT_EQ(search.rfind("success:more=0\n", 0), 0u);
    page = rows(search);
    ASSERT_EQ(page.size(), 15u);
    EXPECT_EQ(page[0][1], "Arch42");
    EXPECT_EQ(page[14][1], "Arch0");
    EXPECT_EQ(rows(body("/levels.php?q=Bridge4")).size(), 5u);  // Bridge4, 40, 41, 43, 44 (42 is an arch)
    // The text decodes to "%' OR 1=1" and is taken as a plain prefix. No name begins with it, so
    // the list is empty.
    EXPECT_EQ(body("/levels.php?q=%25%27%20OR%201%3D1"), "success:more=0\n");

    // Most downloaded first; ties newest first.
    auto idOf = [&](const std::string& name) {
        // The search matches prefixes, so "Bridge1" also brings Bridge10, Bridge11 and others; the
        // exact comparison picks the right row.
        for (const auto& row : rows(body("/levels.php?q=" + name)))
            if (row[1] == name) return row[0];
        return std::string("none");
    };
    const std::string arch3 = idOf("Arch3"), bridge1 = idOf("Bridge1");
    // Arch3 gets three downloads, Bridge1 one and the others none. This puts two old levels ahead
    // of the newest, which comes third as the first of the ties.
    for (int i = 0; i < 3; ++i) body("/download_level.php?id=" + arch3);
    body("/download_level.php?id=" + bridge1);
    page = rows(body("/levels.php?order=downloads"));
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page[0][0], arch3);
    EXPECT_EQ(page[0][5], "3");
    EXPECT_EQ(page[1][0], bridge1);
    EXPECT_EQ(page[2][1], "Bridge44");
    // Order and search work together: Bridge1 is the oldest of its matches and leads through its
    // single download.
    page = rows(body("/levels.php?order=downloads&q=bridge1"));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0][1], "Bridge1");
}

// The ids of a whole list, page after page: counted from the start (`page=N`), or each page after the last
// row of the one before. `key` is the column of the order's key (4: uploaded, 5: downloads).
class Paging : public Community {
  protected:
    std::vector<std::string> byCount(const std::string& query) {
        std::vector<std::string> ids;
        for (int p = 0;; ++p) {
            const std::string reply = body("/levels.php?" + query + "&page=" + std::to_string(p));
            for (const auto& row : rows(reply)) ids.push_back(row[0]);
            if (reply.rfind("success:more=1\n", 0) != 0) return ids;
        }
    }
    // Forward with `after`, then back from the last page with `before`: each page back must be the one
    // met on the way forward.
    std::vector<std::string> byCursor(const std::string& query, int key) {
        std::vector<std::vector<std::vector<std::string>>> pages;
        std::string cursor;
        for (;;) {
            const std::string reply = body("/levels.php?" + query + cursor);
            pages.push_back(rows(reply));
            if (reply.rfind("success:more=1\n", 0) != 0 || pages.back().empty()) break;
            const auto& last = pages.back().back();
            cursor = "&after=" + last[std::size_t(key)] + "," + last[0];
        }
        for (std::size_t p = pages.size() - 1; p > 0; --p) {
            const auto& first = pages[p].front();
            const std::string reply =
                body("/levels.php?" + query + "&before=" + first[std::size_t(key)] + "," + first[0]);
            EXPECT_EQ(reply.rfind("success:more=1\n", 0), 0u);
            EXPECT_EQ(rows(reply), pages[p - 1]) << query << " back to page " << p - 1;
        }
        std::vector<std::string> ids;
        for (const auto& page : pages)
            for (const auto& row : page) ids.push_back(row[0]);
        return ids;
    }
};

TEST_F(Paging, CursorPagesFollowTheCountedOrderEitherWay) {
    startServer();
    const std::string uid = registerUser("keyset_user");
    ASSERT_FALSE(uid.empty());
    // Three batches over the same seconds: every upload time is shared by three levels (ties go by id).
    for (const char* batch : {"Arch", "Bridge", "Arcade"}) {
        std::vector<std::string> names;
        for (int i = 0; i < 25; ++i) names.push_back(batch + std::to_string(i));
        server_->levels().bulkInsert(uid, names, levelOf(2), 2, 5000);
    }
    // Downloads spread over a few counts, with ties too.
    for (int id = 1; id <= 75; id += 4)
        for (int n = 0; n < id % 3 + 1; ++n) body("/download_level.php?id=" + std::to_string(id));

    const struct {
        const char* query;
        int key;
    } lists[] = {
        {"order=new", 4}, {"order=downloads", 5}, {"order=new&q=arc", 4}, {"order=downloads&q=ar", 5}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.query);
        const auto counted = byCount(list.query);
        EXPECT_GT(counted.size(), 40u);
        EXPECT_EQ(byCursor(list.query, list.key), counted);
    }
    for (const char* bad : {"after=12", "after=x,1", "before=1,", "after=1,2,3"})
        EXPECT_EQ(body(std::string("/levels.php?") + bad), "failed:invalid_page") << bad;
}

// A search walks its own index: its pages must be the whole list's levels whose names begin with the text
// (ASCII letters in either case), in the list's order, page by page either way, after the downloads, votes,
// hiding and new uploads that move levels within the lists or out of them.
TEST_F(Paging, SearchPagesAreTheWholeListsLevelsThatBeginWithTheText) {
    auto settings = unlimitedSettings();
    settings.reportsToHide = 1;
    startServer(settings);
    const std::string uid = registerUser("search_author"), fan = registerUser("search_fan");
    ASSERT_FALSE(uid.empty());
    ASSERT_FALSE(fan.empty());
    // Names longer than a search term, names that share their first bytes, and a two-byte letter where the
    // term's bytes end ("Sevench" is 7 bytes); batches over the same seconds, so that keys tie.
    const std::vector<std::string> stems = {"Tower_of_Babel", "TOWER_OF_bricks", "Towel",
                                            "Caf\xC3\xA9",    "Sevench\xC3\xA9", "Sevenchx"};
    for (const std::string& stem : stems) {
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) names.push_back(stem + std::to_string(i));
        server_->levels().bulkInsert(uid, names, levelOf(2), 2, 7000);
    }
    auto post = [&](const std::string& target) {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(TestCerts::main().ca().c_str());
        client.enable_server_certificate_verification(true);
        auto res = client.Post(target, httplib::Headers{{"X-Rubble-User", fan}}, "", "text/plain");
        return res ? res->body : "<error>";
    };
    for (int id = 1; id <= 72; id += 5) {
        for (int n = 0; n < id % 4; ++n) body("/download_level.php?id=" + std::to_string(id));
        if (id % 3 == 0) {
            EXPECT_EQ(post("/vote_level.php?id=" + std::to_string(id)), "success:voted");
        }
    }
    EXPECT_EQ(post("/report_level.php?id=2"), "success:reported");     // Tower_of_Babel1, hidden
    EXPECT_EQ(post("/report_level.php?id=40"), "success:reported");    // Sevench\xC3\xA93
    ASSERT_EQ(upload(uid, "Towel4", levelOf(3)), "success:replaced");  // the newest now

    auto beginsWith = [](const std::string& name, const std::string& text) {
        if (name.size() < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) !=
                std::tolower(static_cast<unsigned char>(text[i])))
                return false;
        return true;
    };
    const struct {
        const char* order;
        int key;
    } orders[] = {{"order=new", 4}, {"order=downloads", 5}, {"order=top", 6}};
    const struct {
        const char* encoded;
        std::string text;
    } searches[] = {{"t", "t"},
                    {"tower_of_b", "tower_of_b"},
                    {"TOWER_OF_BABEL1", "TOWER_OF_BABEL1"},
                    {"towel", "towel"},
                    {"caf%C3%A9", "caf\xC3\xA9"},
                    {"SEVENCH%C3%A9", "SEVENCH\xC3\xA9"},
                    {"sevench%C3%A91",
                     "sevench\xC3\xA9"
                     "1"},
                    {"sevenchx", "sevenchx"},
                    {"zz", "zz"}};
    for (const auto& order : orders) {
        std::vector<std::vector<std::string>> whole;
        for (int p = 0;; ++p) {
            const std::string reply =
                body(std::string("/levels.php?") + order.order + "&page=" + std::to_string(p));
            for (const auto& row : rows(reply)) whole.push_back(row);
            if (reply.rfind("success:more=1\n", 0) != 0) break;
        }
        ASSERT_EQ(whole.size(), 70u) << order.order;  // two hidden
        for (const auto& search : searches) {
            const std::string query = std::string(order.order) + "&q=" + search.encoded;
            SCOPED_TRACE(query);
            std::vector<std::string> expected;
            for (const auto& row : whole)
                if (beginsWith(row[1], search.text)) expected.push_back(row[0]);
            EXPECT_EQ(byCount(query), expected);
            if (!expected.empty()) {
                EXPECT_EQ(byCursor(query, order.key), expected);
            }
        }
    }
    EXPECT_EQ(body("/levels.php?q=caf%C3"), "failed:invalid_search");  // not UTF-8
}

TEST_F(Community, AReadOnlyDatabaseSaysMaintenanceAndStillHandsOutLevels) {
    startServer();
    const std::string uid = registerUser("read_only_fan");
    const std::string level = levelOf(3);
    ASSERT_EQ(upload(uid, "Kept", level), "success:stored");
    const std::string id = rows(body("/levels.php"))[0][0];
    stopServer();
    {
        // A file format write version above 2 is one SQLite opens for reading only, whoever runs the test.
        std::fstream db(folder / "users.db", std::ios::in | std::ios::out | std::ios::binary);
        db.seekp(18);
        db.put(char(3));
    }
    startServer();
    EXPECT_EQ(body("/"), "status: maintenance");
    EXPECT_EQ(body("/download_level.php?id=" + id), "success:" + level);
    EXPECT_EQ(rows(body("/levels.php")).size(), 1u);
    EXPECT_EQ(profile(uid), "success:USERNAME=read_only_fan\nNB_UPLOADS=1\nLAST_UPLOAD=Kept");
    EXPECT_EQ(body("/create_user.php?username=newcomer"), "failed:maintenance");
    EXPECT_EQ(upload(uid, "More", level), "failed:maintenance");
}

}  // namespace
}  // namespace rubble::testing_support
