#pragma once
// Whether a file stands at a path, in the two senses the programs need: an ordinary file that
// a listing would show (the simulator's files, an aircraft's configuration file), or any file
// whose length can be read (a file of the programs' own, hidden or not).
#include <string>

#include "ports/file_system.h"

namespace gv {

// Whether an ordinary file (not a folder, not hidden, not system) stands at `path`.
bool FileExists(FileSystem& files, const std::string& path);
// The same, telling a path that cannot be tested (too long, a bad name, no right) from one
// where nothing stands: Ok with `exists` set, or the error. `attributes`, when given, receives
// those of a file that exists.
FsError TestFileExists(FileSystem& files, const std::string& path, bool& exists,
                       FileAttributes* attributes = nullptr);

// Whether a file's length can be read at `path`: any file that is not a folder, hidden and
// system files included. The test for "is our file already there", where FileExists would take
// a hidden file for a missing one and let it be written anew.
bool FileLengthReadable(FileSystem& files, const std::string& path);

}  // namespace gv
