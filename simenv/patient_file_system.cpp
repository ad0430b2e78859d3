#include "simenv/patient_file_system.h"

namespace gv {

FsError PatientFileSystem::ReadFile(const std::string& path, std::string& bytes) {
  return Patiently("reading", path, false, [&] { return files_.ReadFile(path, bytes); });
}

FsError PatientFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  return Patiently("writing", path, true, [&] { return files_.WriteFile(path, bytes); });
}

FsError PatientFileSystem::WriteNewFile(const std::string& path, const std::string& bytes) {
  // Access denied for a new file is a folder that refuses new files.
  return Patiently("creating", path, false, [&] { return files_.WriteNewFile(path, bytes); });
}

FsError PatientFileSystem::AppendFile(const std::string& path, const std::string& bytes) {
  return Patiently("appending to", path, true, [&] { return files_.AppendFile(path, bytes); });
}

FsError PatientFileSystem::DeleteFile(const std::string& path) {
  return Patiently("deleting", path, true, [&] { return files_.DeleteFile(path); });
}

FsError PatientFileSystem::ReplaceFile(const std::string& source, const std::string& target) {
  // Windows refuses to rename over a file that another program has open with access denied.
  return Patiently("replacing", target, true, [&] { return files_.ReplaceFile(source, target); });
}

FsError PatientFileSystem::MoveFile(const std::string& source, const std::string& target) {
  return Patiently("renaming", source, true, [&] { return files_.MoveFile(source, target); });
}

std::uint32_t PatientFileSystem::LastSystemError(FsError error) {
  // The waits' own attribute queries come after the refusal the caller asks about.
  return error == last_error_ && last_system_error_ != 0 ? last_system_error_
                                                          : files_.LastSystemError(error);
}

bool PatientFileSystem::MayBeHeld(FsError error, const std::string& path, bool denied_may_be) {
  if (error == FsError::InUse) return true;
  if (error != FsError::AccessDenied || !denied_may_be) return false;
  FileAttributes attributes;
  return files_.GetAttributes(path, attributes) == FsError::Ok && !attributes.directory &&
         !attributes.read_only;
}

FsError PatientFileSystem::Patiently(const char* what, const std::string& path,
                                     bool denied_may_be, const std::function<FsError()>& call) {
  FsError error = call();
  last_error_ = error;
  last_system_error_ = error == FsError::Ok ? 0 : files_.LastSystemError(error);
  if (error == FsError::Ok || !MayBeHeld(error, path, denied_may_be)) return error;
  HeldFileReport report{what, path, error, last_system_error_, 1, 0};
  for (const int ms : kHeldFileWaitsMs) {
    wait_(ms);
    report.waited_ms += ms;
    ++report.tries;
    error = call();
    last_error_ = error;
    if (error == FsError::Ok) break;
    last_system_error_ = files_.LastSystemError(error);
    if (!MayBeHeld(error, path, denied_may_be)) break;
  }
  if (error == FsError::Ok) last_system_error_ = 0;
  report.error = error;
  if (report_ && !reporting_) {
    reporting_ = true;
    report_(report);
    reporting_ = false;
  }
  return error;
}

}  // namespace gv
