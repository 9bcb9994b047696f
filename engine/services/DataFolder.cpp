/*
 * Keeps the game's files by bare name in one flat folder, chosen once in the constructor and held
 * in path_. Calls that take a name pass it through pathOf, which validates it before joining it to
 * the folder, so no name reaches the disk unchecked. Writing and copying also call ensureFolder
 * first, so a folder deleted while the game runs is made again. Failures are logged here and come
 * back as false, an empty optional or a shorter list.
 */
#include "engine/services/DataFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/BaseDirs.h"
#include "engine/services/FileLayer.h"
#include "engine/services/PlainText.h"

namespace rubble {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string quoted(std::string_view name) {
    std::string out;  // built by appending: g++ 12 warns falsely on `"\"" + std::string(...)` at -O3
    out.reserve(name.size() + 2);
    out += '"';
    out += printableText(name, kMaxFileNameBytes);  // a refused name may hold control characters
    out += '"';
    return out;
}

}  // namespace

// A given, non-empty folder wins over the default. When neither is known, path_ stays empty, and
// the other methods take that as having no folder: pathOf and ensureFolder refuse, listFiles
// returns nothing.
DataFolder::DataFolder(Log& log, std::optional<std::filesystem::path> folder) : log_(log) {
    if (folder && !folder->empty()) {
        std::error_code ec;
        // An absolute path keeps meaning the same folder if the working directory changes later;
        // if it cannot be worked out, the path is used as given.
        path_ = std::filesystem::absolute(*folder, ec);
        if (ec) path_ = *folder;
    } else if (auto fallback = defaultPath()) {
        path_ = *fallback;
    } else {
        log_.error("data folder: no home folder is known; nothing can be saved");
        return;
    }
    if (ensureFolder())
        if (std::size_t n = removeStaleTemporaries(path_))
            log_.info("data folder: removed " + std::to_string(n) +
                      " temporary files left by interrupted saves");
}

std::optional<std::filesystem::path> DataFolder::defaultPath() {
    return xdgGameFolder("XDG_DATA_HOME", ".local/share");
}

// "." and ".." would mean the folder itself and its parent, and a separator would lead out of the
// flat folder: "a/b" is refused. The character set is given its length, 3, because its last
// character is a NUL, which would otherwise end the literal and drop out of the search.
bool DataFolder::isValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Names of our temporary files are hidden from lists and cleared at start-up: no level may take one.
    if (isAtomicTemporaryName(name) || name.size() > kMaxFileNameBytes) return false;
    // Control characters and broken UTF-8 would reach the editor's list and the log as they stand.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && isPlainText(name);
}

bool DataFolder::ensureFolder() const {
    if (path_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (ec) {
        log_.error("data folder: cannot create " + path_.string() + " (" + ec.message() + ")");
        return false;
    }
    // Follows links, so a link to a folder is accepted. A failed query also gives false and ends
    // here.
    if (!std::filesystem::is_directory(path_, ec)) {
        log_.error("data folder: " + path_.string() + " is not a folder");
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> DataFolder::pathOf(std::string_view name) const {
    if (!isValidName(name)) {
        log_.error("data folder: refused the file name " + quoted(name) +
                   " (it must be a plain file name of at most 255 bytes, not named like a temporary file)");
        return std::nullopt;
    }
    if (path_.empty()) {
        log_.error("data folder: no folder for " + quoted(name));
        return std::nullopt;
    }
    return path_ / std::string(name);
}

std::vector<std::string> DataFolder::listFiles() const {
    std::vector<std::string> names;
    if (path_.empty()) return names;
    std::error_code ec;
    std::filesystem::directory_iterator it(path_, ec), end;
    if (ec) {
        log_.error("data folder: cannot list " + path_.string() + " (" + ec.message() + ")");
        return names;
    }
    // On an error increment(ec) turns the iterator into the end one, so the loop stops and ec is
    // reported after it, with the names found so far still returned.
    for (; it != end; it.increment(ec)) {
        // Kept apart from ec: an entry whose status cannot be read is skipped without being
        // reported as a broken listing.
        std::error_code statEc;
        if (!it->is_regular_file(statEc)) continue;
        std::string name = it->path().filename().string();
        if (!isAtomicTemporaryName(name)) names.push_back(std::move(name));
    }
    if (ec) log_.error("data folder: listing " + path_.string() + " stopped early (" + ec.message() + ")");
    // Directory order is unspecified. The sort compares bytes, so "level10" comes before "level2".
    std::sort(names.begin(), names.end());
    return names;
}

// A refused name gives false too, and is logged by pathOf; so does a folder of that name.
bool DataFolder::exists(std::string_view name) const {
    auto file = pathOf(name);
    if (!file) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(*file, ec);
}

std::optional<std::string> DataFolder::readText(std::string_view name) const {
    auto file = pathOf(name);
    if (!file) return std::nullopt;
    std::string error;
    auto text = readWholeFile(*file, &error);
    if (!text) {
        log_.error("data folder: " + error);
        return std::nullopt;
    }
    // Callers get the text without the mark: a file of the mark and "abc" holds 6 bytes and
    // returns 3.
    if (text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

bool DataFolder::writeText(std::string_view name, std::string_view text) {
    auto file = pathOf(name);
    if (!file || !ensureFolder()) return false;
    std::string error;
    if (!writeFileAtomically(*file, text, &error)) {
        log_.error("data folder: " + error);
        return false;
    }
    return true;
}

bool DataFolder::copy(std::string_view from, std::string_view to) {
    auto source = pathOf(from);
    auto target = pathOf(to);
    if (!source || !target || !ensureFolder()) return false;
    std::error_code ec;
    // Looks at the entry itself, not where a link leads, so a dangling link counts as an existing
    // target. A status that cannot be read is not not_found either, so the copy is refused then as
    // well. Copying a file onto itself ends here.
    if (std::filesystem::symlink_status(*target, ec).type() != std::filesystem::file_type::not_found) {
        log_.error("data folder: cannot copy " + quoted(from) + " to " + quoted(to) + ": the target exists");
        return false;
    }
    std::string error;
    // Read directly rather than through readText, which would strip a byte order mark: the copy
    // keeps the same bytes.
    auto text = readWholeFile(*source, &error);
    if (!text) {
        log_.error("data folder: cannot copy " + quoted(from) + ": " + error);
        return false;
    }
    // Written in one step, and only when the target still does not exist at that moment.
    if (!writeFileAtomically(*target, *text, &error, IfExists::Fail)) {
        log_.error("data folder: cannot copy " + quoted(from) + " to " + quoted(to) + ": " + error);
        return false;
    }
    return true;
}

bool DataFolder::remove(std::string_view name) {
    auto file = pathOf(name);
    if (!file) return false;
    if (fileLayer().unlink(file->c_str()) != 0) {
        log_.error("data folder: cannot delete " + file->string() + ": " + std::strerror(errno));
        return false;
    }
    // Reached only once the unlink has succeeded.
    storedFilesChanged();
    return true;
}

}  // namespace rubble
