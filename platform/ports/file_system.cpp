/*
 * Translates FsError values into a short English reason and into a Windows error number. Both
 * switches name each value and have no default, so a compiler can warn when a new one is left out;
 * Failed, or a value outside the enum, drops through to the general answer after the switch.
 */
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

std::uint32_t SystemErrorNumber(FsError error) {
  switch (error) {
    case FsError::Ok: return 0;
    case FsError::NotFound: return 2;        // ERROR_FILE_NOT_FOUND
    case FsError::AccessDenied: return 5;    // ERROR_ACCESS_DENIED
    case FsError::InUse: return 32;          // ERROR_SHARING_VIOLATION
    case FsError::Exists: return 183;        // ERROR_ALREADY_EXISTS
    case FsError::NameTooLong: return 206;   // ERROR_FILENAME_EXCED_RANGE
    case FsError::BadName: return 123;       // ERROR_INVALID_NAME
    // Same number as Ok, so callers must test the FsError itself to detect failure.
    case FsError::NotAnsiText: return 0;
    case FsError::Failed: break;
  }
  return 31;  // ERROR_GEN_FAILURE
}

}  // namespace gv
