#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sluice {

// The engine log: normal lines and error lines, to stderr unless a capture is listening.
class Log {
  public:
    enum class Level { Info, Error };

    static void Info(const std::string& line);
    static void Error(const std::string& line);
};

// Text from outside (content, scripts, a damaged file) as a log line may quote it: at most
// kMaxQuotedChars of it, and how long it really was.
constexpr size_t kMaxQuotedChars = 60;
std::string ClipForLog(const std::string& text);

// Collects every log line while it lives (tests read what the game said). Captures nest.
class LogCapture {
  public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(const std::string& text, Log::Level level) const;
    bool ContainsInfo(const std::string& text) const { return Contains(text, Log::Level::Info); }
    bool ContainsError(const std::string& text) const { return Contains(text, Log::Level::Error); }
    int Count(const std::string& text) const;
    void Clear() { lines.clear(); }

  private:
    friend class Log;
    std::vector<Line> lines;
    LogCapture* previous;
    bool echo;
};

}  // namespace sluice
