#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: one plain line per event, no prefix. Lines go to stderr unless a sink
// is installed (tests capture them with LogCapture).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
};

// Text from outside the program (a file's content, a name from a file) as a log line quotes
// it: in double quotes, control characters escaped, and at most maxBytes of it; a longer text
// is cut (never inside a UTF-8 character) and followed by its full length, so one hostile
// value cannot turn into a line of a megabyte.
std::string QuoteText(std::string_view text, std::size_t maxBytes = 64);
// How many bytes of text fit in maxBytes without cutting a UTF-8 character in two.
std::size_t Utf8Prefix(std::string_view text, std::size_t maxBytes);

// Captures every log line while it lives, and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;  // any line containing text
    std::size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace engine
