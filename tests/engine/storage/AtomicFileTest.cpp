/*
 * Exercises the atomic file write against a real temporary folder, with old content in place,
 * planted step failures and a real size limit. Most tests follow one path: put a file there, write
 * over it, then compare both its content and the folder's full listing, which also reveals a
 * leftover temporary. Up to the rename a failure must leave the old content; after it the new
 * content is already visible. The rest covers whole-file reading, and the naming pattern by which
 * temporaries of dead processes are found and removed.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

using testing_support::entries;
using testing_support::slurp;
using testing_support::spit;
using testing_support::TempFolder;

class AtomicFile : public ::testing::Test {
  protected:
    // The planted failure is set through a free function and outlives the test body, so it is
    // cleared here, even when an ASSERT leaves a test early; otherwise the next test would inherit
    // it.
    void TearDown() override { failAtomicWriteStepForTesting(AtomicWriteStep::None); }
    TempFolder folder;
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
    auto file = folder / "level.txt";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "first", &error)) << error;
    EXPECT_EQ(slurp(file), "first");
    ASSERT_TRUE(writeFileAtomically(file, "second, longer", &error)) << error;
    EXPECT_EQ(slurp(file), "second, longer");
    // Empty content is a valid write: the file must stay, with zero bytes, rather than vanish.
    ASSERT_TRUE(writeFileAtomically(file, "", &error)) << error;
    EXPECT_EQ(slurp(file), "");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"level.txt"});
}

TEST_F(AtomicFile, AFailedWriteOnTheDiskKeepsTheOldFile) {
    // A real failing write(2), also for root: a file size limit below the new content makes write fail
    // with EFBIG, as a full disk fails with ENOSPC.
    auto file = folder / "level.txt";
    spit(file, "the old level");
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Only when it is
    // ignored does write return EFBIG.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again. With 5000 bytes to write, the first 1000 may still succeed, so the failure can
    // come after a partial write.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // a failing check is not reported under the limit.
    bool ok = writeFileAtomically(file, std::string(5000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(slurp(file), "the old level");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"level.txt"});  // temporary removed
}

TEST_F(AtomicFile, EveryFailingStepBeforeTheRenameKeepsTheOldFile) {
    auto file = folder / "prefs.json";
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::FileSync,
                                 AtomicWriteStep::Rename}) {
        spit(file, "old");
        // Armed anew for each step. The planted ENOSPC must come back as its system text in the
        // error, which shows that the cause survives the clean-up of the temporary.
        failAtomicWriteStepForTesting(step, ENOSPC);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(file, "new", &error)) << int(step);
        EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
        EXPECT_EQ(slurp(file), "old") << int(step);
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"prefs.json"}) << int(step);
    }
}

TEST_F(AtomicFile, AFailingFolderSyncIsReportedAfterTheRename) {
    auto file = folder / "prefs.json";
    spit(file, "old");
    failAtomicWriteStepForTesting(AtomicWriteStep::FolderSync);
    std::string error;
    // False does not always mean that the old file is still there: here the rename has happened
    // and only its durability is unconfirmed.
    EXPECT_FALSE(writeFileAtomically(file, "new", &error));
    EXPECT_NE(error.find("cannot flush folder"), std::string::npos) << error;
    EXPECT_EQ(slurp(file), "new");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFile, AMissingFolderOrAFileInTheWayFails) {
    std::string error;
    EXPECT_FALSE(writeFileAtomically(folder / "missing" / "a.txt", "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    spit(folder / "file.txt", "a file, not a folder");
    // A regular file stands where a folder is needed, so nothing can be created below it, and that
    // file must stay untouched.
    EXPECT_FALSE(writeFileAtomically(folder / "file.txt" / "a.txt", "x", &error));
    EXPECT_EQ(slurp(folder / "file.txt"), "a file, not a folder");
}

TEST_F(AtomicFile, CanRefuseToReplaceAnExistingFile) {
    auto file = folder / "copy.txt";
    spit(file, "keep me");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(file, "new", &error, IfExists::Fail));
    EXPECT_EQ(slurp(file), "keep me");
    // The refusal must not leave a temporary behind either.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"copy.txt"});
    EXPECT_TRUE(writeFileAtomically(folder / "other.txt", "new", &error, IfExists::Fail)) << error;
    EXPECT_EQ(slurp(folder / "other.txt"), "new");
}

TEST_F(AtomicFile, ReadsWholeFilesAndSaysWhyNot) {
    // The length 9 is 4 + 1 + 4 and has to be given, because a string built from the bare literal
    // would stop at the zero byte.
    spit(folder / "a.txt", std::string("with\0zero", 9));
    EXPECT_EQ(readWholeFile(folder / "a.txt"), std::string("with\0zero", 9));
    int err = 0;
    std::string error;
    EXPECT_FALSE(readWholeFile(folder / "none.txt", &error, &err));
    EXPECT_EQ(err, ENOENT);
    // A folder exists, so the error must be EISDIR and not the ENOENT of a missing file.
    EXPECT_FALSE(readWholeFile(folder.path(), &error, &err));
    EXPECT_EQ(err, EISDIR);
}

// A name at the file system's limit still gets a temporary name that fits.
TEST_F(AtomicFile, ANameOfTheLongestLengthIsWritten) {
    // A temporary adds a dot and a suffix of at least 8 characters such as ".tmp-7-1". A name of
    // 240 grows to 249 and fits, while 255 would grow to 264, past the usual limit of 255, so the
    // name part has to be cut.
    for (std::size_t length : {240u, 245u, 255u}) {
        const std::string name(length, 'n');
        std::string error;
        EXPECT_TRUE(writeFileAtomically(folder / name, "long", &error)) << length << ": " << error;
        EXPECT_EQ(slurp(folder / name), "long");
        EXPECT_TRUE(writeFileAtomically(folder / name, "again", &error)) << length << ": " << error;
        std::filesystem::remove(folder / name);
    }
    EXPECT_TRUE(entries(folder.path()).empty());
}

// Only our own pattern, only for the file asked about, and only what is older than this process.
TEST_F(AtomicFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    // 255 - 8 - 1 gives 246 letters, so the dot, the name and ".tmp-7-1" fill exactly 255
    // characters, as a cut temporary name does.
    const std::string longName(255 - std::string(".tmp-7-1").size() - 1, 'p');
    for (const char* name :
         {".prefs.json.tmp-7-1", ".level.tmp-8-2", "level.tmp-8-2", ".level.tmp-x-2", "level"}) {
        spit(folder / name, "x");
        std::filesystem::last_write_time(folder / name, old);
    }
    spit(folder / ("." + longName + ".tmp-7-1"), "cut long name");
    std::filesystem::last_write_time(folder / ("." + longName + ".tmp-7-1"), old);
    // Two writes of this (running) process: one going on now, and one of a crash long ago whose process
    // id has come round again.
    const std::string self = std::to_string(::getpid());
    spit(folder / (".prefs.json.tmp-" + self + "-3"), "a write that is going on now");
    spit(folder / (".prefs.json.tmp-" + self + "-4"), "left by a crash long ago");
    std::filesystem::last_write_time(folder / (".prefs.json.tmp-" + self + "-4"), old);

    // Two go: the one of process 7 and the old one bearing our own process id. The fresh "-3" file
    // has the same id, so its age alone saves it.
    EXPECT_EQ(removeStaleTemporaries(folder.path(), "prefs.json"), 2u);
    // The full name has 249 characters, but its temporary holds only the first 246; the match has
    // to allow for that cut.
    EXPECT_EQ(removeStaleTemporaries(folder.path(), longName + "xyz"), 1u);
    // Without a file name every temporary in the folder qualifies, and only ".level.tmp-8-2" is
    // left. "level.tmp-8-2" lacks the leading dot and ".level.tmp-x-2" has no numeric process id,
    // so both stay.
    EXPECT_EQ(removeStaleTemporaries(folder.path()), 1u);
    EXPECT_EQ(entries(folder.path()),
              (std::vector<std::string>{".level.tmp-x-2", ".prefs.json.tmp-" + self + "-3", "level",
                                        "level.tmp-8-2"}));
}

// All parts are required: the leading dot, ".tmp-", and digits on both sides of the last dash.
TEST(AtomicFileNames, RecognisesItsTemporaryFiles) {
    EXPECT_TRUE(isAtomicTemporaryName(".level.txt.tmp-123-4"));
    EXPECT_FALSE(isAtomicTemporaryName("level.txt.tmp-123-4"));
    EXPECT_FALSE(isAtomicTemporaryName(".level.txt"));
    EXPECT_FALSE(isAtomicTemporaryName(".level.txt.tmp-12x-4"));
    EXPECT_FALSE(isAtomicTemporaryName(".level.txt.tmp-123-"));
}

}  // namespace
}  // namespace rubble
