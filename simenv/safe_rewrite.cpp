#include "safe_rewrite.h"

#include "sim_folders.h"
#include "text_lines.h"

namespace gv {
namespace {

// More names than this taken means something else is wrong with the folder.
constexpr int kMaxNameTries = 100;

// The scratch file's stem in the folder of `path`.
std::string ScratchStem(const std::string& path) {
  const auto slash = path.rfind('\\');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kScratchStem;
}

// Reads a text file for a rewrite; UTF-16 text is refused before anything is written.
FsError ReadText(FileSystem& files, const std::string& path, std::string& bytes) {
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  return IsUtf16Text(bytes) ? FsError::NotAnsiText : FsError::Ok;
}

}  // namespace

FsError WriteUnusedFile(FileSystem& files, const std::string& stem, const std::string& extension,
                        const std::string& bytes, std::string& created) {
  for (int i = 0; i < kMaxNameTries; ++i) {
    const std::string path = stem + (i == 0 ? std::string() : std::to_string(i)) + extension;
    const FsError error = files.WriteNewFile(path, bytes);
    if (error == FsError::Exists) continue;
    if (error == FsError::Ok) created = path;
    return error;
  }
  return FsError::Exists;
}

FsError WriteFileSafely(FileSystem& files, const std::string& path, const std::string& bytes) {
  std::string scratch;
  FsError error = WriteUnusedFile(files, ScratchStem(path), kScratchExtension, bytes, scratch);
  if (error != FsError::Ok) return error;
  error = files.ReplaceFile(scratch, path);
  if (error != FsError::Ok) files.DeleteFile(scratch);
  return error;
}

std::string ChangeEachLine(std::string_view bytes, const LineChange& change) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  ForEachLine(bytes, [&](std::string_view line) {
    const LineEdit edit = change(line);
    if (edit.kind != LineEdit::Kind::Drop) {
      out += edit.kind == LineEdit::Kind::Keep ? line : std::string_view(edit.text);
      out += "\r\n";
    }
    return true;
  });
  return out;
}

FsError RewriteEachLine(FileSystem& files, const std::string& path, const LineChange& change,
                        std::string* written) {
  std::string bytes;
  if (FsError error = ReadText(files, path, bytes); error != FsError::Ok) return error;
  const std::string content = ChangeEachLine(bytes, change);
  const FsError error = WriteFileSafely(files, path, content);
  if (error == FsError::Ok && written) *written = content;
  return error;
}

FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change) {
  std::string bytes;
  if (FsError error = ReadText(files, path, bytes); error != FsError::Ok) return error;
  std::vector<std::string> lines = SplitLines(bytes);
  change(lines);
  return WriteFileSafely(files, path, JoinLines(lines));
}

FsError MakeBackupOnce(FileSystem& files, const std::string& path) {
  const std::string backup = path + ".bak";
  if (FileExists(files, backup)) return FsError::Ok;
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  std::string scratch;
  FsError error = WriteUnusedFile(files, ScratchStem(path), kScratchExtension, bytes, scratch);
  if (error != FsError::Ok) return error;
  // A rename that does not replace: a copy that appeared meanwhile stays as it is.
  error = files.MoveFile(scratch, backup);
  if (error != FsError::Ok) files.DeleteFile(scratch);
  return error == FsError::Exists ? FsError::Ok : error;
}

}  // namespace gv
