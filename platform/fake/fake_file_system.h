#pragma once
// An in-memory file system with Windows semantics: drive letters, "\" separators, names
// compared without letter case, attributes, folders that refuse new files, a fixed listing
// order (names sorted without letter case, as NTFS lists them, after the "." and ".." of every
// folder but a drive's root), the system's limits on paths and fault injection. A folder added
// with "?" in its name stands for one whose name the system code page cannot hold: it is
// listed, but no path through it can be used. Text is converted to and from UTF-16 in
// windows-1252, the code page of a western Windows. It answers as Windows does, error numbers
// included: the cases of ports/tests/file_system_contract.h, which the win32 backend passes
// too, hold it to that.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ports/file_system.h"

namespace gv {

enum class FsOp {
  List, GetAttributes, Read, Write, WriteNew, Append, Delete, Replace, Move, CreateFolder
};

class FakeFileSystem : public FileSystem {
 public:
  // --- set-up for tests; folders on the way are created ---
  void AddFile(const std::string& path, const std::string& bytes, FileAttributes attributes = {});
  void AddFolder(const std::string& path);
  void SetReadOnly(const std::string& path, bool read_only = true);
  void SetHidden(const std::string& path, bool hidden = true);
  void SetSystem(const std::string& path, bool system = true);
  // A folder in which no file can be created or renamed to (existing files stay writable).
  void RefuseNewFiles(const std::string& folder, bool refuse = true);
  // A folder that is a link to another drive: a rename between it and the rest fails, as a
  // rename between volumes does.
  void PutOnOtherVolume(const std::string& folder);

  // --- other programs ---
  // What a program that holds a file open lets others do with it meanwhile: nothing (a backup
  // or sync tool, a program that copies it), or read it (a virus scanner, the search indexer).
  enum class Sharing { Nothing, Reading };
  // Another program holds the file `path` open for `ms` on the clock (SetClock; without one,
  // until ReleaseHolds). Meanwhile the calls that Windows refuses fail as on Windows: a read
  // (unless shared), a write, an append, a delete and a rename of the file with InUse (32), a
  // replace of it with AccessDenied (5). Its attributes and its listing stay as they are.
  void Hold(const std::string& path, std::int64_t ms, Sharing sharing = Sharing::Nothing);
  // The next file created whose path contains `path_part` (letter case ignored) is held from
  // its creation on, as a scanner opens a file that has just been written.
  void HoldNextCreated(const std::string& path_part, std::int64_t ms,
                       Sharing sharing = Sharing::Nothing);
  void ReleaseHolds();
  bool HeldForTesting(const std::string& path);
  // The clock on which holds end: the fake event loop's.
  void SetClock(std::function<std::int64_t()> now_ms) { clock_ = std::move(now_ms); }

  // --- inspection ---
  bool Exists(const std::string& path) const;
  std::optional<std::string> Content(const std::string& path) const;
  // Names of the entries directly in `folder`, in listing order.
  std::vector<std::string> Names(const std::string& folder) const;
  // Calls `visit` with every file (not folder): its key (FakePathKey), content and attributes.
  void ForEachFile(const std::function<void(const std::string& key, const std::string& content,
                                            const FileAttributes& attributes)>& visit) const;
  // Every path with its attributes and size, one a line: printed when an assertion fails.
  std::string ToString() const;

  // --- fault injection ---
  // Every call of the port is counted from 0 on; the call with number `n` (counted from now)
  // fails with `error` without changing anything.
  void FailCallNumber(int n, FsError error = FsError::Failed);
  // Every call of `op` whose path (or source or target) contains `path_part` (letter case
  // ignored) fails with `error`, from now on.
  void FailAlways(FsOp op, const std::string& path_part, FsError error);
  void ClearFaults();
  int CallCount() const { return calls_; }
  // Runs before every call with its operation and first path: lets a test act in the middle
  // of a sequence (a file vanishing during a check).
  std::function<void(FsOp, const std::string&)> before_call_for_testing;

  // --- the port ---
  FsError List(const std::string& pattern, std::vector<DirEntry>& entries) override;
  FsError GetAttributes(const std::string& path, FileAttributes& attributes) override;
  FsError ReadFile(const std::string& path, std::string& bytes) override;
  FsError WriteFile(const std::string& path, const std::string& bytes) override;
  FsError WriteNewFile(const std::string& path, const std::string& bytes) override;
  FsError AppendFile(const std::string& path, const std::string& bytes) override;
  FsError DeleteFile(const std::string& path) override;
  FsError ReplaceFile(const std::string& source, const std::string& target) override;
  FsError MoveFile(const std::string& source, const std::string& target) override;
  FsError CreateFolder(const std::string& path) override;
  std::uint32_t LastSystemError(FsError error) override;
  // A character outside windows-1252 becomes "?", as without the system's nearest characters;
  // one beyond the 16-bit range "??", one for each of its pair of surrogates, as wine gives it.
  std::string TextFromUtf16(std::u16string_view text) override;
  std::u16string TextToUtf16(std::string_view text) override;

 private:
  struct Node {
    std::string path;  // full path as created
    FileAttributes attributes;
    bool refuses_new_files = false;
    bool volume_root = false;
    std::string content;
  };
  struct Fault {
    FsOp op;
    std::string path_part;
    FsError error;
  };
  struct HoldOf {
    std::int64_t until_ms;  // held without a clock: for ever, until released
    Sharing sharing;
  };
  struct HeldWhenCreated {
    std::string path_part;  // upper case
    std::int64_t ms;
    Sharing sharing;
  };

  // Writes or appends, creating the file when it is missing.
  FsError Store(FsOp op, const std::string& path, const std::string& bytes);
  // Returns `error`, which the system tells by the number `system_error` (LastSystemError).
  FsError Refuse(FsError error, std::uint32_t system_error);
  // NotFound for `path`, a missing file or a missing folder on its way.
  FsError Missing(const std::string& path);
  FsError Enter(FsOp op, const std::string& a, const std::string& b = {});
  Node* Find(const std::string& path);
  const Node* Find(const std::string& path) const;
  FsError CanCreateIn(const std::string& path);
  FsError CanRename(const std::string& source, const std::string& target);
  void Insert(const std::string& path, Node node);
  // What Windows answers `op` on the file at `path` (the target of a replace when `target`)
  // while another program holds it; Ok when none does.
  FsError HoldAnswer(FsOp op, const std::string& path, bool target = false);
  // A file has just been created at `path`: held when HoldNextCreated asked for it.
  void Created(const std::string& path);

  std::map<std::string, Node> nodes_;  // key: normalised upper-case path
  int calls_ = 0;
  std::optional<std::pair<int, FsError>> fail_call_;
  std::vector<Fault> faults_;
  std::map<std::string, HoldOf> holds_;  // key: FakePathKey
  std::vector<HeldWhenCreated> held_when_created_;
  std::function<std::int64_t()> clock_;
  // The system's number of the last call's failure, when it is not SystemErrorNumber's.
  FsError last_error_ = FsError::Ok;
  std::uint32_t last_system_error_ = 0;
};

// Normalised key of a Windows path: upper case, "/" as "\", no trailing "\" (but "C:").
std::string FakePathKey(const std::string& path);

}  // namespace gv
