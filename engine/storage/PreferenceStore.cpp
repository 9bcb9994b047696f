/*
 * Keeps preferences in memory and mirrors them to one JSON file. The constructor chooses the path
 * and loads once; after that, reads answer from memory alone, while a change goes to memory first
 * and then through save(), which rewrites the whole document. Entries live in two maps, values_
 * for the kinds the store can hold and foreign_ for the rest as JSON text, and a key is in at most
 * one of them. Once unreadable_ is set, it stays set and save() refuses to write.
 */
#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BaseDirs.h"

namespace rubble {

using nlohmann::json;

PreferenceStore::PreferenceStore(Log& log, std::optional<std::filesystem::path> file) : log_(log) {
    if (file && !file->empty()) {
        path_ = *file;
    } else if (auto fallback = defaultPath()) {
        path_ = *fallback;
    } else {
        log_.error("preferences: no home folder is known; preferences are kept in memory only");
        return;
    }
    load();
    // Comes after load(), which decides unreadable_: around a path that could not be read, nothing
    // is deleted. A bare file name has no parent path, so "." stands for its folder.
    if (!unreadable_ && path_.has_filename())
        if (std::size_t n = removeStaleTemporaries(path_.has_parent_path() ? path_.parent_path() : ".",
                                                   path_.filename().string()))
            log_.info("preferences: removed " + std::to_string(n) +
                      " temporary files left by interrupted saves");
}

std::optional<std::filesystem::path> PreferenceStore::defaultPath() {
    if (auto folder = xdgGameFolder("XDG_CONFIG_HOME", ".config")) return *folder / "preferences.json";
    return std::nullopt;
}

void PreferenceStore::load() {
    std::string error;
    int errorNumber = 0;
    std::optional<std::string> text = readWholeFile(path_, &error, &errorNumber);
    if (!text) {
        // No file yet (first run), or a folder on the way is a file: nothing to load, nothing to move aside.
        if (errorNumber == ENOENT || errorNumber == ENOTDIR) return;
        // Not a file we could read (a folder, no permission, an I/O error): it may hold the player's
        // settings or be something else entirely, so it is neither moved nor overwritten.
        unreadable_ = true;
        log_.error("preferences: " + error +
                   "; the file is left as it is and settings are kept in memory only");
        return;
    }
    // With exceptions off, a syntax error gives a discarded value, which has to be tested before
    // the document is used.
    json document = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return moveAside("not valid JSON");
    if (!document.is_object()) return moveAside("not a JSON object");

    // Sorts each entry by kind: 12 and "abc" go to values_, while 1.5, true, null, arrays and
    // 2147483648 (one above the 32-bit maximum) go to foreign_.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max()) {
            values_.emplace(key, value.get<std::int32_t>());
        } else {
            log_.warning("preferences: the value of \"" + key +
                         "\" is neither a string nor a 32-bit integer; ignored");
            foreign_.emplace(key, value.dump());
        }
    }
}

// Renames the file to the first free numbered name: with .corrupt-1 and .corrupt-2 taken,
// preferences.json becomes preferences.json.corrupt-3. Whatever the outcome, the store goes on
// empty.
void PreferenceStore::moveAside(std::string_view reason) {
    values_.clear();
    foreign_.clear();
    const std::string start =
        "preferences: " + path_.string() + " is unusable (" + std::string(reason) + "); ";
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as taken; the
        // rename below would otherwise replace it.
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            log_.warning(start + "cannot move it aside (" + ec.message() +
                         "); starting with empty preferences");
        } else {
            log_.warning(start + "moved it to " + aside.string() + "; starting with empty preferences");
        }
        return;
    }
    log_.warning(start +
                 "too many corrupt files next to it to move it aside; starting with empty preferences");
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::hasInt(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::int32_t>(it->second);
}

bool PreferenceStore::hasString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

// Kinds are not converted: a key holding the string "5" gives the fallback here.
std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
    return fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(fallback);
}

// Changes memory only; the caller saves. The foreign entry has to go, because save() writes
// foreign_ after values_ and the old value would overwrite the new one.
void PreferenceStore::put(std::string_view key, Value value) {
    if (auto f = foreign_.find(key); f != foreign_.end()) foreign_.erase(f);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
    return save();
}

// Stores everything before the single save, so the file gets all the values or none of them. When
// a key is repeated, the last value wins.
bool PreferenceStore::setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values) {
    for (const auto& [key, value] : values) put(key, value);
    return save();
}

// dump() throws on invalid UTF-8, so both texts are tried out before put(): a refused call leaves
// memory and file as they were.
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    try {
        (void)json(std::string(key)).dump();
        (void)json(std::string(value)).dump();
    } catch (const json::exception&) {
        log_.error("preferences: the key or value for \"" + std::string(key) +
                   "\" is not valid UTF-8; not stored");
        return false;
    }
    put(key, std::string(value));
    return save();
}

// Looks in both maps, so a key that hasKey() does not report can still be deleted. A key found in
// neither needs no write and counts as success.
bool PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    auto f = foreign_.find(key);
    if (it == values_.end() && f == foreign_.end()) return true;
    if (it != values_.end()) values_.erase(it);
    if (f != foreign_.end()) foreign_.erase(f);
    return save();
}

// Drops the foreign entries too, so the saved file is an empty object.
bool PreferenceStore::deleteAll() {
    values_.clear();
    foreign_.clear();
    return save();
}

bool PreferenceStore::save() {
    if (path_.empty() || unreadable_) return false;  // memory only; said so when the store was made

    // A folder that already exists is not an error here; only a real failure to create one sets
    // `ec`.
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        log_.error("preferences: cannot create the folder " + path_.parent_path().string() + " (" +
                   ec.message() + "); the change is kept in memory only");
        return false;
    }

    // Built afresh from both maps, so a deleted key disappears from the file simply by not being
    // added.
    json document = json::object();
    for (const auto& [key, value] : values_)
        std::visit([&, k = &key](const auto& v) { document[*k] = v; }, value);
    // Parsed back into a value; assigning the text itself would write it as a quoted string.
    for (const auto& [key, text] : foreign_) document[key] = json::parse(text, nullptr, false);
    // The replace handler substitutes invalid UTF-8 instead of throwing, which matters for integer
    // keys, since put() does not check them.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::string error;
    if (!writeFileAtomically(path_, text, &error)) {
        log_.error("preferences: cannot save (" + error + "); the change is kept in memory only");
        return false;
    }
    return true;
}

}  // namespace rubble
