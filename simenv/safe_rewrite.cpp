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

FsError RewriteEachLine(FileSystem& files, const std::string& path, const LineChange& change,
                        const FileAttributes* known_attributes) {
  FileText text;
  if (FsError error = ReadFileText(files, path, text); error != FsError::Ok) return error;
  std::string content;
  const bool changed = text.Change(files, change, content) && content != text.bytes();
  // Writing the same bytes again would cost a flush and a rename and put the file at risk for
  // nothing. A target the replace would refuse is still refused, so that callers see a
  // read-only file whether or not it had something to change.
  return changed            ? WriteFileSafely(files, path, content)
         : known_attributes ? CheckReplaceable(*known_attributes)
                            : CheckReplaceable(files, path);
}

FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change) {
  FileText text;
  if (FsError error = ReadFileText(files, path, text); error != FsError::Ok) return error;
  std::vector<std::string> lines = SplitLines(text.text());
  change(lines);
  const std::string content = text.Encode(files, lines);
  return content == text.bytes() ? CheckReplaceable(files, path)
                                  : WriteFileSafely(files, path, content);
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
