/*
 * Drives a folder-backed store of text files against a real temporary directory and then looks at
 * the disk through separate helpers, so a result does not rest on the store's own word. Failures
 * come from real obstacles, such as a file standing where a folder is needed, and from a test
 * setting that makes one chosen step of an atomic write fail. The log is checked as closely as the
 * return values: work that succeeds leaves it empty, and a refused or failed call adds an error.
 * Tests that change the failing step must set it back before they expect a write to succeed.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

using testing_support::entries;
using testing_support::ScopedEnv;
using testing_support::slurp;
using testing_support::spit;
using testing_support::TempFolder;

// GoogleTest builds a new fixture object for each test, so log counts start at zero and the folder
// starts empty. The DataFolder objects are locals of the test bodies and are gone before the log
// and folder they were given.
class DataFolderTest : public ::testing::Test {
  protected:
    // The failing step is not held by the fixture. Without this reset, a test that leaves early
    // through an ASSERT would hand its failure on to the next test.
    void TearDown() override { failAtomicWriteStepForTesting(AtomicWriteStep::None); }
    TempFolder root;
    Log log;
};

TEST_F(DataFolderTest, IsCreatedWhenMissing) {
    // Two levels are missing here, so the constructor has to create parents as well.
    auto where = root / "deep" / "data";
    DataFolder data(log, where);
    EXPECT_TRUE(std::filesystem::is_directory(where));
    EXPECT_EQ(data.path(), where);
    EXPECT_EQ(data.pathOf("Level1.txt"), where / "Level1.txt");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolderTest, WritesReadsAndDeletes) {
    DataFolder data(log, root.path());
    EXPECT_FALSE(data.exists("Level1.txt"));
    EXPECT_TRUE(data.writeText("Level1.txt", "a_Rectangle(Clone)//3//1,5//\n"));
    EXPECT_TRUE(data.exists("Level1.txt"));
    EXPECT_EQ(data.readText("Level1.txt"), "a_Rectangle(Clone)//3//1,5//\n");
    // The second write replaces the first. The result is read with slurp because readText drops a
    // byte-order mark and would hide one.
    EXPECT_TRUE(data.writeText("Level1.txt", "größer"));
    EXPECT_EQ(slurp(root / "Level1.txt"), "größer");  // UTF-8 as given, no byte-order mark
    EXPECT_TRUE(data.remove("Level1.txt"));
    EXPECT_FALSE(data.exists("Level1.txt"));
    EXPECT_TRUE(log.lines().empty());

    // Asking exists() about the missing file logged nothing, but removing it and reading it are
    // failures with one error each, which makes 2.
    EXPECT_FALSE(data.remove("Level1.txt"));
    EXPECT_FALSE(data.readText("Level1.txt"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

// The browser build persists its file system after each change it is told of: every completed save, copy and
// removal tells, a failed one does not.
TEST_F(DataFolderTest, TellsTheStorageOfEachCompletedChange) {
    int told = 0;
    // Set before the folder is opened, so the count of 1 after the first write also shows that
    // opening an existing folder tells nothing.
    setStoredFilesChangedHook([&told] { ++told; });
    DataFolder data(log, root.path());
    EXPECT_TRUE(data.writeText("Level1.txt", "one"));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(data.copy("Level1.txt", "Level2.txt"));
    EXPECT_EQ(told, 2);
    failAtomicWriteStepForTesting(AtomicWriteStep::Rename);
    EXPECT_FALSE(data.writeText("Level1.txt", "two"));
    // With the injected failure gone, the copy below can fail for no other reason than its
    // existing target.
    failAtomicWriteStepForTesting(AtomicWriteStep::None);
    EXPECT_FALSE(data.copy("Level1.txt", "Level2.txt"));  // the target exists
    EXPECT_FALSE(data.remove("Level3.txt"));
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(data.remove("Level2.txt"));
    EXPECT_EQ(told, 3);
    // The hook refers to the local counter, so it must be cleared before the function returns. The
    // checks above are EXPECT, so a failed one still reaches this line.
    setStoredFilesChangedHook(nullptr);
}

TEST_F(DataFolderTest, DropsAByteOrderMarkWhenReading) {
    DataFolder data(log, root.path());
    // The escape \xBF ends at the t, which is not a hex digit. A text starting with a letter from
    // a to f would be swallowed into the escape.
    spit(root / "bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(data.readText("bom.txt"), "text");
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile) {
    DataFolder data(log, root.path());
    // ASSERT, because the rest means nothing without an old file to keep.
    ASSERT_TRUE(data.writeText("Level2.txt", "the level that was there"));
    // ENOSPC is the error number for a full disk, here reported while the new content is being
    // written.
    failAtomicWriteStepForTesting(AtomicWriteStep::Write, ENOSPC);
    EXPECT_FALSE(data.writeText("Level2.txt", "half a lev"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    failAtomicWriteStepForTesting(AtomicWriteStep::None);
    EXPECT_EQ(data.readText("Level2.txt"), "the level that was there");
    EXPECT_EQ(data.listFiles(), std::vector<std::string>{"Level2.txt"});
}

TEST_F(DataFolderTest, CopyRefusesToOverwrite) {
    DataFolder data(log, root.path());
    data.writeText("Level1.txt", "one");
    data.writeText("Level2.txt", "two");
    EXPECT_TRUE(data.copy("Level1.txt", "Level1 copy.txt"));
    EXPECT_EQ(data.readText("Level1 copy.txt"), "one");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(data.copy("Level1.txt", "Level2.txt"));
    EXPECT_EQ(data.readText("Level2.txt"), "two");
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // A missing source must fail before anything appears under the new name.
    EXPECT_FALSE(data.copy("missing.txt", "new.txt"));
    EXPECT_FALSE(data.exists("new.txt"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    // entries() reads the directory itself and would also show hidden temporary files. A space
    // sorts before a dot, so "Level1 copy.txt" comes first.
    EXPECT_EQ(entries(root.path()),
              (std::vector<std::string>{"Level1 copy.txt", "Level1.txt", "Level2.txt"}));
}

TEST_F(DataFolderTest, ListShowsFilesOnlySortedByName) {
    DataFolder data(log, root.path());
    data.writeText("b.txt", "");
    data.writeText("a.txt", "");
    data.writeText("Z.txt", "");
    std::filesystem::create_directory(root / "c_folder");
    // Written after the folder was opened, so clearing at start cannot have removed it and the
    // listing itself has to hide it.
    spit(root / ".b.txt.tmp-1-2", "left by a crash");
    std::filesystem::create_symlink(root / "c_folder", root / "d_link_to_folder");
    // Names are compared by character code, which puts the capital Z before a. The folder and the
    // link to a folder are left out along with the temporary file.
    EXPECT_EQ(data.listFiles(), (std::vector<std::string>{"Z.txt", "a.txt", "b.txt"}));
    EXPECT_FALSE(data.exists("c_folder"));
    EXPECT_FALSE(data.remove("c_folder"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "c_folder"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // The data folder lies one level down, so "../outside.txt" leads to a file that really exists
    // and could be read if the name were let through.
    auto inside = root / "data";
    DataFolder data(log, inside);
    spit(root / "outside.txt", "secret");
    for (const char* name : {"../outside.txt", "..", ".", "", "/tmp/evil.txt", "sub/level.txt",
                             "..\\outside.txt", "a/../../outside.txt"}) {
        // Cleared for each name, so that the count at the end of the round belongs to that name
        // alone.
        log.clear();
        EXPECT_FALSE(DataFolder::isValidName(name)) << name;
        EXPECT_FALSE(data.pathOf(name)) << name;
        EXPECT_FALSE(data.writeText(name, "overwritten")) << name;
        EXPECT_FALSE(data.readText(name)) << name;
        EXPECT_FALSE(data.exists(name)) << name;
        EXPECT_FALSE(data.remove(name)) << name;
        EXPECT_FALSE(data.copy("x.txt", name)) << name;
        EXPECT_FALSE(data.copy(name, "x.txt")) << name;
        // The static isValidName has no log to write to; the seven are pathOf, writeText,
        // readText, exists, remove and copy in both directions. So exists() does log for a bad
        // name, though not for a missing file.
        EXPECT_EQ(log.count(LogLevel::Error), 7u) << name;  // one for each refused call
    }
    // The explicit length of 3 keeps the NUL inside the view. Without it the view would end there
    // and hold the valid name "a".
    EXPECT_FALSE(DataFolder::isValidName(std::string_view("a\0b", 3)));
    // Named like our temporary files (cleared at start, hidden from lists), or too long for a file system.
    EXPECT_FALSE(DataFolder::isValidName(".level.tmp-12-3"));
    EXPECT_FALSE(DataFolder::isValidName(std::string(256, 'x')));
    // The accepted side of the limits: 255 characters still pass, ".tmp" without the numbers after
    // it is no temporary name, and leading dots are fine when more follows them.
    EXPECT_TRUE(DataFolder::isValidName(std::string(255, 'x')));
    EXPECT_TRUE(DataFolder::isValidName(".level.tmp"));
    EXPECT_TRUE(DataFolder::isValidName("..hidden but inside"));
    EXPECT_EQ(slurp(root / "outside.txt"), "secret");
    EXPECT_TRUE(entries(inside).empty());
    EXPECT_EQ(entries(root.path()), (std::vector<std::string>{"data", "outside.txt"}));
}

TEST_F(DataFolderTest, StartingClearsTheTemporaryFilesOfInterruptedSaves) {
    std::filesystem::create_directories(root / "data");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".a.tmp-1-2", ".b.tmp-3-4", "c"}) {
        spit(root / "data" / name, "x");
        // Dated back after the write, since writing stamps the file with the present time.
        std::filesystem::last_write_time(root / "data" / name, old);
    }
    DataFolder data(log, root / "data");
    EXPECT_EQ(entries(root / "data"), std::vector<std::string>{"c"});
    EXPECT_TRUE(log.contains("data folder: removed 2 temporary files left by interrupted saves"));
    // A temporary name that added a dot and a tail to all 255 characters would pass the usual
    // 255-byte limit, so saving has to cope with the longest valid name.
    EXPECT_TRUE(data.writeText(std::string(255, 'L'), "a level with the longest name"));
    EXPECT_EQ(data.listFiles(), (std::vector<std::string>{std::string(255, 'L'), "c"}));
}

TEST_F(DataFolderTest, DefaultFolderFollowsXdgDataHome) {
    // HOME points into the test folder, so the fallback path cannot touch the real home of whoever
    // runs the tests.
    ScopedEnv home("HOME", root.path().string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg-data").string());
        DataFolder data(log);
        EXPECT_EQ(data.path(), root / "xdg-data" / "rubble");
        EXPECT_TRUE(std::filesystem::is_directory(root / "xdg-data" / "rubble"));
    }
    auto fallback = root / ".local" / "share" / "rubble";
    // Unset, empty and relative values are treated alike: each gives the path below HOME.
    for (std::optional<std::string> ignored : {std::optional<std::string>(), std::optional<std::string>(""),
                                               std::optional<std::string>("relative/data")}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::defaultPath(), fallback) << ignored.value_or("(unset)");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "");
    // The loop compared paths; this opens a folder at the fallback and expects it to be created
    // with its parents.
    DataFolder data(log);
    EXPECT_EQ(data.path(), fallback);
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeFailsEveryOperation) {
    spit(root / "file.txt", "in the way");
    // A path below a regular file cannot be created, whatever the user's rights. The constructor
    // reports that in the log and the object stays usable.
    DataFolder data(log, root / "file.txt" / "data");
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_FALSE(data.writeText("Level1.txt", "x"));
    EXPECT_FALSE(data.readText("Level1.txt"));
    EXPECT_TRUE(data.listFiles().empty());
    EXPECT_FALSE(data.exists("Level1.txt"));
    // A lower bound: the constructor's error is one of the four, and the calls after it must add
    // at least three.
    EXPECT_GE(log.count(LogLevel::Error), 4u);
}

}  // namespace
}  // namespace rubble
