#pragma once
// The file calls a save is made of, behind one seam: every open, write, fsync, close, rename and unlink of
// the atomic write (and of a removal from the data folder) goes through the layer in use. The game uses the
// system's; a crash test puts in one that records each call, to rebuild afterwards what a power cut at any
// point of the save could have left on the disk. Calls answer like the system calls they stand for: -1 and
// errno on failure.
#include <sys/types.h>

#include <cstddef>

namespace rubble {

class FileLayer {
  public:
    virtual ~FileLayer() = default;

    // open(2) of a file with these flags and mode; a file descriptor.
    virtual int openFile(const char* path, int flags, mode_t mode) = 0;
    // A descriptor of a folder, to sync its entries.
    virtual int openFolder(const char* path) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    // fsync(2) of a file (its bytes) or of a folder (its entries: the creations, renames and removals in it).
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    // rename(2): replaces `to` in one step.
    virtual int rename(const char* from, const char* to) = 0;
    // As rename, but fails with EEXIST when `to` exists.
    virtual int renameNoReplace(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The layer that calls the system.
FileLayer& systemFileLayer();
// The layer saves go through: the system's, unless a test put in another.
FileLayer& fileLayer();
// Puts in a layer for the saves that follow (nullptr: the system's again). The layer must outlive its use.
void useFileLayer(FileLayer* layer);

}  // namespace rubble
