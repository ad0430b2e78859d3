#include "run_log.h"

#include <cstdio>

namespace gv {

void RunLog::Open(const std::string& folder) {
  path_ = folder + kLogFileName;
  opened_ms_ = loop_.NowMs();
  written_ = 0;
  full_ = false;
  const std::string old = folder + kOldLogFileName;
  // A log of an earlier run, if any, replaces the old one; without one the old one stays.
  FileAttributes attributes;
  if (files_.GetAttributes(path_, attributes) == FsError::Ok) files_.ReplaceFile(path_, old);
  if (files_.WriteFile(path_, "") != FsError::Ok) path_.clear();
}

void RunLog::Line(const std::string& text) {
  constexpr std::string_view kFailed = "failed: ";
  if (text.compare(0, kFailed.size(), kFailed) == 0) last_problem_ = text.substr(kFailed.size());
  if (path_.empty() || full_) return;
  const std::int64_t ms = loop_.NowMs() - opened_ms_;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8lld.%03lld s  ", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  std::string line = stamp + text + "\r\n";
  if (written_ + line.size() > kLogLimitBytes) {
    // The last line says that the log is full: later ones are left out.
    line = std::string(stamp) + "log full: later lines are left out\r\n";
    full_ = true;
  }
  if (files_.AppendFile(path_, line) == FsError::Ok) written_ += line.size();
}

void RunLog::Line(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  Line(text);
}

void RunLog::Failure(const std::string& what, const std::string& path, FsError error) {
  // The number first: it belongs to the call that failed, and the log's own append follows.
  const std::uint32_t number = files_.LastSystemError(error);
  Line({"failed: ", what, " ", path, ": ", DescribeFsError(error), " (system error ",
        std::to_string(number), ")"});
}

}  // namespace gv
