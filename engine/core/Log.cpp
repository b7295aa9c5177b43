/*
 * Passes log lines to one process-wide sink, or to stderr when none is set. The same mutex covers
 * writing and swapping the sink, so a swap waits for a line in progress. LogCapture swaps in a
 * sink that stores the lines and puts the earlier one back when destroyed, so nested captures have
 * to end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The log is reachable from any thread (the audio device logs too), so the sink is guarded.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // Held while the sink runs, and std::mutex is not recursive: a sink must not log or call
    // SetSink.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

std::size_t Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // For the bytes 61 C3 A9 and maxBytes 2, text[2] is the continuation byte A9, so the cut moves
    // back to 1 and keeps only the 61.
    std::size_t cut = maxBytes;
    // Back to the start of the character the cut falls in.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::string QuoteText(std::string_view text, std::size_t maxBytes) {
    const std::size_t cut = Utf8Prefix(text, maxBytes);
    std::string out = "\"";
    for (const char ch : text.substr(0, cut)) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative, pass the test for below
        // 0x20 and be escaped.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& l : _lines)
        if (l.Text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const Line& l : _lines) n += l.Level == level;
    return n;
}

}  // namespace engine
