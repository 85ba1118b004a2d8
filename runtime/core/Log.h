#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log. Lines are kept so tests and scripts can read them; an optional echo prints them.
class Log {
public:
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);
    // An error line that is written only the first time its text comes (until clear()).
    static void errorOnce(const std::string& text);

    static const std::vector<LogLine>& lines();
    static void clear();
    static bool contains(const std::string& fragment);
    // Echo every line to standard error as it is written.
    static void setEcho(bool on);
};

}  // namespace tt
