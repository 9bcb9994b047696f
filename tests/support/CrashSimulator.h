#pragma once
// Power cuts in the middle of a save, simulated over a record of its file calls.
//
// A CrashSimulator puts a recording file layer under the saves (engine/storage/FileLayer.h) for its
// lifetime: each call still reaches the disk, and is also written down. check() then replays the record
// and, after every step, lists every state a file system may leave on its disk if the power went at that
// moment, and rebuilds the watched files of each:
// - bytes written and not yet synced (fsync of their file) may be lost or kept, each block on its own
//   (blocks of kBlockBytes: a disk writes a block whole or not at all, so partial writes are block sets);
// - creations, renames and removals in a folder not yet synced (fsync of the folder) may be undone, the
//   later ones first: a journal keeps them in the order they were made, so any prefix of them survives.
// Only the blocks of files that a watched name points to in that state are varied: the others cannot change
// what a watched file holds. With more than kMaxVariedBlocks such blocks (2^12 states at one point), the
// states tried are all kept, none kept, each one alone lost, each one alone kept and each prefix in the
// order written; every save the tests check stays under the bound and is tried exhaustively.
// The rule checked in each state: every watched file is exactly what it was before the save or exactly
// what the save left (absent counts as a content), the reader of the file reports no damage in it, and the
// folder holds no name but those before, after, or of a temporary file. Once the save has returned success
// (the last crash point), every watched file must be the new one: a save that said so is on the disk.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"

namespace rubble::testing_support {

// One file call that succeeded, as the layer saw it.
struct FileStep {
    enum class Kind { OpenFile, OpenFolder, Write, Sync, Close, Rename, Unlink };
    Kind kind;
    int fd = -1;
    std::filesystem::path path;  // opened, renamed from or removed
    std::filesystem::path to;    // renamed to
    int flags = 0;               // of an open
    std::string bytes;           // what a write handed to the system (the part it took)

    std::string describe() const {
        switch (kind) {
            case Kind::OpenFile:
                return "open " + path.filename().string();
            case Kind::OpenFolder:
                return "open folder " + path.string();
            case Kind::Write:
                return "write of " + std::to_string(bytes.size()) + " bytes";
            case Kind::Sync:
                return "fsync";
            case Kind::Close:
                return "close";
            case Kind::Rename:
                return "rename " + path.filename().string() + " to " + to.filename().string();
            case Kind::Unlink:
                return "unlink " + path.filename().string();
        }
        return "?";
    }
};

// Calls the system and writes down each call that succeeded.
class RecordingFileLayer final : public FileLayer {
  public:
    int openFile(const char* path, int flags, mode_t mode) override {
        const int fd = real().openFile(path, flags, mode);
        if (fd >= 0) add({FileStep::Kind::OpenFile, fd, path, {}, flags, {}});
        return fd;
    }
    int openFolder(const char* path) override {
        const int fd = real().openFolder(path);
        if (fd >= 0) add({FileStep::Kind::OpenFolder, fd, path, {}, 0, {}});
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        const ssize_t n = real().write(fd, data, size);
        if (n > 0)
            add({FileStep::Kind::Write, fd, {}, {}, 0, std::string(static_cast<const char*>(data), n)});
        return n;
    }
    int sync(int fd) override { return after(real().sync(fd), {FileStep::Kind::Sync, fd, {}, {}, 0, {}}); }
    int close(int fd) override { return after(real().close(fd), {FileStep::Kind::Close, fd, {}, {}, 0, {}}); }
    int rename(const char* from, const char* to) override {
        return after(real().rename(from, to), {FileStep::Kind::Rename, -1, from, to, 0, {}});
    }
    int renameNoReplace(const char* from, const char* to) override {
        return after(real().renameNoReplace(from, to), {FileStep::Kind::Rename, -1, from, to, 0, {}});
    }
    int unlink(const char* path) override {
        return after(real().unlink(path), {FileStep::Kind::Unlink, -1, path, {}, 0, {}});
    }

