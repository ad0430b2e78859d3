#pragma once
// The running program in the fake Windows: whether another copy runs or ends, its folder, and a
// log of the sounds it played. A sound whose file is missing plays nothing and is not logged.
#include <functional>
#include <string>
#include <vector>

#include "fake/fake_file_system.h"
#include "ports/program.h"

namespace gv {

class FakeProgram : public Program {
 public:
  explicit FakeProgram(FakeFileSystem& files) : files_(files) {}

  bool another_copy_running = false;   // holds the claim and is not ending
  bool another_copy_ending = false;    // has begun to end and still runs
  bool began_ending = false;           // this copy called BeginEnding
  // When set, asked instead of the two values above at each look: the other copy as it is at
  // the time of the look (tests tie them to the clock).
  std::function<bool()> another_copy_running_now;
  std::function<bool()> another_copy_ending_now;
  std::string folder = "C:\\Gondivar";
  std::uint32_t parent_process_id = 0;  // unknown
  std::vector<std::string> played;  // paths, in the order played

  bool ClaimOnlyCopy() override {
    return !(another_copy_running_now ? another_copy_running_now() : another_copy_running);
  }
  bool EndingCopyRuns() override {
    return another_copy_ending_now ? another_copy_ending_now() : another_copy_ending;
  }
  void BeginEnding() override { began_ending = true; }
  std::string Folder() override { return folder; }
  std::uint32_t ParentProcessId() override { return parent_process_id; }
  void PlaySound(const std::string& path) override {
    if (files_.Exists(path)) played.push_back(path);
  }

 private:
  FakeFileSystem& files_;
};

}  // namespace gv
