/*
 * Sends a log line to the standard streams or, while a LogCapture lives, into the innermost
 * capture's list. The other Log functions funnel into Write, which holds the mutex throughout, so
 * lines from several threads don't mix and the current capture can't change halfway. Captures are
 * chained through outer_, so they must be destroyed in the reverse order of their creation.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>

namespace kestrune::engine {
namespace {
LogCapture* g_capture = nullptr;
std::mutex g_mutex;  // jobs may log from worker threads
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(text)});
    return;
  }
  switch (level) {
    case LogLevel::Info:
      // A string_view need not end in a null byte, so the length is passed as the precision.
      std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
      break;
    case LogLevel::Warning:
      std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
      break;
    case LogLevel::Error:
      std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
      break;
  }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Caught(std::string_view context, std::string_view message) {
  std::string line;
  // The 2 is for the ": " between the parts.
  line.reserve(context.size() + 2 + message.size());
  line.append(context).append(": ").append(message);
  Write(LogLevel::Error, line);
}

LogCapture::LogCapture() {
  std::lock_guard lock(g_mutex);
  outer_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_capture = outer_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  // The comparison adds 1 for a line of this level and 0 otherwise.
  for (const auto& line : lines_) n += line.level == level;
  return n;
}

}  // namespace kestrune::engine
