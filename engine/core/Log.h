#pragma once
// The engine's log: plain text lines at three levels. Lines go to standard error (when echo is on) and
// the latest ones are kept in memory so that tests and the scenario dump can read what was said; a long
// session keeps a bounded tail (at least the last kKeptLines), not every line of the run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    static constexpr std::size_t kKeptLines = 1000;

    // The kept lines (at least the last kKeptLines since the log was created or last cleared), oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() {
        lines_.clear();
        written_ = 0;
    }
    // Lines written since the log was created or last cleared, kept or not.
    std::size_t written() const { return written_; }
    // The kept lines among those written after the first `count` (a value of written()); used to report
    // "since the last dump".
    std::vector<LogLine> linesSince(std::size_t count) const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    std::size_t count(LogLevel level) const;

    // Echo to standard error (on by default in the game, off in tests).
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<LogLine> lines_;
    std::size_t written_ = 0;
    bool echo_ = false;
};

}  // namespace rubble
