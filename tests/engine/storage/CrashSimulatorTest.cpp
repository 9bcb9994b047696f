// The atomic write under simulated power cuts: the real one keeps every file old or new at every crash
// point, and a save that returned is on the disk; each of three faults planted in it is caught. The saves
// of the game's own files are checked in tests/game/CrashConsistencyTest.cpp.
#include "tests/support/CrashSimulator.h"

#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

using testing_support::CrashSimulator;
using testing_support::expectCrashSafe;
using testing_support::spit;
using testing_support::TempFolder;

// Text of `blocks` disk blocks and a bit, different for each version.
std::string textOf(char version, std::size_t blocks) {
    std::string text(blocks * CrashSimulator::kBlockBytes + 100, version);
    for (std::size_t i = 99; i < text.size(); i += 100) text[i] = '\n';
    return text;
}

const CrashSimulator::Reader kNoReader = [](const auto&, const auto&) { return std::string(); };

class AtomicWriteUnderPowerCuts : public ::testing::Test {
  protected:
    void TearDown() override {
        plantAtomicWriteFaultForTesting(AtomicWriteFault::None);
        failAtomicWriteStepForTesting(AtomicWriteStep::None);
    }
    // Writes `content` over the old file (if any) under the simulator.
    CrashSimulator::Report save(std::optional<std::string> old, const std::string& content,
                                IfExists ifExists = IfExists::Replace) {
        if (old) spit(folder / "level.txt", *old);
        spit(folder / "other.txt", "a neighbour that no save touches");
        CrashSimulator simulator({folder / "level.txt"});
        std::string error;
        const bool saved = writeFileAtomically(folder / "level.txt", content, &error, ifExists);
        return simulator.check(kNoReader, saved);
    }
    TempFolder folder;
};

TEST_F(AtomicWriteUnderPowerCuts, EveryFileIsOldOrNewAndASaveThatReturnedIsKept) {
    struct Case {
        const char* what;
        std::optional<std::string> old;
        std::string content;
        IfExists ifExists;
    } cases[] = {
        {"a new file", std::nullopt, textOf('n', 2), IfExists::Replace},
        {"a replaced file of three blocks", textOf('o', 1), textOf('n', 3), IfExists::Replace},
        {"a shorter replacement", textOf('o', 3), "short", IfExists::Replace},
        {"an empty replacement", textOf('o', 1), "", IfExists::Replace},
        {"a copy to a new name", std::nullopt, textOf('c', 1), IfExists::Fail},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder / "level.txt");
        const auto report = save(c.old, c.content, c.ifExists);
        expectCrashSafe(report, c.what);
        // Open, write per block, fsync, close, rename, open folder, fsync, close.
        EXPECT_GE(report.crashPoints, 7u) << c.what;
    }
}

TEST_F(AtomicWriteUnderPowerCuts, AFailedSaveLeavesTheOldFileAtEveryPoint) {
    const std::pair<AtomicWriteStep, const char*> steps[] = {{AtomicWriteStep::Write, "write"},
                                                             {AtomicWriteStep::FileSync, "fsync"},
                                                             {AtomicWriteStep::Rename, "rename"}};
    for (const auto& [step, name] : steps) {
        failAtomicWriteStepForTesting(step);
        const auto report = save(textOf('o', 1), textOf('n', 2));
        failAtomicWriteStepForTesting(AtomicWriteStep::None);
        expectCrashSafe(report, std::string("a save whose ") + name + " fails");
    }
}

TEST_F(AtomicWriteUnderPowerCuts, CatchesEachPlantedFault) {
    struct Case {
        AtomicWriteFault fault;
        const char* what;
        const char* expected;  // in the first fault found
    } cases[] = {
        {AtomicWriteFault::NoFileSync, "no fsync of the file", "neither the old"},
        {AtomicWriteFault::NoFolderSync, "no fsync of the folder", "after the save returned"},
        {AtomicWriteFault::RenameBeforeWrite, "the rename before the write", "neither the old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plantAtomicWriteFaultForTesting(c.fault);
        const auto report = save(textOf('o', 1), textOf('n', 2));
        plantAtomicWriteFaultForTesting(AtomicWriteFault::None);
        // The save itself reported success and left the new file: only the simulator sees the fault.
        EXPECT_EQ(testing_support::slurp(folder / "level.txt"), textOf('n', 2));
        std::printf("%s: %zu crash points, %zu disk states checked, %zu faulty\n", c.what, report.crashPoints,
                    report.states, report.faultyStates);
        EXPECT_GT(report.faultyStates, 0u);
        ASSERT_FALSE(report.faults.empty());
        EXPECT_NE(report.faults[0].find(c.expected), std::string::npos) << report.faults[0];
    }
}

TEST_F(AtomicWriteUnderPowerCuts, AFileOfMoreBlocksThanAreTriedExhaustivelyIsStillCaught) {
    plantAtomicWriteFaultForTesting(AtomicWriteFault::NoFileSync);
    const auto report = save(textOf('o', 1), textOf('n', CrashSimulator::kMaxVariedBlocks + 2));
    plantAtomicWriteFaultForTesting(AtomicWriteFault::None);
    EXPECT_GT(report.sampledChoices, 0u);
    EXPECT_GT(report.faultyStates, 0u);
}

TEST_F(AtomicWriteUnderPowerCuts, TheReaderJudgesEveryContentThatAppears) {
    spit(folder / "level.txt", "old");
    CrashSimulator simulator({folder / "level.txt"});
    ASSERT_TRUE(writeFileAtomically(folder / "level.txt", "new"));
    std::set<std::string> seen;
    const auto report = simulator.check([&](const auto&, const std::optional<std::string>& content) {
        seen.insert(content.value_or("(absent)"));
        return content == "new" ? std::string("the new text is damaged") : std::string();
    });
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
    EXPECT_GT(report.faultyStates, 0u);
}

}  // namespace
}  // namespace rubble
