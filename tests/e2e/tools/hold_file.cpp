// e2e_hold_file: another program that holds a file open for a moment, as a virus scanner, the
// search indexer or a sync tool does, for the end-to-end tests.
//
//   e2e_hold_file PATH MS READY_FILE
//     opens PATH without sharing it (no other program may read, write, rename or delete it
//     meanwhile), creates READY_FILE once it holds it, and lets it go after MS milliseconds
//
// Exit code 0 when the file was held for the whole time, 2 when it could not be opened.
#include <cstdio>
#include <cstdlib>

#include "win32/handles.h"
#include "win32/win32_api.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: e2e_hold_file PATH MS READY_FILE\n");
    return 1;
  }
  gv::win32::FileHandle held(CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!held.Valid()) {
    std::fprintf(stderr, "cannot open %s: system error %lu\n", argv[1], GetLastError());
    return 2;
  }
  gv::win32::FileHandle ready(CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!ready.Valid()) return 1;
  ready.Reset();
  Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
  return 0;
}
