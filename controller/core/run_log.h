#pragma once
// The controller's short log "Gondivar.log" beside its working files, so that a pilot can find
// out why it does not work without a debugger: the start, the folders found, how many aircraft
// were catalogued, and each failure with the system's error number. The previous run's log is
// kept once as "Gondivar.old.log"; a log stops growing at kLogLimitBytes. Nothing of it is ever
// shown: a log that cannot be written is simply not written.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ports/event_loop.h"
#include "ports/file_system.h"

namespace gv {

inline constexpr char kLogFileName[] = "Gondivar.log";
inline constexpr char kOldLogFileName[] = "Gondivar.old.log";
inline constexpr std::size_t kLogLimitBytes = 256 * 1024;

class RunLog {
 public:
  RunLog(FileSystem& files, EventLoop& loop) : files_(files), loop_(loop) {}

  // Starts this run's log in `folder` (ending in "\"): the log of the run before becomes the
  // old log, and the one before that goes.
  void Open(const std::string& folder);
  bool IsOpen() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // One line, after the seconds since the log was opened (the program's start):
  // "       7.012 s  text".
  void Line(const std::string& text);
  // The same for a line made of parts (which spares the compilers' false alarms about chains
  // of string additions).
  void Line(std::initializer_list<std::string_view> parts);
  // "failed: <what> <path>: <reason> (system error <n>)", with the number the file system
  // gives for the call that just failed.
  void Failure(const std::string& what, const std::string& path, FsError error);
  // The text of the last "failed: " line after its "failed: ", for the controller's window
  // (also when the log cannot be written); empty while there was none.
  const std::string& LastProblem() const { return last_problem_; }

 private:
  FileSystem& files_;
  EventLoop& loop_;
  std::string path_;
  std::int64_t opened_ms_ = 0;  // the clock when the log was opened: its lines count from there
  std::size_t written_ = 0;
  bool full_ = false;
  std::string last_problem_;
};

}  // namespace gv
