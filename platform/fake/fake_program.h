#pragma once
// The running program in the fake Windows: whether another copy runs, its folder, and a log
// of the sounds it played. A sound whose file is missing plays nothing and is not logged.
#include <string>
#include <vector>

#include "fake/fake_file_system.h"
#include "ports/program.h"

namespace gv {

class FakeProgram : public Program {
 public:
  explicit FakeProgram(FakeFileSystem& files) : files_(files) {}

  bool another_copy_running = false;
  std::string folder = "C:\\Gondivar";
  std::vector<std::string> played;  // paths, in the order played

  bool ClaimOnlyCopy() override { return !another_copy_running; }
  std::string Folder() override { return folder; }
  void PlaySound(const std::string& path) override {
    if (files_.Exists(path)) played.push_back(path);
  }

 private:
  FakeFileSystem& files_;
};

}  // namespace gv
