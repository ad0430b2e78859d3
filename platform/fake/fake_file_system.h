#pragma once
// An in-memory file system with Windows semantics: drive letters, "\" separators, names
// compared without letter case, attributes, folders that refuse new files, a fixed listing
// order (names sorted without letter case, as NTFS lists them), the system's limits on paths
// and fault injection. A folder added with "?" in its name stands for one whose name the
// system code page cannot hold: it is listed, but no path through it can be used.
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
  // A folder in which no file can be created or renamed to (existing files stay writable).
  void RefuseNewFiles(const std::string& folder, bool refuse = true);
  // A folder that is a link to another drive: a rename between it and the rest fails, as a
  // rename between volumes does.
  void PutOnOtherVolume(const std::string& folder);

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

  // Writes or appends, creating the file when it is missing.
  FsError Store(FsOp op, const std::string& path, const std::string& bytes);
  FsError Enter(FsOp op, const std::string& a, const std::string& b = {});
  Node* Find(const std::string& path);
  const Node* Find(const std::string& path) const;
  FsError CanCreateIn(const std::string& path) const;
  FsError CanRename(const std::string& source, const std::string& target) const;
  void Insert(const std::string& path, Node node);

  std::map<std::string, Node> nodes_;  // key: normalised upper-case path
  int calls_ = 0;
  std::optional<std::pair<int, FsError>> fail_call_;
  std::vector<Fault> faults_;
};

// Normalised key of a Windows path: upper case, "/" as "\", no trailing "\" (but "C:").
std::string FakePathKey(const std::string& path);

}  // namespace gv
