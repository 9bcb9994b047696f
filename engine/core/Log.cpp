/*
 * Keeps recent log lines in a vector beside a running total of lines written, and can echo each
 * line to standard error. The total minus the vector's size is the number of lines already
 * dropped, which lets linesSince turn an earlier total into an index.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace rubble {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    // The oldest half goes once twice the tail has gathered, so that a line costs the same on average.
    if (lines_.size() >= 2 * kKeptLines)
        lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(kKeptLines));
    lines_.push_back({level, std::string(text)});
    ++written_;
    // The view need not end in a zero byte, so its length is passed to the format.
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
}

std::vector<LogLine> Log::linesSince(std::size_t count) const {
    // With 2500 lines written and 1500 kept, firstKept is 1000: a count of 1200 starts at index
    // 200, and a count of 400 starts at index 0.
    const std::size_t firstKept = written_ - lines_.size();
    if (count >= written_) return {};
    return {lines_.begin() + std::ptrdiff_t(count > firstKept ? count - firstKept : 0), lines_.end()};
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.text == text) ++n;
    return n;
}

std::size_t Log::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

}  // namespace rubble