    std::vector<FileStep> steps() const {
        std::lock_guard lock(mutex_);
        return steps_;
    }

  private:
    static FileLayer& real() { return systemFileLayer(); }
    void add(FileStep step) {
        std::lock_guard lock(mutex_);
        steps_.push_back(std::move(step));
    }
    int after(int rc, FileStep step) {
        if (rc == 0) {
            const int err = errno;
            add(std::move(step));
            errno = err;
        }
        return rc;
    }

    mutable std::mutex mutex_;
    std::vector<FileStep> steps_;
};

class CrashSimulator {
  public:
    static constexpr std::size_t kBlockBytes = 4096;
    static constexpr std::size_t kMaxVariedBlocks = 12;

    // The damage the reader of a file finds in this content (nothing: empty); absent is a content too.
    using Reader = std::function<std::string(const std::filesystem::path& file,
                                             const std::optional<std::string>& content)>;

    struct Report {
        std::size_t steps = 0;        // recorded file calls
        std::size_t crashPoints = 0;  // one after each step
        std::size_t states = 0;       // disk states rebuilt and checked, over all crash points
        std::size_t faultyStates = 0;
        std::size_t sampledChoices = 0;   // folder states whose blocks were sampled, not tried exhaustively
        std::vector<std::string> faults;  // the first few, described
    };

    // Takes the folders of the watched files, as they are now, as synced to the disk, and starts recording
    // the saves that follow.
    explicit CrashSimulator(std::vector<std::filesystem::path> watched) {
        for (auto& file : watched) {
            file = file.lexically_normal();
            watched_.push_back(file);
            folders_.insert(file.parent_path());
        }
        for (const auto& folder : folders_) before_[folder] = listFolder(folder);
        useFileLayer(&recorder_);
    }
    ~CrashSimulator() { stop(); }
    CrashSimulator(const CrashSimulator&) = delete;
    CrashSimulator& operator=(const CrashSimulator&) = delete;

    // Ends the recording (check() does it too).
    void stop() {
        if (recording_) useFileLayer(nullptr);
        recording_ = false;
    }

    // Replays the record of what happened since construction. `saved`: the save reported success, so the
    // last crash point must show every watched file as it is now.
    Report check(const Reader& reader, bool saved = true) {
        stop();
        Report report;
        steps_ = recorder_.steps();
        report.steps = steps_.size();
        for (const auto& folder : folders_) after_[folder] = listFolder(folder);
        reader_ = &reader;
        for (std::size_t point = 1; point <= steps_.size(); ++point) {
            ++report.crashPoints;
            checkPoint(point, saved && point == steps_.size(), report);
        }
        reader_ = nullptr;
        return report;
    }

  private:
    using Entries = std::map<std::string, int>;  // name in the folder -> file (inode)
    struct Fragment {
        std::size_t offset;
        std::string bytes;  // at most one block, never across a block boundary
    };
    struct Inode {
        std::string synced;
        std::vector<Fragment> pending;  // in the order written
    };
    struct FolderOp {
        enum class Kind { Create, Rename, Remove } kind;
        std::string name, to;
        int inode = -1;
    };
    struct Folder {
        Entries synced;
        std::vector<FolderOp> pending;
        Entries current;  // synced with every pending operation made
    };
    struct Open {
        bool isFolder = false;
        std::filesystem::path path;
        int inode = -1;
        std::size_t offset = 0;
    };
    struct Disk {
        std::map<std::filesystem::path, Folder> folders;
        std::vector<Inode> inodes;
    };

    static std::map<std::string, std::string> listFolder(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
        }
        return files;
    }

    static void apply(Entries& entries, const FolderOp& op) {
        switch (op.kind) {
            case FolderOp::Kind::Create:
                entries[op.name] = op.inode;
                break;
            case FolderOp::Kind::Rename: {
                auto it = entries.find(op.name);
                if (it == entries.end()) break;
                const int inode = it->second;
                entries.erase(it);
                entries[op.to] = inode;
                break;
            }
            case FolderOp::Kind::Remove:
                entries.erase(op.name);
                break;
        }
    }

