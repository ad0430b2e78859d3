#pragma once
// Files and folders as the programs see them on Windows: paths with drive letters and "\",
// names compared without letter case, bytes in the system code page, and text that a file holds
// in UTF-16 converted to and from that code page as the system converts it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

enum class FsError {
  Ok = 0,
  NotFound,      // the file or a folder on its path does not exist
  AccessDenied,  // read-only file, folder that refuses new files, no right
  InUse,         // another process holds the file
  Exists,        // the target exists and the operation does not replace
  NameTooLong,   // the path is longer than the system's paths can be (kMaxPathLength)
  BadName,       // a name the system cannot use, such as one holding "?" or "*"
  NotAnsiText,   // UTF-16 text where the program takes none, or in a form it does not take
  Failed,        // anything else (disk full, ...)
};

// Paths of this many characters or more are refused with NameTooLong: the system's ...A
// functions handle no longer ones.
inline constexpr std::size_t kMaxPathLength = 260;

// A short English reason, for lists shown to the pilot.
const char* DescribeFsError(FsError error);

// The system's error number that stands for `error` (ERROR_ACCESS_DENIED, 5, for AccessDenied),
// 0 for Ok and for NotAnsiText, which is no error of the system's.
std::uint32_t SystemErrorNumber(FsError error);

struct FileAttributes {
  bool directory = false;
  bool read_only = false;
  bool hidden = false;
  bool system = false;
};

struct DirEntry {
  // As stored, without the folder. A character that the system code page cannot hold comes
  // back as "?", which no real name holds: such an entry cannot be opened by this name.
  std::string name;
  FileAttributes attributes;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Lists the entries that match the last component of `pattern` ("*" and "?" wildcards,
  // "*.*" matching every name), in the file system's own order. Folders, hidden and system
  // entries are included. Ok with an empty list when nothing matches; NotFound when the folder
  // does not exist.
  virtual FsError List(const std::string& pattern, std::vector<DirEntry>& entries) = 0;

  virtual FsError GetAttributes(const std::string& path, FileAttributes& attributes) = 0;

  // Reads the whole file.
  virtual FsError ReadFile(const std::string& path, std::string& bytes) = 0;

  // Creates or truncates the file, writes all bytes and flushes them to the disk before it
  // returns. A read-only file is refused.
  virtual FsError WriteFile(const std::string& path, const std::string& bytes) = 0;

  // Creates a new file with the bytes and flushes them; Exists when an entry of that name is
  // already there, which stays as it was. A failure leaves no file behind.
  virtual FsError WriteNewFile(const std::string& path, const std::string& bytes) = 0;

  // Appends the bytes, creating the file when it is missing, and flushes them.
  virtual FsError AppendFile(const std::string& path, const std::string& bytes) = 0;

  virtual FsError DeleteFile(const std::string& path) = 0;

  // Puts `source` in place of `target` in one step (a rename that replaces, written through).
  // The target may be missing. A read-only target is refused with AccessDenied and keeps its
  // content. The target keeps its hidden and system attributes. `source` is gone afterwards
  // only on success.
  virtual FsError ReplaceFile(const std::string& source, const std::string& target) = 0;

  // Renames `source` to `target`; fails with Exists when `target` exists.
  virtual FsError MoveFile(const std::string& source, const std::string& target) = 0;

  virtual FsError CreateFolder(const std::string& path) = 0;

  // Text in the system code page of UTF-16 text, as the system converts it for the programs
  // of the code page (the simulator's titles, the windows' texts): a character the code page
  // cannot hold becomes the nearest one it holds or "?". And code page text in UTF-16.
  virtual std::string TextFromUtf16(std::u16string_view text) = 0;
  virtual std::u16string TextToUtf16(std::string_view text) = 0;

  // The system's own error number for `error`, which the call just made on this thread
  // returned, for the controller's log: the one the system gave when it gave one, otherwise
  // SystemErrorNumber(error).
  virtual std::uint32_t LastSystemError(FsError error) { return SystemErrorNumber(error); }
};

}  // namespace gv
