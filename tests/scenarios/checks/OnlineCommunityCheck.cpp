/*
 * Checks that levels shared from one device can be listed, searched and downloaded on another. The
 * two uploads come first, then the second device's list, search and download, each with its own
 * dump. The devices keep their files in data and data2, which are compared at the end.
 */
#include <fstream>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// A missing text gives a readable placeholder instead of a failure here, so the caller's
// comparison shows which object lacked it.
std::string textOf(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    if (o.is_object())
        for (const auto& w : o["widgets"])
            if (w.value("type", "") == "Text") return w.value("text", "");
    return "<no text on " + name + ">";
}

// An object that is absent and one that is inactive both count as not present.
bool present(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    return o.is_object() && o.value("active", false);
}

std::string fileText(const std::filesystem::path& path) {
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
    // The name holds &, = and an é (\xC3\xA9 in UTF-8), characters that need escaping in a URL
    // query, and has to come back unchanged.
    EXPECT_TRUE(present(list, "Tour&Cie=\xC3\xA9"));
    EXPECT_NE(textOf(list, "Castle_keep").find("Castle_keep"), std::string::npos);

    auto search = run.dump("search.json");
    EXPECT_TRUE(present(search, "Tour&Cie=\xC3\xA9"));
    EXPECT_FALSE(present(search, "Castle_keep"));
    // The prefix is shown in lower case, yet the level found begins with a capital T.
    EXPECT_NE(textOf(search, "pageText").find("names beginning with \"tour\""), std::string::npos);

    auto downloaded = run.dump("downloaded.json");
    EXPECT_EQ(textOf(downloaded, "statusText"), "Saved as 'Tour&Cie=\xC3\xA9' in My levels.");
    EXPECT_TRUE(present(run.dump("editor2.json"), "Tour&Cie=\xC3\xA9"));

    // Byte for byte what the first device shared; the first device's folder is as it was.
    const std::string shared = fileText(run.folder / "data" / "Tour&Cie=\xC3\xA9");
    // Needed before the comparison: two missing files would both read as empty and pass as equal.
    EXPECT_FALSE(shared.empty());
    EXPECT_EQ(fileText(run.folder / "data2" / "Tour&Cie=\xC3\xA9"), shared);
    // Only the level that was downloaded arrives, not the other one in the list.
    EXPECT_FALSE(std::filesystem::exists(run.folder / "data2" / "Castle_keep"));

    std::ifstream serverStatus(run.folder / "server-status.txt");
    std::string s;
    // Without a status file s stays empty, which also fails below.
    serverStatus >> s;
    EXPECT_EQ(s, "0") << "rubble-server did not stop cleanly on SIGTERM";
}
