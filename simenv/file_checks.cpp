#include "simenv/file_checks.h"

namespace gv {

FsError TestFileExists(FileSystem& files, const std::string& path, bool& exists,
                       FileAttributes* attributes) {
  // One attribute query: a listing of the exact path finds the same entry, at ten times the
  // cost, and the check of a hangar makes several of these tests per aircraft.
  exists = false;
  FileAttributes a;
  const FsError error = files.GetAttributes(path, a);
  if (error == FsError::NotFound) return FsError::Ok;
  if (error != FsError::Ok) return error;
  exists = !a.directory && !a.hidden && !a.system;
  if (exists && attributes) *attributes = a;
  return FsError::Ok;
}

bool FileExists(FileSystem& files, const std::string& path) {
  bool exists = false;
  return TestFileExists(files, path, exists) == FsError::Ok && exists;
}

bool FileLengthReadable(FileSystem& files, const std::string& path) {
  FileAttributes a;
  return files.GetAttributes(path, a) == FsError::Ok && !a.directory;
}

}  // namespace gv
