#pragma once
// The running program: one copy per session, its folder, its sounds. The claim is a named
// object that the first copy holds open for its run; an ending copy holds a second one, named
// after the claim with " ending", in its place, and the system closes both when it ends.
#include <string>

#include "ports/program.h"
#include "win32/handles.h"

namespace gv {

class Win32Program : public Program {
 public:
  // `copy_name` names the claim that tells a second copy from the first.
  explicit Win32Program(std::string copy_name) : copy_name_(std::move(copy_name)) {}
  ~Win32Program() override;
  Win32Program(const Win32Program&) = delete;
  Win32Program& operator=(const Win32Program&) = delete;

  bool ClaimOnlyCopy() override;
  bool EndingCopyRuns() override;
  void BeginEnding() override;
  std::string Folder() override;
  std::uint32_t ParentProcessId() override;
  void PlaySound(const std::string& path) override;

 private:
  std::string copy_name_;
  win32::KernelHandle claim_;
  win32::KernelHandle ending_;  // the mark of a copy that has begun to end, held until it ends
};

}  // namespace gv