    // The disk after the first `count` steps, with what is not yet synced kept apart.
    Disk replay(std::size_t count, std::vector<std::string>& unsupported) const {
        Disk disk;
        for (const auto& [folder, files] : before_) {
            Folder& f = disk.folders[folder];
            for (const auto& [name, content] : files) {
                disk.inodes.push_back({content, {}});
                f.synced[name] = int(disk.inodes.size()) - 1;
            }
            f.current = f.synced;
        }
        std::map<int, Open> open;
        auto folderOf = [&](const std::filesystem::path& path) -> Folder* {
            auto it = disk.folders.find(path.lexically_normal().parent_path());
            if (it == disk.folders.end()) return nullptr;
            return &it->second;
        };
        auto addOp = [](Folder& f, FolderOp op) {
            apply(f.current, op);
            f.pending.push_back(std::move(op));
        };
        for (std::size_t i = 0; i < count; ++i) {
            const FileStep& s = steps_[i];
            const std::string name = s.path.filename().string();
            switch (s.kind) {
                case FileStep::Kind::OpenFile: {
                    Folder* f = folderOf(s.path);
                    if (!f) {
                        open[s.fd] = {};  // a file outside the watched folders
                        break;
                    }
                    if (s.flags & (O_TRUNC | O_APPEND))
                        unsupported.push_back("an open with O_TRUNC or O_APPEND: " + s.describe());
                    auto it = f->current.find(name);
                    int inode;
                    if (it == f->current.end()) {
                        disk.inodes.push_back({});
                        inode = int(disk.inodes.size()) - 1;
                        addOp(*f, {FolderOp::Kind::Create, name, {}, inode});
                    } else {
                        inode = it->second;
                    }
                    open[s.fd] = {false, s.path, inode, 0};
                    break;
                }
                case FileStep::Kind::OpenFolder:
                    open[s.fd] = {true, s.path.lexically_normal(), -1, 0};
                    break;
                case FileStep::Kind::Write: {
                    Open& o = open[s.fd];
                    if (o.inode < 0) break;
                    Inode& inode = disk.inodes[std::size_t(o.inode)];
                    for (std::size_t at = 0; at < s.bytes.size();) {
                        const std::size_t offset = o.offset + at;
                        const std::size_t room = kBlockBytes - offset % kBlockBytes;
                        const std::size_t n = std::min(room, s.bytes.size() - at);
                        inode.pending.push_back({offset, s.bytes.substr(at, n)});
                        at += n;
                    }
                    o.offset += s.bytes.size();
                    break;
                }
                case FileStep::Kind::Sync: {
                    const Open& o = open[s.fd];
                    if (o.isFolder) {
                        auto it = disk.folders.find(o.path);
                        if (it == disk.folders.end()) break;
                        for (const FolderOp& op : it->second.pending) apply(it->second.synced, op);
                        it->second.pending.clear();
                    } else if (o.inode >= 0) {
                        Inode& inode = disk.inodes[std::size_t(o.inode)];
                        inode.synced = contentOf(inode, std::vector<bool>(inode.pending.size(), true));
                        inode.pending.clear();
                    }
                    break;
                }
                case FileStep::Kind::Close:
                    open.erase(s.fd);
                    break;
                case FileStep::Kind::Rename: {
                    Folder* f = folderOf(s.path);
                    Folder* g = folderOf(s.to);
                    if (!f && !g) break;
                    if (f != g) {
                        unsupported.push_back("a rename between folders: " + s.describe());
                        break;
                    }
                    addOp(*f, {FolderOp::Kind::Rename, name, s.to.filename().string(), -1});
                    break;
                }
                case FileStep::Kind::Unlink:
                    if (Folder* f = folderOf(s.path)) addOp(*f, {FolderOp::Kind::Remove, name, {}, -1});
                    break;
            }
        }
        return disk;
    }

