#include "simenv/safe_rewrite.h"

#include "simenv/file_checks.h"
#include "simenv/text_lines.h"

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

// What a replace of `path` would answer for the target itself, found with one attribute query
// instead of a write: AccessDenied for a read-only file (or a folder), as ReplaceFile refuses
// it. What only a write can show (a folder that refuses new files, a full disk) is not known.
FsError CheckReplaceable(const FileAttributes& attributes) {
  return attributes.read_only || attributes.directory ? FsError::AccessDenied : FsError::Ok;
}

FsError CheckReplaceable(FileSystem& files, const std::string& path) {
  FileAttributes attributes;
  if (FsError error = files.GetAttributes(path, attributes); error != FsError::Ok) return error;
  return CheckReplaceable(attributes);
}

// ChangeEachLine's work. False when every line is kept and ends in CR LF: the new content is
// the old one, and `out` is left alone rather than filled with a copy of it.
bool ChangeLines(std::string_view bytes, const LineChange& change, std::string& out) {
  bool changed = false;
  std::size_t same = 0;  // up to here the new content is the old one
  ForEachLine(bytes, [&](std::string_view line) {
    const LineEdit edit = change(line);
    if (!changed) {
      const auto end = static_cast<std::size_t>(line.data() - bytes.data()) + line.size();
      if (edit.kind == LineEdit::Kind::Keep && bytes.substr(end, 2) == "\r\n") {
        same = end + 2;
        return true;
      }
      // The part that stays the same is copied in one piece.
      changed = true;
      out.reserve(bytes.size() + bytes.size() / 16);
      out.assign(bytes.substr(0, same));
    }
    if (edit.kind != LineEdit::Kind::Drop) {
      out += edit.kind == LineEdit::Kind::Keep ? line : std::string_view(edit.text);
      out += "\r\n";
    }
    return true;
  });
  return changed;
}

// "Tarvo.tmp", "Tarvo1.tmp", ...: a name that WriteUnusedFile gives a scratch file.
bool IsScratchName(const std::string& name) {
  const std::string upper = UpperCase(name);
  const std::string stem = UpperCase(kScratchStem);
  const std::string extension = UpperCase(kScratchExtension);
  if (upper.size() < stem.size() + extension.size() || upper.compare(0, stem.size(), stem) != 0 ||
      upper.compare(upper.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  for (std::size_t i = stem.size(); i < upper.size() - extension.size(); ++i) {
    if (upper[i] < '0' || upper[i] > '9') return false;
  }
  return true;
}

}  // namespace

void RemoveLeftScratchFiles(FileSystem& files, const std::string& folder) {
  std::vector<DirEntry> entries;
  if (files.List(folder + kScratchStem + "*" + kScratchExtension, entries) != FsError::Ok) return;
  for (const DirEntry& entry : entries) {
    if (!entry.attributes.directory && IsScratchName(entry.name)) {
      files.DeleteFile(folder + entry.name);
    }
  }
}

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
  return ChangeLines(bytes, change, out) ? out : std::string(bytes);
}

FsError RewriteEachLine(FileSystem& files, const std::string& path, const LineChange& change,
                        const FileAttributes* known_attributes) {
  std::string bytes;
  if (FsError error = ReadText(files, path, bytes); error != FsError::Ok) return error;
  std::string content;
  const bool changed = ChangeLines(bytes, change, content) && content != bytes;
  // Writing the same bytes again would cost a flush and a rename and put the file at risk for
  // nothing. A target the replace would refuse is still refused, so that callers see a
  // read-only file whether or not it had something to change.
  return changed            ? WriteFileSafely(files, path, content)
         : known_attributes ? CheckReplaceable(*known_attributes)
                            : CheckReplaceable(files, path);
}

FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change) {
  std::string bytes;
  if (FsError error = ReadText(files, path, bytes); error != FsError::Ok) return error;
  std::vector<std::string> lines = SplitLines(bytes);
  change(lines);
  const std::string content = JoinLines(lines);
  return content == bytes ? CheckReplaceable(files, path) : WriteFileSafely(files, path, content);
}

FsError CreateFileSafely(FileSystem& files, const std::string& path, const std::string& bytes) {
  std::string scratch;
  FsError error = WriteUnusedFile(files, ScratchStem(path), kScratchExtension, bytes, scratch);
  if (error != FsError::Ok) return error;
  // A rename that does not replace: a file that appeared meanwhile stays as it is.
  error = files.MoveFile(scratch, path);
  if (error != FsError::Ok) files.DeleteFile(scratch);
  return error;
}

FsError MakeBackupOnce(FileSystem& files, const std::string& path) {
  const std::string backup = path + ".bak";
  if (FileLengthReadable(files, backup)) return FsError::Ok;
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  const FsError error = CreateFileSafely(files, backup, bytes);
  return error == FsError::Exists ? FsError::Ok : error;
}

}  // namespace gv
