#include "ports/file_system.h"

namespace gv {

const char* DescribeFsError(FsError error) {
  switch (error) {
    case FsError::Ok: return "no error";
    case FsError::NotFound: return "file or folder not found";
    case FsError::AccessDenied: return "access denied";
    case FsError::InUse: return "file is in use";
    case FsError::Exists: return "file already exists";
    case FsError::NameTooLong: return "path too long";
    case FsError::BadName: return "name not valid";
    case FsError::NotAnsiText: return "UTF-16 text";
    case FsError::Failed: break;
  }
  return "file operation failed";
}

}  // namespace gv
