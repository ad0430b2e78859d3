#include "win32/win32_program.h"

#include <mmsystem.h>  // needs <windows.h> before it
#include <tlhelp32.h>

#include "win32/handles.h"
#undef PlaySound  // the A/W macro would rename the port's method

namespace gv {

Win32Program::~Win32Program() {
  // The claim goes before the ending mark: a copy that finds the claim free while this one ends
  // still finds the mark.
  claim_.Reset();
}

bool Win32Program::ClaimOnlyCopy() {
  if (claim_) return true;
  // The first copy holds the named mutex open for its whole run (or until it begins to end); a
  // later one finds it there, and lets go of it at once: a handle kept open would keep the
  // mutex alive after the first copy has let go of it, and a later try would find it still.
  win32::KernelHandle claim(CreateMutexA(nullptr, FALSE, copy_name_.c_str()));
  if (!claim || GetLastError() == ERROR_ALREADY_EXISTS) return false;
  claim_ = std::move(claim);
  return true;
}

bool Win32Program::EndingCopyRuns() {
  // This copy's own mark does not count.
  if (ending_) return false;
  return win32::KernelHandle(OpenMutexA(SYNCHRONIZE, FALSE, (copy_name_ + " ending").c_str()))
      .Valid();
}

void Win32Program::BeginEnding() {
  if (ending_ || !claim_) return;
  // The ending mark first: a copy that finds the claim free finds the mark already there.
  ending_ = win32::KernelHandle(CreateMutexA(nullptr, FALSE, (copy_name_ + " ending").c_str()));
  claim_.Reset();
}

std::string Win32Program::Folder() {
  std::string path(MAX_PATH, '\0');
  DWORD length;
  while ((length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::uint32_t Win32Program::ParentProcessId() {
  win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return 0;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more;
       more = Process32Next(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == self) return entry.th32ParentProcessID;
  }
  return 0;
}

void Win32Program::PlaySound(const std::string& path) {
  // Asynchronous, and silent for a missing file: never the system's default sound.
  sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT);
}

}  // namespace gv