    // The bytes of a file with the pending fragments marked in `kept` on the disk.
    static std::string contentOf(const Inode& inode, const std::vector<bool>& kept) {
        std::string bytes = inode.synced;
        for (std::size_t i = 0; i < inode.pending.size(); ++i) {
            if (!kept[i]) continue;
            const Fragment& f = inode.pending[i];
            if (bytes.size() < f.offset + f.bytes.size()) bytes.resize(f.offset + f.bytes.size(), '\0');
            bytes.replace(f.offset, f.bytes.size(), f.bytes);
        }
        return bytes;
    }

    // The choices of kept fragments to try among `count`, each a vector of flags.
    static std::vector<std::vector<bool>> keptChoices(std::size_t count) {
        std::vector<std::vector<bool>> choices;
        if (count <= kMaxVariedBlocks) {
            for (std::size_t mask = 0; mask < (std::size_t(1) << count); ++mask) {
                std::vector<bool> kept(count);
                for (std::size_t i = 0; i < count; ++i) kept[i] = (mask >> i) & 1;
                choices.push_back(std::move(kept));
            }
            return choices;
        }
        choices.push_back(std::vector<bool>(count, true));
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<bool> lost(count, true), kept(count, false), prefix(count, false);
            lost[i] = false;
            kept[i] = true;
            std::fill(prefix.begin(), prefix.begin() + std::ptrdiff_t(i), true);
            choices.push_back(std::move(lost));
            choices.push_back(std::move(kept));
            choices.push_back(std::move(prefix));  // i = 0: none kept
        }
        return choices;
    }

    void checkPoint(std::size_t point, bool mustBeNew, Report& report) {
        std::vector<std::string> unsupported;
        const Disk disk = replay(point, unsupported);
        for (const auto& what : unsupported) {
            fault(report, "the simulator cannot model " + what);
            ++report.faultyStates;
        }

        // Every prefix of each folder's pending operations, across the folders.
        std::vector<const Folder*> folders;
        std::vector<std::filesystem::path> folderPaths;
        for (const auto& [path, folder] : disk.folders) {
            folders.push_back(&folder);
            folderPaths.push_back(path);
        }
        std::vector<std::size_t> prefix(folders.size(), 0);
        for (;;) {
            std::map<std::filesystem::path, Entries> entries;
            for (std::size_t i = 0; i < folders.size(); ++i) {
                Entries e = folders[i]->synced;
                for (std::size_t k = 0; k < prefix[i]; ++k) apply(e, folders[i]->pending[k]);
                entries[folderPaths[i]] = std::move(e);
            }
            checkEntries(point, disk, entries, mustBeNew, report);
            std::size_t i = 0;
            while (i < folders.size() && prefix[i] == folders[i]->pending.size()) prefix[i++] = 0;
            if (i == folders.size()) break;
            ++prefix[i];
        }
    }

    // All the states of file contents under one choice of folder entries.
    void checkEntries(std::size_t point, const Disk& disk,
                      const std::map<std::filesystem::path, Entries>& entries, bool mustBeNew,
                      Report& report) {
        // The files that watched names point to, and their pending fragments.
        std::vector<int> inodes;
        for (const auto& file : watched_) {
            const Entries& e = entries.at(file.parent_path());
            auto it = e.find(file.filename().string());
            if (it != e.end() && std::find(inodes.begin(), inodes.end(), it->second) == inodes.end())
                inodes.push_back(it->second);
        }
        std::size_t count = 0;
        for (int inode : inodes) count += disk.inodes[std::size_t(inode)].pending.size();

        if (count > kMaxVariedBlocks) ++report.sampledChoices;
        const std::string undone = describeUndone(disk, entries);
        for (const std::vector<bool>& kept : keptChoices(count)) {
            ++report.states;
            std::map<int, std::string> contents;
            std::size_t at = 0;
            for (int inode : inodes) {
                const Inode& i = disk.inodes[std::size_t(inode)];
                contents[inode] =
                    contentOf(i, std::vector<bool>(kept.begin() + std::ptrdiff_t(at),
                                                   kept.begin() + std::ptrdiff_t(at + i.pending.size())));
                at += i.pending.size();
            }
            std::string problem = judge(entries, contents, mustBeNew);
            if (!problem.empty()) {
                std::size_t lost = std::size_t(std::count(kept.begin(), kept.end(), false));
                fault(report, "power cut after step " + std::to_string(point) + " (" +
                                  steps_[point - 1].describe() + "), " + undone + std::to_string(lost) +
                                  " of " + std::to_string(count) + " unsynced blocks lost: " + problem);
                ++report.faultyStates;
            }
        }
    }

    std::string judge(const std::map<std::filesystem::path, Entries>& entries,
                      const std::map<int, std::string>& contents, bool mustBeNew) {
        for (const auto& file : watched_) {
            const auto& before = before_.at(file.parent_path());
            const auto& after = after_.at(file.parent_path());
            const std::string name = file.filename().string();
            std::optional<std::string> now, old, saved;
            const Entries& e = entries.at(file.parent_path());
            if (auto it = e.find(name); it != e.end()) now = contents.at(it->second);
            if (auto it = before.find(name); it != before.end()) old = it->second;
            if (auto it = after.find(name); it != after.end()) saved = it->second;
            const auto show = [](const std::optional<std::string>& c) {
                return c ? std::to_string(c->size()) + " bytes" : std::string("absent");
            };
            if (mustBeNew && now != saved)
                return name + " is " + show(now) + " after the save returned, not the " + show(saved) +
                       " it saved";
            if (now != old && now != saved)
                return name + " is " + show(now) + ", neither the old " + show(old) + " nor the new " +
                       show(saved);
            const std::string damage = read(file, now);
            if (!damage.empty()) return "the reader of " + name + " reports: " + damage;
        }
        for (const auto& [folder, e] : entries)
            for (const auto& [name, inode] : e)
                if (!before_.at(folder).count(name) && !after_.at(folder).count(name) &&
                    !isAtomicTemporaryName(name))
                    return "a file " + name + " that the folder never held";
        return {};
    }

    std::string read(const std::filesystem::path& file, const std::optional<std::string>& content) {
        const std::string key = file.string() + (content ? "\n=" + *content : "\n-");
        auto it = readings_.find(key);
        if (it == readings_.end()) it = readings_.emplace(key, (*reader_)(file, content)).first;
        return it->second;
    }

    static std::string describeUndone(const Disk& disk,
                                      const std::map<std::filesystem::path, Entries>& entries) {
        std::size_t undone = 0;
        for (const auto& [path, folder] : disk.folders) {
            Entries e = folder.synced;
            std::size_t k = 0;
            while (e != entries.at(path) && k < folder.pending.size()) apply(e, folder.pending[k++]);
            undone += folder.pending.size() - k;
        }
        return undone ? std::to_string(undone) + " unsynced folder changes undone, " : std::string();
    }

    static void fault(Report& report, std::string text) {
        if (report.faults.size() < 5) report.faults.push_back(std::move(text));
    }

    std::vector<std::filesystem::path> watched_;
    std::set<std::filesystem::path> folders_;
    std::map<std::filesystem::path, std::map<std::string, std::string>> before_, after_;
    RecordingFileLayer recorder_;
    bool recording_ = true;
    std::vector<FileStep> steps_;
    const Reader* reader_ = nullptr;
    std::map<std::string, std::string> readings_;
};

// Prints the report's figures under the test and fails it with the first faults.
inline void expectCrashSafe(const CrashSimulator::Report& report, const std::string& what) {
    std::printf("%s: %zu file calls, %zu crash points, %zu disk states checked\n", what.c_str(), report.steps,
                report.crashPoints, report.states);
    EXPECT_GT(report.steps, 0u) << what << ": nothing was recorded";
    EXPECT_EQ(report.sampledChoices, 0u) << what << ": more unsynced blocks than can be tried exhaustively";
    EXPECT_EQ(report.faultyStates, 0u) << what << ": " << [&] {
        std::string all;
        for (const auto& f : report.faults) all += "\n  " + f;
        return all;
    }();
}

}  // namespace rubble::testing_support
