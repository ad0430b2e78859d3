#include "safe_rewrite.h"

#include "sim_folders.h"
#include "text_lines.h"

namespace gv {
namespace {

// The file beside a target that its new content is written to before the rename.
std::string SiblingTemp(const std::string& path) { return path + ".gvnew"; }

// Writes `bytes` to `temp`, then puts it in place of `target`; `temp` never stays behind.
FsError WriteThenReplace(FileSystem& files, const std::string& temp, const std::string& target,
                         const std::string& bytes) {
  FsError error = files.WriteFile(temp, bytes);
  if (error == FsError::Ok) error = files.ReplaceFile(temp, target);
  if (error != FsError::Ok) files.DeleteFile(temp);
  return error;
}

}  // namespace

FsError WriteFileSafely(FileSystem& files, const std::string& path, const std::string& bytes) {
  return WriteThenReplace(files, SiblingTemp(path), path, bytes);
}

FsError RewriteThroughScratch(FileSystem& files, const std::string& simulator_folder,
                              const std::string& path, const LineChange& change,
                              std::string* written) {
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(bytes)) {
    if (auto changed = change(line)) lines.push_back(std::move(*changed));
  }
  const std::string content = JoinLines(lines);
  const FsError error = WriteThenReplace(files, simulator_folder + kScratchFileName, path, content);
  if (error == FsError::Ok && written) *written = content;
  return error;
}

FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change) {
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  std::vector<std::string> lines = SplitLines(bytes);
  change(lines);
  return WriteFileSafely(files, path, JoinLines(lines));
}

FsError MakeBackupOnce(FileSystem& files, const std::string& path) {
  const std::string backup = path + ".bak";
  if (FileExists(files, backup)) return FsError::Ok;
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  const std::string temp = SiblingTemp(backup);
  FsError error = files.WriteFile(temp, bytes);
  // A rename that does not replace: a copy that appeared meanwhile stays as it is.
  if (error == FsError::Ok) error = files.MoveFile(temp, backup);
  if (error != FsError::Ok) files.DeleteFile(temp);
  return error == FsError::Exists ? FsError::Ok : error;
}

}  // namespace gv
