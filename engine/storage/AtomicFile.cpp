#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/storage/FileLayer.h"

namespace rubble {

namespace {

std::atomic<AtomicWriteStep> gFailStep{AtomicWriteStep::None};
std::atomic<int> gFailErrno{EIO};
std::atomic<AtomicWriteFault> gFault{AtomicWriteFault::None};
std::atomic<unsigned> gTempCounter{0};
// When this process started (near enough: when its libraries were set up); older temporary files are stale.
const std::filesystem::file_time_type gProcessStart = std::filesystem::file_time_type::clock::now();
std::function<void()> gStoredFilesChanged;

// Returns true when the test hook says this step fails; sets errno like the real call would.
bool injectedFailure(AtomicWriteStep step) {
    if (gFailStep.load() != step) return false;
    errno = gFailErrno.load();
    return true;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

bool planted(AtomicWriteFault fault) {
    return gFault.load() == fault;
}

bool writeAll(FileLayer& files, int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        if (injectedFailure(AtomicWriteStep::Write)) return false;
        ssize_t n = files.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

int fsyncRetrying(FileLayer& files, int fd) {
    int rc;
    do rc = files.sync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

void setStoredFilesChangedHook(std::function<void()> hook) {
    gStoredFilesChanged = std::move(hook);
}

void storedFilesChanged() {
    if (gStoredFilesChanged) gStoredFilesChanged();
}

void failAtomicWriteStepForTesting(AtomicWriteStep step, int errorNumber) {
    gFailErrno = errorNumber;
    gFailStep = step;
}

void plantAtomicWriteFaultForTesting(AtomicWriteFault fault) {
    gFault = fault;
}

bool isAtomicTemporaryName(std::string_view name) {
    // ".NAME.tmp-PID-COUNTER"
    if (name.size() < 2 || name[0] != '.') return false;
    std::size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + 5);
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view ofFile) {
    std::size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isAtomicTemporaryName(name)) continue;
        if (!ofFile.empty()) {
            // ".<ofFile>.tmp-", or the cut form of a long name.
            const std::string_view base = std::string_view(name).substr(1, name.rfind(".tmp-") - 1);
            if (!(base == ofFile || (name.size() == kMaxFileNameBytes && ofFile.starts_with(base)))) continue;
        }
        std::error_code statEc;
        if (!it->is_regular_file(statEc) || statEc) continue;
        // Stale: its writer is no longer running, or it was last changed well before this process started
        // (the writer's id may have been given to another process since; file times are coarse).
        const auto changed = it->last_write_time(statEc);
        const bool old = !statEc && changed < gProcessStart - std::chrono::seconds(2);
        const std::string_view id = std::string_view(name).substr(name.rfind(".tmp-") + 5);
        const long pid = std::strtol(std::string(id.substr(0, id.find('-'))).c_str(), nullptr, 10);
        const bool writerGone = pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        if ((old || writerGone) && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string* error,
                         IfExists ifExists) {
    if (path.filename().empty()) {
        setError(error, "cannot write " + path.string() + ": not a file name");
        return false;
    }
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // ".<name>.tmp-<pid>-<n>", built piece by piece (GCC 12 warns, wrongly, on a chain of + here). A name
    // near the file system's limit is cut so that the temporary name still fits; the process id and counter
    // keep it unique.
    std::string suffix = ".tmp-";
    suffix += std::to_string(::getpid());
    suffix += '-';
    suffix += std::to_string(gTempCounter.fetch_add(1));
    std::string tempName = ".";
    tempName += path.filename().string();
    if (tempName.size() + suffix.size() > kMaxFileNameBytes)
        tempName.resize(kMaxFileNameBytes - suffix.size());
    tempName += suffix;
    const std::filesystem::path temp = folder / tempName;

    FileLayer& files = fileLayer();
    int fd = -1;
    if (!injectedFailure(AtomicWriteStep::Create))
        fd = files.openFile(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        setError(error, describe("cannot create", temp, errno));
        return false;
    }

    bool renamed = false;
    auto fail = [&](const char* what, const std::filesystem::path& subject) {
        int err = errno;
        if (fd >= 0) files.close(fd);
        if (!renamed) files.unlink(temp.c_str());
        setError(error, describe(what, subject, err));
        return false;
    };
    // Only once the bytes are on the disk may the name point at them.
    auto renameOver = [&]() -> const char* {
        if (injectedFailure(AtomicWriteStep::Rename)) return "cannot rename over";
        if (ifExists == IfExists::Replace) {
            if (files.rename(temp.c_str(), path.c_str()) != 0) return "cannot rename over";
        } else if (files.renameNoReplace(temp.c_str(), path.c_str()) != 0) {
            return "cannot create";
        }
        renamed = true;
        return nullptr;
    };

    if (planted(AtomicWriteFault::RenameBeforeWrite))
        if (const char* what = renameOver()) return fail(what, path);
    if (!writeAll(files, fd, content)) return fail("cannot write", temp);
    if (!planted(AtomicWriteFault::NoFileSync) &&
        (injectedFailure(AtomicWriteStep::FileSync) || fsyncRetrying(files, fd) != 0))
        return fail("cannot flush", temp);
    int closed = files.close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", temp);
    if (!renamed)
        if (const char* what = renameOver()) return fail(what, path);

    // Make the rename itself durable.
    if (!planted(AtomicWriteFault::NoFolderSync)) {
        int dirFd = files.openFolder(folder.c_str());
        bool synced =
            dirFd >= 0 && !injectedFailure(AtomicWriteStep::FolderSync) && fsyncRetrying(files, dirFd) == 0;
        int err = errno;
        if (dirFd >= 0) files.close(dirFd);
        if (!synced) {
            setError(error, describe("cannot flush folder", folder, err));
            return false;
        }
    }
    storedFilesChanged();
    return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error,
                                         int* errorNumber) {
    auto fail = [&](int err) -> std::optional<std::string> {
        if (errorNumber) *errorNumber = err;
        setError(error, describe("cannot read", path, err));
        return std::nullopt;
    };
    // O_NONBLOCK so that a FIFO at the path cannot hang the game; it has no effect on regular files.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    if (err != 0) {
        ::close(fd);
        return fail(err);
    }
    // Read straight into the text, sized from the file; a file that grows meanwhile is read to its end.
    std::string text(std::size_t(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(text.size() * 2);
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int readErr = errno;
            ::close(fd);
            return fail(readErr);
        }
        if (n == 0) break;
        used += std::size_t(n);
    }
    text.resize(used);
    ::close(fd);
    return text;
}

}  // namespace rubble
