/*
 * Checks a store of integer and string settings kept in one JSON file, mostly by writing through
 * one store object and reading through a second, which can know nothing but what reached the disk.
 * Values live in memory and are written out with each change, so a failed write returns false and
 * logs an error while the new value can still be read. Damaged content is moved aside and the
 * store starts empty, whereas a path that cannot be read is left untouched. Write failures come
 * from real obstacles or from the atomic-write test setting.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

using testing_support::entries;
using testing_support::ScopedEnv;
using testing_support::slurp;
using testing_support::spit;
using testing_support::TempFolder;

// Each test gets its own folder, log and file path. The file does not exist until a test or a
// store writes it.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // The failing step lives outside the fixture and would otherwise carry over to the next test.
    void TearDown() override { failAtomicWriteStepForTesting(AtomicWriteStep::None); }
    TempFolder folder;
    Log log;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = folder / "preferences.json";
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    {
        PreferenceStore store(log, file);
        EXPECT_FALSE(store.hasKey("sounds"));
        EXPECT_EQ(store.getInt("sounds", 1), 1);
        EXPECT_TRUE(store.setInt("sounds", 2));
        EXPECT_TRUE(store.setInt("targetFPS", 120));
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign is applied after the literal is read.
        EXPECT_TRUE(store.setInt("low", -2147483647 - 1));
        EXPECT_TRUE(store.setString("ONLINE_UID", "u-42 ünïcode"));
        // Sets the key a second time. The reopened store must give 30, and the default of 120
        // passed there would show up if the value had been lost.
        EXPECT_TRUE(store.setInt("targetFPS", 30));
    }
    PreferenceStore store(log, file);
    EXPECT_TRUE(store.hasKey("sounds"));
    EXPECT_EQ(store.getInt("sounds", 1), 2);
    EXPECT_EQ(store.getInt("targetFPS", 120), 30);
    EXPECT_EQ(store.getInt("low"), -2147483647 - 1);
    EXPECT_EQ(store.getString("ONLINE_UID"), "u-42 ünïcode");
    EXPECT_TRUE(log.lines().empty());

    // The file is a plain JSON object whose types say which kind each value is.
    auto document = nlohmann::json::parse(slurp(file));
    EXPECT_TRUE(document["sounds"].is_number_integer());
    EXPECT_TRUE(document["ONLINE_UID"].is_string());
    // Six writes leave one file behind, with no temporary file beside it.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferenceStoreTest, IntegersAndStringsAreKeptApart) {
    PreferenceStore store(log, file);
    store.setString("name", "7");
    store.setInt("count", 7);
    // The string "7" is not converted to a number: asking for the wrong kind gives the default,
    // just as a missing key does.
    EXPECT_EQ(store.getInt("name", -1), -1);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_TRUE(store.hasKey("name"));
    EXPECT_TRUE(store.hasString("name"));
    EXPECT_FALSE(store.hasInt("name"));
    EXPECT_TRUE(store.hasInt("count"));
    // Setting the other kind replaces the value.
    store.setInt("name", 3);
    EXPECT_EQ(store.getInt("name"), 3);
    EXPECT_EQ(store.getString("name", "x"), "x");
}

TEST_F(PreferenceStoreTest, DeletionsAreWrittenToo) {
    {
        PreferenceStore store(log, file);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setString("c", "three");
        EXPECT_TRUE(store.deleteKey("a"));
        // Deleting a key that is not there counts as success.
        EXPECT_TRUE(store.deleteKey("never there"));
    }
    {
        PreferenceStore store(log, file);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        EXPECT_TRUE(store.deleteAll());
    }
    // A third store, since deleteAll has to reach the file and not just the memory of the store
    // that ran it.
    PreferenceStore store(log, file);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
}

// A corrupt file: moved aside with a warning, the store starts empty, and the next write succeeds.
void expectRecoversFrom(const std::string& content, Log& log, const std::filesystem::path& file) {
    spit(file, content);
    {
        PreferenceStore store(log, file);
        // Exactly one warning, so callers must hand in an empty log.
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << content;
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << content;
        EXPECT_FALSE(store.hasKey("sounds")) << content;
        EXPECT_EQ(store.getInt("sounds", 1), 1);
        // The first write after recovery creates a new file, as the bad one has been moved away.
        EXPECT_TRUE(store.setInt("fpsCounter", 0)) << content;
    }
    std::filesystem::path aside = file;
    // Appends to the file name itself; the / operator would start a new path component instead.
    aside += ".corrupt-1";
    EXPECT_EQ(slurp(aside), content);  // kept for a look, not destroyed
    // Drops the warning of the first opening, so that the reopened store can be shown to log
    // nothing.
    log.clear();
    PreferenceStore store(log, file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store.hasKey("fpsCounter"));
    EXPECT_EQ(store.getInt("fpsCounter", 1), 0);
    // Frees the name ending in 1 for the next call on the same path; with the old copy still
    // there, the next one would be numbered 2.
    std::filesystem::remove(aside);
    log.clear();
}

TEST_F(PreferenceStoreTest, SurvivesATruncatedFile) {
    {
        PreferenceStore store(log, file);
        store.setInt("sounds", 1);
        store.setString("ONLINE_UID", "abc");
    }
    // Half of a real file has lost the closing brace of its object, so it cannot parse.
    std::string whole = slurp(file);
    expectRecoversFrom(whole.substr(0, whole.size() / 2), log, file);
    // An empty file counts as corrupt, unlike a missing file, which loads as an empty store
    // without a word.
    expectRecoversFrom("", log, file);
}

TEST_F(PreferenceStoreTest, SurvivesAFileOfGarbage) {
    // The length covers 3 control bytes, 7 letters and 2 braces. Without it the string would end
    // at the leading NUL and merely repeat the empty-file case.
    expectRecoversFrom(std::string("\x00\xff\x13garbage{{", 12), log, file);
    expectRecoversFrom("not json at all", log, file);
}

TEST_F(PreferenceStoreTest, SurvivesJsonThatIsNotAnObject) {
    // All four parse as JSON, so a successful parse is not enough: the top level has to be an
    // object.
    for (const char* content : {"[1, 2]", "42", "\"text\"", "null"}) expectRecoversFrom(content, log, file);
}

// One value the store cannot hold costs that key only: the others load, the odd one is written back as it
// was.
TEST_F(PreferenceStoreTest, AnOddValueIsIgnoredAndTheOtherKeysLoad) {
    // The last one is a whole number but lies above 2147483647, the largest int. It must be
    // refused, not wrapped, just as 1.5 must not be rounded.
    for (const char* odd : {"1.5", "true", "[1]", R"({"a": 1})", "null", "3000000000"}) {
        SCOPED_TRACE(odd);
        // The odd value stands between two good ones, so loading has to go on after it as well as
        // keep what came before.
        spit(file, std::string(R"({"ground": 4, "sounds": )") + odd + R"(, "ONLINE_UID": "u7"})");
        log.clear();
        PreferenceStore store(log, file);
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_EQ(store.getInt("ground"), 4);
        EXPECT_EQ(store.getString("ONLINE_UID"), "u7");
        EXPECT_FALSE(store.hasKey("sounds"));
        EXPECT_TRUE(store.setInt("fpsCounter", 0));
        auto document = nlohmann::json::parse(slurp(file));
        // The key is reported as absent, yet its value is still in the file after an unrelated key
        // was written.
        EXPECT_EQ(document["sounds"], nlohmann::json::parse(odd));
        EXPECT_EQ(document["fpsCounter"], 0);
        // Setting the key replaces the odd value.
        EXPECT_TRUE(store.setInt("sounds", 1));
        EXPECT_EQ(nlohmann::json::parse(slurp(file))["sounds"], 1);
        // No copy marked corrupt appears, because the file as a whole did parse.
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"preferences.json"});
    }
}

// Only a file that was read and did not parse is moved aside; what cannot be read is left alone.
TEST_F(PreferenceStoreTest, APathThatCannotBeReadIsNeverMovedNorWritten) {
    // A folder stands where the file is expected, so reading fails without any content to judge.
    auto stuff = folder / "stuff";
    std::filesystem::create_directory(stuff);
    spit(stuff / "keep.txt", "mine");
    {
        PreferenceStore store(log, stuff);
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        EXPECT_FALSE(store.usesFile());
        // Returns false because nothing reaches the disk, although the value is held for as long
        // as the store lives.
        EXPECT_FALSE(store.setInt("sounds", 0));
        EXPECT_EQ(store.getInt("sounds", 1), 0);    // kept in memory
        EXPECT_EQ(log.count(LogLevel::Error), 1u);  // said once, at the start
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"stuff"});
    EXPECT_EQ(slurp(stuff / "keep.txt"), "mine");
}

TEST_F(PreferenceStoreTest, AFileWithoutReadPermissionIsNeverMovedNorWritten) {
    spit(folder / "stuff", "other");
    spit(file, R"({"sounds": 0})");
    ::chmod(file.c_str(), 0);
    // Root can read a file whatever its mode, and the case could not arise. Skipping here leaves
    // nothing stuck, since removing a file needs rights on its folder and not on the file.
    if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "permission bits do not stop this user (root)";
    PreferenceStore store(log, file);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_FALSE(store.setInt("sounds", 1));
    ::chmod(file.c_str(), 0600);
    // Readable again through the chmod above; without that, slurp would give back an empty text.
    EXPECT_EQ(slurp(file), R"({"sounds": 0})");
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"preferences.json", "stuff"}));
}

TEST_F(PreferenceStoreTest, OpeningClearsTheTemporaryFilesOfInterruptedSaves) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The first two carry this file's name between the leading dot and the tail, the third that of
    // another file.
    for (const char* name : {".preferences.json.tmp-5-1", ".preferences.json.tmp-5-2", ".other.tmp-5-3"}) {
        spit(folder / name, "{");
        std::filesystem::last_write_time(folder / name, old);
    }
    PreferenceStore store(log, file);
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{".other.tmp-5-3"});  // not ours to judge
}

TEST_F(PreferenceStoreTest, SeveralIntegersAreOneWrite) {
    PreferenceStore store(log, file);
    failAtomicWriteStepForTesting(AtomicWriteStep::Rename);
    EXPECT_FALSE(store.setInts({{"a", 1}, {"b", 2}, {"c", 3}}));
    // One error for three values: they were written together, not one by one.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    failAtomicWriteStepForTesting(AtomicWriteStep::None);
    EXPECT_TRUE(store.setInts({{"a", 4}, {"b", 5}}));
    // The key c was set by the call whose write failed. It stayed in memory and reaches the file
    // with the next successful write.
    EXPECT_EQ(nlohmann::json::parse(slurp(file)), (nlohmann::json{{"a", 4}, {"b", 5}, {"c", 3}}));
}

TEST_F(PreferenceStoreTest, ASecondCorruptFileDoesNotReplaceTheFirst) {
    spit(file, "bad one");
    { PreferenceStore store(log, file); }
    // The first bad file has been moved away by now, so this creates a new one at the same path.
    spit(file, "bad two");
    { PreferenceStore store(log, file); }
    EXPECT_EQ(slurp(folder / "preferences.json.corrupt-1"), "bad one");
    EXPECT_EQ(slurp(folder / "preferences.json.corrupt-2"), "bad two");
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(PreferenceStoreTest, AnUnwritableFolderKeepsTheValuesInMemory) {
    // A path below a regular file cannot be created, not even by root.
    spit(folder / "file.txt", "in the way");
    PreferenceStore store(log, folder / "file.txt" / "rubble" / "prefs.json");
    EXPECT_TRUE(log.lines().empty());  // nothing there to load is not an error
    EXPECT_FALSE(store.setInt("sounds", 0));
    // Every failed write is logged here, so the second one below brings the count to 2. A store
    // that could not read its path at the start reports that once instead.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(store.getInt("sounds", 1), 0);
    EXPECT_FALSE(store.setString("ONLINE_UID", "x"));
    EXPECT_EQ(store.getString("ONLINE_UID"), "x");
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_EQ(slurp(folder / "file.txt"), "in the way");
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderKeepsTheValuesInMemory) {
    auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    // The mode 0500 allows listing and entering but not creating files, which root may do
    // regardless. The temporary folder's destructor gives the rights back before it removes
    // everything.
    if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not stop this user (root)";
    PreferenceStore store(log, locked / "prefs.json");
    EXPECT_FALSE(store.setInt("ground", 4));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(store.getInt("ground"), 4);
    EXPECT_TRUE(entries(locked).empty());
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFile) {
    PreferenceStore store(log, file);
    ASSERT_TRUE(store.setInt("skyBoxV2", 3));
    std::string before = slurp(file);
    // Fails the write at the step that flushes the new file. Memory then holds 5 while the disk
    // still holds 3.
    failAtomicWriteStepForTesting(AtomicWriteStep::FileSync);
    EXPECT_FALSE(store.setInt("skyBoxV2", 5));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(store.getInt("skyBoxV2"), 5);
    EXPECT_EQ(slurp(file), before);
    // The half-finished temporary file must be gone too; entries() would show it, as it does not
    // hide dot files.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"preferences.json"});
    failAtomicWriteStepForTesting(AtomicWriteStep::None);
    // Writes what memory holds without setting anything, so a caller can try again after a
    // failure.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(PreferenceStore(log, file).getInt("skyBoxV2"), 5);
}

TEST_F(PreferenceStoreTest, RefusesStringsThatAreNotUtf8) {
    PreferenceStore store(log, file);
    // The byte 0xff occurs nowhere in UTF-8. The value is turned down before it is stored, so
    // unlike after a failed write the key does not exist afterwards.
    EXPECT_FALSE(store.setString("ONLINE_UID", "\xff\xfe"));
    EXPECT_FALSE(store.hasKey("ONLINE_UID"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(PreferenceStoreTest, CreatesItsFolderAtTheFirstWrite) {
    auto nested = folder / "a" / "b" / "prefs.json";
    PreferenceStore store(log, nested);
    // Opening a store leaves the disk alone; folders are made when there is something to write.
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_TRUE(store.setInt("ground", 2));
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(PreferenceStoreTest, DefaultFileFollowsXdgConfigHome) {
    // Keeps the fallback path inside the test folder and away from the real home.
    ScopedEnv home("HOME", folder.path().string());
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", (folder / "config").string());
        EXPECT_EQ(PreferenceStore::defaultPath(), folder / "config" / "rubble" / "preferences.json");
        PreferenceStore store(log);
        EXPECT_EQ(store.path(), folder / "config" / "rubble" / "preferences.json");
        EXPECT_TRUE(store.setInt("sounds", 1));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "config" / "rubble" / "preferences.json"));
    }
    auto fallback = folder / ".config" / "rubble" / "preferences.json";
    // An unset, an empty and a relative value all lead to the path below HOME.
    for (std::optional<std::string> ignored : {std::optional<std::string>(), std::optional<std::string>(""),
                                               std::optional<std::string>("relative/config")}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(PreferenceStore::defaultPath(), fallback) << ignored.value_or("(unset)");
    }
}

}  // namespace
}  // namespace rubble
