// Feeds arbitrary bytes to the preference store as its file. Whatever the bytes, the store must neither crash
// nor trip a sanitizer, and it must lose nothing it could read: after one change is saved, a store opened
// afresh holds every key the file held as a string or a 32-bit integer, with its value, and the change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using namespace rubble;
using nlohmann::json;

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("rubble-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        file = path / "preferences.json";
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path, file;
};

void check(bool ok) {
    if (!ok) std::abort();  // the fuzzer keeps the input that broke the rule
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Folder folder;
    std::error_code ec;
    std::filesystem::remove_all(folder.path, ec);
    std::filesystem::create_directories(folder.path);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder.file, std::ios::binary) << bytes;

    // What a careful reader finds in the file: the keys the store can hold.
    json readable = json::object();
    json document = json::parse(bytes, nullptr, false);
    if (!document.is_discarded() && document.is_object())
        for (const auto& [key, value] : document.items())
            if (value.is_string() ||
                (value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
                 value <= std::numeric_limits<int32_t>::max()))
                readable[key] = value;

    Log log;
    {
        PreferenceStore store(log, folder.file);
        for (const auto& [key, value] : readable.items()) {
            if (value.is_string())
                check(store.getString(key) == value.get<std::string>());
            else
                check(store.getInt(key, 0) == value.get<int32_t>());
        }
        check(store.setInt("fuzzCounter", int32_t(size)));
    }
    PreferenceStore again(log, folder.file);
    check(again.getInt("fuzzCounter", -1) == int32_t(size));
    for (const auto& [key, value] : readable.items()) {
        if (key == "fuzzCounter") continue;
        if (value.is_string())
            check(again.getString(key) == value.get<std::string>());
        else
            check(again.getInt(key, 0) == value.get<int32_t>());
    }
    return 0;
}
