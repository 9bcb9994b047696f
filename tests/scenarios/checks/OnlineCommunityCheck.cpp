#include <fstream>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

std::string textOf(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    if (o.is_object())
        for (const auto& w : o["widgets"])
            if (w.value("type", "") == "Text") return w.value("text", "");
    return "<no text on " + name + ">";
}

// False for a missing object as well as for an inactive one, so a negative check accepts either.
bool present(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    return o.is_object() && o.value("active", false);
}

// A row's CommunityLevelRow fields.
nlohmann::json rowOf(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    // The copy is not const, so a missing component or field reads as null instead of being
    // undefined behaviour.
    return o.is_object() ? o["components"]["CommunityLevelRow"] : nlohmann::json();
}

std::string fileText(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored, which the byte comparison needs. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SCENARIO_CHECK(online_community) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(textOf(run.dump("uploaded1.json"), "Canvas/AlertDialog/Panel/messageText"),
              "Uploaded! Other players can now find your level.");
    EXPECT_EQ(textOf(run.dump("uploaded2.json"), "Canvas/AlertDialog/Panel/messageText"),
              "Uploaded! Other players can now find your level.");

    // The second device lists both levels, newest first, with their author.
    auto list = run.dump("list.json");
    EXPECT_EQ(list["scene"], "CommunityLevels");
    EXPECT_TRUE(present(list, "Castle_keep"));
    // The name holds &, = and the two UTF-8 bytes of an accented letter, so it shows that such
    // characters survive the trip through the server.
    EXPECT_TRUE(present(list, "Tour&Cie=\xC3\xA9"));
    EXPECT_NE(textOf(list, "Castle_keep").find("Castle_keep"), std::string::npos);

    auto search = run.dump("search.json");
    // The page text quotes "tour" in lower case while the level begins with a capital: the search
    // ignores case.
    EXPECT_TRUE(present(search, "Tour&Cie=\xC3\xA9"));
    EXPECT_FALSE(present(search, "Castle_keep"));
    EXPECT_NE(textOf(search, "pageText").find("names beginning with \"tour\""), std::string::npos);

    auto downloaded = run.dump("downloaded.json");
    EXPECT_EQ(textOf(downloaded, "statusText"), "Saved as 'Tour&Cie=\xC3\xA9' in My levels.");
    EXPECT_TRUE(present(run.dump("editor2.json"), "Tour&Cie=\xC3\xA9"));

    // Byte for byte what the first device shared; the first device's folder is as it was.
    const std::string shared = fileText(run.folder / "data" / "Tour&Cie=\xC3\xA9");
    // Two missing files would both read as empty and compare equal, so the source must have
    // content first.
    EXPECT_FALSE(shared.empty());
    EXPECT_EQ(fileText(run.folder / "data2" / "Tour&Cie=\xC3\xA9"), shared);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "data2" / "Castle_keep"));

    // The third device: both levels with the thumbnails their upload rendered; its vote counts once; the most
    // voted order puts the voted level first, with its count; a confirmed report hides the other level.
    auto thumbnails = run.dump("thumbnails.json");
    // The pictures have different numbers, so one shown on the wrong row would fail.
    EXPECT_EQ(rowOf(thumbnails, "Castle_keep")["thumbnail"], "picture:community/1");
    EXPECT_EQ(rowOf(thumbnails, "Tour&Cie=\xC3\xA9")["thumbnail"], "picture:community/2");
    EXPECT_EQ(textOf(run.dump("voted.json"), "statusText"), "Thank you for your vote!");
    EXPECT_EQ(rowOf(run.dump("voted.json"), "Castle_keep")["voted"], true);
    EXPECT_EQ(textOf(run.dump("voted_again.json"), "statusText"), "You have voted for this level already.");
    auto top = run.dump("top.json");
    EXPECT_EQ(scenario::object(top, "CommunityLevelList")["components"]["CommunityLevelList"]["order"],
              "top");
    // The device tried to vote twice, yet the count is 1.
    EXPECT_EQ(rowOf(top, "Castle_keep")["votes"], 1);
    EXPECT_EQ(rowOf(top, "Tour&Cie=\xC3\xA9")["votes"], 0);
    // Vertical positions grow upwards here, so the smaller value is the lower row. The list puts
    // the newest first by default, and the voted level has to move above it.
    EXPECT_LT(scenario::object(top, "Tour&Cie=\xC3\xA9")["rect"][1],
              scenario::object(top, "Castle_keep")["rect"][1])
        << "the most voted first";
    EXPECT_TRUE(present(run.dump("report_dialog.json"), "ReportDialog"));
    EXPECT_EQ(textOf(run.dump("reported.json"), "statusText"), "Thank you: the level is reported.");
    auto afterReport = run.dump("after_report.json");
    EXPECT_TRUE(present(afterReport, "Castle_keep"));
    EXPECT_FALSE(present(afterReport, "Tour&Cie=\xC3\xA9"));

    std::ifstream serverStatus(run.folder / "server-status.txt");
    std::string s;
    // A missing or empty status file leaves the string empty, which fails the check too.
    serverStatus >> s;
    EXPECT_EQ(s, "0") << "rubble-server did not stop cleanly on SIGTERM";
}
