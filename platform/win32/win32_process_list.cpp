#include "win32/win32_process_list.h"

#include "win32/handles.h"
#include "win32/win32_api.h"

#include <tlhelp32.h>  // needs <windows.h> before it

namespace gv {

bool Win32ProcessList::RunningExecutables(std::vector<std::string>& names) {
  names.clear();
  // A snapshot is closed with CloseHandle and fails as INVALID_HANDLE_VALUE, as a file does.
  win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more;
       more = Process32Next(snapshot.Get(), &entry)) {
    names.emplace_back(entry.szExeFile);
  }
  return true;
}

}  // namespace gv
