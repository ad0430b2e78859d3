#pragma once
// The running program itself: the one copy that may run, its folder, and its sounds.
#include <string>

namespace gv {

class Program {
 public:
  virtual ~Program() = default;

  // True for the first copy of the program; a copy started while it runs gets false. The
  // first copy's claim lasts until it ends or until it calls BeginEnding: a copy started after
  // that gets true, and EndingCopyRuns tells it that the ending copy still runs.
  virtual bool ClaimOnlyCopy() = 0;

  // True while a copy of the program that has called BeginEnding still runs.
  virtual bool EndingCopyRuns() = 0;

  // This copy has begun to end: it gives up its claim, so that a copy started now may run once
  // this one has ended, and marks itself as ending until it ends.
  virtual void BeginEnding() = 0;

  // The folder that holds the program's file, without a "\" at its end.
  virtual std::string Folder() = 0;

  // The process that started this one (the simulator starts the controller); 0 when the
  // system does not tell.
  virtual std::uint32_t ParentProcessId() = 0;

  // Starts playing a wave file and returns at once; a file that is missing or cannot be
  // played plays nothing, not even the system's default sound.
  virtual void PlaySound(const std::string& path) = 0;
};

}  // namespace gv
