/*
 * Finds the base folder in two steps, first the given environment variable and then the account's
 * home, and appends the game's own subfolder, so that a missing or unusable setting falls through
 * to the next source instead of yielding a relative path.
 */
#include "engine/storage/BaseDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rubble {

namespace {

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// getpwuid_r reports success with a null `found` when the user has no entry, hence both checks.
// The strings of `entry` lie in `buffer`; the returned path copies them.
std::optional<std::filesystem::path> homeFolder() {
    if (auto home = absoluteFromEnvironment("HOME")) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> xdgGameFolder(const char* variable, const char* homeFallback) {
    if (auto base = absoluteFromEnvironment(variable)) return *base / "rubble";
    if (auto home = homeFolder()) return *home / homeFallback / "rubble";
    return std::nullopt;
}

}  // namespace rubble
