#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace rubble {

namespace {

class SystemFileLayer final : public FileLayer {
  public:
    int openFile(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    int openFolder(const char* path) override { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
    ssize_t write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int sync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int renameNoReplace(const char* from, const char* to) override {
#ifdef __EMSCRIPTEN__
        // The browser's file system has neither renameat2 nor hard links, and nothing else writes to it
        // while this single-threaded page runs: a look before the rename is exclusive enough.
        if (::access(to, F_OK) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::rename(from, to);
#else
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return -1;
        // The file system does not know RENAME_NOREPLACE: a hard link is just as exclusive.
        if (::link(from, to) != 0) return -1;
        ::unlink(from);
        return 0;
#endif
    }
    int unlink(const char* path) override {
        return ::unlink(path);
    }
};

std::atomic<FileLayer*> gLayer{nullptr};

}  // namespace

FileLayer& systemFileLayer() {
    static SystemFileLayer layer;
    return layer;
}

FileLayer& fileLayer() {
    FileLayer* layer = gLayer.load();
    return layer ? *layer : systemFileLayer();
}

void useFileLayer(FileLayer* layer) {
    gLayer = layer;
}

}  // namespace rubble
