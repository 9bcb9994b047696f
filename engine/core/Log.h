#pragma once
// The engine's log: plain text lines at three levels. Lines go to standard error (when echo is on) and
// are kept in memory so that tests and the scenario dump can read what was said.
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

    // Every line since the log was created or last cleared, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines written after the given count of lines; used to report "since the last dump".
    std::vector<LogLine> linesSince(std::size_t count) const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    std::size_t count(LogLevel level) const;

    // Echo to standard error (on by default in the game, off in tests).
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

}  // namespace rubble
