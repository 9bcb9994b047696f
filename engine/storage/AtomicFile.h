#pragma once
// Writing a whole file so that a crash, a full disk or a failed write never leaves it half written: the
// content goes to a temporary file in the same folder, is flushed to the disk, and only then renamed over the
// target. Used by the preference store and the level saver. Its file calls go through the FileLayer, where
// the crash tests (tests/support/CrashSimulator.h) record them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

enum class IfExists {
    Replace,  // the target, if any, is replaced in one step
    Fail,     // an existing target is left alone and the write fails
};

// Writes `content` to `path`: temporary file next to it, write, fsync, rename over, fsync of the folder.
// The folder must exist. On failure the old file (if any) is unchanged, the temporary file is removed, false
// is returned and `error` (when given) says what went wrong. Never throws. One exception to "unchanged": if
// only the final fsync of the folder fails, the new content is already in place (the rename happened) but may
// not survive a power loss; false is still returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr, IfExists ifExists = IfExists::Replace);

// Reads a whole file. On failure returns nothing and sets `error` (and `errorNumber`, the errno, when given).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         int* errorNumber = nullptr);

// True for the names of temporary files that writeFileAtomically creates (".NAME.tmp-..."); a crash in the
// middle of a write can leave one behind, and folder listings skip them.
bool isAtomicTemporaryName(std::string_view fileName);

// Removes the temporary files that interrupted writes of this program left in `folder`: only names of the
// pattern above (and, when `ofFile` is given, only those of writes to that file name), and only files whose
// writer (the process id in the name) is gone or that were last changed before this process started, so
// that a write in progress elsewhere is never touched. Returns how many were removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view ofFile = {});

// The longest file name the file systems we run on take (bytes).
inline constexpr std::size_t kMaxFileNameBytes = 255;
// A file system that also keeps its files elsewhere (the browser build's IndexedDB) is told after each
// completed write and each removal of a stored file, so that the change is kept at once. Natively nothing is
// set.
void setStoredFilesChangedHook(std::function<void()> hook);
void storedFilesChanged();

// Test hook: makes the given step of the next writes fail as if the system call had failed with
// `errorNumber`.
enum class AtomicWriteStep { None, Create, Write, FileSync, Rename, FolderSync };
void failAtomicWriteStepForTesting(AtomicWriteStep step, int errorNumber = 5 /* EIO */);

// Test hook: plants a fault of ordering in the next writes, so that the crash tests can show they catch it.
// Each call still succeeds; only what a power cut would leave differs.
enum class AtomicWriteFault {
    None,
    NoFileSync,         // the temporary file is not synced before the rename
    NoFolderSync,       // the folder is not synced after the rename
    RenameBeforeWrite,  // the temporary file is renamed over the target before its bytes are written
};
void plantAtomicWriteFaultForTesting(AtomicWriteFault fault);

}  // namespace rubble
