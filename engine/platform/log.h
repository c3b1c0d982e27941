#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: plain lines go to standard output, warnings and errors to standard error.
// While a LogCapture exists the lines go to it instead, so tests can read what was logged.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Logs "<context>: <message>" as an error.
void Caught(std::string_view context, std::string_view message);
}  // namespace Log

// Runs f and logs what it throws as an error prefixed by context() (called only then), so one
// failing notification or system never stops the ones after it.
template <class Context, class F>
void LogOnThrow(Context&& context, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Caught(context(), e.what());
  } catch (...) {
    Log::Caught(context(), "unknown error");
  }
}

// Records every logged line for as long as it lives; captures nest (the innermost one records).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  // Whether a line of this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* outer_;
};

}  // namespace kestrune::engine
