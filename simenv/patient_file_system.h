#pragma once
// Files that another program holds for a moment. A virus scanner, the search indexer or a sync
// tool opens a file whenever it has been written or renamed, and Windows then refuses to read,
// replace, rename or delete it for tens to hundreds of milliseconds: with error 32 or 33 (in
// use), or 5 (access denied) where the file is being replaced, or has been deleted while open.
// PatientFileSystem passes every call on to the system's file system and tries a refused one
// again after growing waits, about two seconds in all; a read-only file and a folder that
// refuses new files fail at once, as before.
#include <cstdint>
#include <functional>
#include <string>

#include "ports/file_system.h"

namespace gv {

// The waits before each further try, in milliseconds: 2000 in all. Growing, so that a moment's
// hold costs a moment and a long one few tries.
inline constexpr int kHeldFileWaitsMs[] = {25, 50, 100, 200, 400, 600, 625};

// What a file held by another program cost: told after every call that had to wait.
struct HeldFileReport {
  const char* what = "";        // "reading", "writing", "replacing", ...
  std::string path;             // the file held (the target of a replace, the source of a rename)
  FsError error = FsError::Ok;  // the call's end: Ok when a later try went through
  std::uint32_t system_error = 0;  // the system's number of the first refusal
  int tries = 0;
  int waited_ms = 0;
};

class PatientFileSystem : public FileSystem {
 public:
  // `wait` waits the given milliseconds, in the program's own way (letting messages through or
  // not).
  PatientFileSystem(FileSystem& files, std::function<void(int ms)> wait)
      : files_(files), wait_(std::move(wait)) {}

  // Receives a report of each call that had to wait for a held file.
  void SetReport(std::function<void(const HeldFileReport&)> report) { report_ = std::move(report); }

  FsError List(const std::string& pattern, std::vector<DirEntry>& entries) override {
    return files_.List(pattern, entries);
  }
  FsError GetAttributes(const std::string& path, FileAttributes& attributes) override {
    return files_.GetAttributes(path, attributes);
  }
  FsError ReadFile(const std::string& path, std::string& bytes) override;
  FsError WriteFile(const std::string& path, const std::string& bytes) override;
  FsError WriteNewFile(const std::string& path, const std::string& bytes) override;
  FsError AppendFile(const std::string& path, const std::string& bytes) override;
  FsError DeleteFile(const std::string& path) override;
  FsError ReplaceFile(const std::string& source, const std::string& target) override;
  FsError MoveFile(const std::string& source, const std::string& target) override;
  FsError CreateFolder(const std::string& path) override { return files_.CreateFolder(path); }
  std::string TextFromUtf16(std::u16string_view text) override {
    return files_.TextFromUtf16(text);
  }
  std::u16string TextToUtf16(std::string_view text) override { return files_.TextToUtf16(text); }
  std::uint32_t LastSystemError(FsError error) override;

 private:
  // Runs `call` on `path` until it is not refused for a held file or the waits are over. With
  // `denied_may_be`, a refusal with AccessDenied counts as a hold when `path` is an existing file
  // that is not read-only; a read-only file, a folder and a name that cannot be created fail at
  // once.
  FsError Patiently(const char* what, const std::string& path, bool denied_may_be,
                    const std::function<FsError()>& call);
  bool MayBeHeld(FsError error, const std::string& path, bool denied_may_be);

  FileSystem& files_;
  std::function<void(int ms)> wait_;
  std::function<void(const HeldFileReport&)> report_;
  bool reporting_ = false;  // a report that writes a log does not report its own waits
  FsError last_error_ = FsError::Ok;
  std::uint32_t last_system_error_ = 0;
};

}  // namespace gv
