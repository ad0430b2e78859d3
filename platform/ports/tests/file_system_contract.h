#pragma once
// What the file-system port answers, as Windows answers it: files that another program holds
// open, read-only files, folders, hidden and system files, replaces and renames, listings, with
// the system's error numbers. One table for every backend: the native tests run it on the fake
// file system, the win32 backend check on the real API. A backend gives a fresh folder for each
// case, sets the attributes the port cannot set, and holds a file open as another program would.
//
// Where wine answers otherwise than Windows, a case names the difference and wine's answer, and
// the answer is accepted only when the backend runs under wine: the fake follows Windows. What
// the win32 backend itself mends (wine replaces or truncates a read-only file) is no difference
// here: the cases hold the backend to Windows' answer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/file_system.h"

namespace gv::fs_contract {

// What the other program that holds a file open lets others do meanwhile: nothing (a backup or
// sync tool), or read it (a virus scanner, the search indexer). Neither lets it be deleted.
enum class Sharing { Nothing, Reading };

class Backend {
 public:
  virtual ~Backend() = default;
  // A new empty folder for one case, without a "\" at its end.
  virtual std::string NewFolder() = 0;
  virtual FileSystem& Files() = 0;
  // Sets read-only, hidden and system as given; false when it could not.
  virtual bool SetAttributes(const std::string& path, const FileAttributes& attributes) = 0;
  // Another program opens the file at `path` and keeps it open until Release.
  virtual bool Hold(const std::string& path, Sharing sharing) = 0;
  virtual void Release() = 0;
  // The API is wine's: the differences the cases name are accepted.
  virtual bool UnderWine() const { return false; }
  // Shown with a broken expectation (the fake's entries).
  virtual std::string Dump() { return {}; }
};

// An entry of a case's folder: a file and its bytes, or a folder when the name ends in "\".
struct Entry {
  std::string name;
  std::string content = {};
  FileAttributes attributes = {};
};
using Entries = std::vector<Entry>;

enum class Call { Read, Write, WriteNew, Append, Delete, Replace, Move, CreateFolder, Attributes,
                  List };

struct Answer {
  FsError error = FsError::Ok;
  std::uint32_t system_error = 0;  // LastSystemError(error) after a failure
  // What a successful call gives back: the bytes read, the attributes (Describe), the names
  // listed (sorted, a folder with "\" at its end).
  std::string result = {};
  // Every entry of the folder afterwards; without it, the folder is as it was given.
  std::optional<Entries> after = std::nullopt;
};

struct Case {
  const char* name;
  Entries given = {};
  const char* held = nullptr;  // the entry another program holds open during the call
  Sharing sharing = Sharing::Nothing;
  Call call = Call::Read;
  std::string path = {};   // in the folder; for List the pattern
  std::string other = {};  // the bytes to write; the target of a replace or rename
  Answer windows = {};
  // How wine differs, and what it answers instead.
  const char* wine_differs = nullptr;
  std::optional<Answer> wine = std::nullopt;
};

// Bytes with their control characters shown, for messages.
inline std::string Visible(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

inline std::string Describe(const FileAttributes& attributes) {
  std::string text = attributes.directory ? "folder" : "file";
  if (attributes.read_only) text += " read-only";
  if (attributes.hidden) text += " hidden";
  if (attributes.system) text += " system";
  return text;
}

inline std::string Describe(const Entries& entries) {
  std::vector<std::string> lines;
  for (const Entry& entry : entries) {
    FileAttributes attributes = entry.attributes;
    attributes.directory = !entry.name.empty() && entry.name.back() == '\\';
    lines.push_back(entry.name + " " + Describe(attributes) +
                    (attributes.directory ? "" : " \"" + Visible(entry.content) + "\""));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

inline std::string Describe(const Answer& answer, const Entries& given) {
  return std::string(DescribeFsError(answer.error)) + " (" +
         std::to_string(answer.system_error) + ") \"" + Visible(answer.result) + "\"; then " +
         Describe(answer.after ? *answer.after : given);
}

namespace internal {

constexpr FileAttributes kReadOnly = {.read_only = true};
constexpr FileAttributes kHidden = {.hidden = true};
constexpr FileAttributes kHiddenSystem = {.hidden = true, .system = true};

inline const std::string kBinary = std::string("line\r\nNUL\0byte\xff\rend", 20);
inline const std::string kTooLong = std::string(300, 'x');

// What is refused: the error and the system's number, the folder as it was.
inline Answer Refused(FsError error, std::uint32_t system_error) {
  return {error, system_error, {}, std::nullopt};
}
inline Answer Gives(std::string result) { return {FsError::Ok, 0, std::move(result)}; }
inline Answer Leaves(Entries after) { return {FsError::Ok, 0, {}, std::move(after)}; }

}  // namespace internal

// The cases, each with the answer Windows gives.
inline const std::vector<Case>& Cases() {
  using namespace internal;
  using enum Call;
  constexpr FsError InUse = FsError::InUse;
  constexpr FsError Denied = FsError::AccessDenied;
  constexpr FsError NotFound = FsError::NotFound;
  constexpr FsError Exists = FsError::Exists;
  // The system's numbers.
  constexpr std::uint32_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5,
                          kSharingViolation = 32, kFileExists = 80, kInvalidName = 123,
                          kAlreadyExists = 183, kNameTooLong = 206;
  const Entry old_file = {"a.txt", "old"};
  const Entry new_file = {"b.new", "new"};
  const Entry read_only = {"a.txt", "old", kReadOnly};
  const Entry folder = {"sub\\", ""};
  static const std::vector<Case> cases = {
      // Held by another program that shares nothing. Sharing is checked per open handle, so
      // the other program may be this one: only the handle's sharing counts.
      {.name = "read a file held without sharing", .given = {old_file}, .held = "a.txt",
       .call = Read, .path = "a.txt", .windows = Refused(InUse, kSharingViolation)},
      {.name = "write a held file", .given = {old_file}, .held = "a.txt", .call = Write,
       .path = "a.txt", .other = "new", .windows = Refused(InUse, kSharingViolation)},
      {.name = "append to a held file", .given = {old_file}, .held = "a.txt", .call = Append,
       .path = "a.txt", .other = "new", .windows = Refused(InUse, kSharingViolation)},
      // The name is taken before any sharing is asked about.
      {.name = "write a new file over a held one", .given = {old_file}, .held = "a.txt",
       .call = WriteNew, .path = "a.txt", .other = "new", .windows = Refused(Exists, kFileExists)},
      {.name = "delete a held file", .given = {old_file}, .held = "a.txt", .call = Delete,
       .path = "a.txt", .windows = Refused(InUse, kSharingViolation)},
      // A rename over a file that is open is refused, not a sharing violation: the rename itself
      // opens only its source.
      {.name = "replace a held file", .given = {old_file, new_file}, .held = "a.txt",
       .call = Replace, .path = "b.new", .other = "a.txt",
       .windows = Refused(Denied, kAccessDenied)},
      {.name = "replace with a held file", .given = {old_file, new_file}, .held = "b.new",
       .call = Replace, .path = "b.new", .other = "a.txt",
       .windows = Refused(InUse, kSharingViolation)},
      {.name = "rename a held file", .given = {old_file}, .held = "a.txt", .call = Move,
       .path = "a.txt", .other = "c.txt", .windows = Refused(InUse, kSharingViolation)},
      {.name = "attributes of a held file", .given = {old_file}, .held = "a.txt",
       .call = Attributes, .path = "a.txt", .windows = Gives("file")},
      {.name = "list a held file", .given = {old_file}, .held = "a.txt", .call = List,
       .path = "*", .windows = Gives(".\\ ..\\ a.txt")},

      // Held by a program that lets others read it.
      {.name = "read a file held sharing reading", .given = {old_file}, .held = "a.txt",
       .sharing = Sharing::Reading, .call = Read, .path = "a.txt", .windows = Gives("old")},
      {.name = "write a file held sharing reading", .given = {old_file}, .held = "a.txt",
       .sharing = Sharing::Reading, .call = Write, .path = "a.txt", .other = "new",
       .windows = Refused(InUse, kSharingViolation)},
      {.name = "append to a file held sharing reading", .given = {old_file}, .held = "a.txt",
       .sharing = Sharing::Reading, .call = Append, .path = "a.txt", .other = "new",
       .windows = Refused(InUse, kSharingViolation)},
      {.name = "write a new file over one held sharing reading", .given = {old_file},
       .held = "a.txt", .sharing = Sharing::Reading, .call = WriteNew, .path = "a.txt",
       .other = "new", .windows = Refused(Exists, kFileExists)},
      {.name = "delete a file held sharing reading", .given = {old_file}, .held = "a.txt",
       .sharing = Sharing::Reading, .call = Delete, .path = "a.txt",
       .windows = Refused(InUse, kSharingViolation)},
      {.name = "replace a file held sharing reading", .given = {old_file, new_file},
       .held = "a.txt", .sharing = Sharing::Reading, .call = Replace, .path = "b.new",
       .other = "a.txt", .windows = Refused(Denied, kAccessDenied)},
      {.name = "replace with a file held sharing reading", .given = {old_file, new_file},
       .held = "b.new", .sharing = Sharing::Reading, .call = Replace, .path = "b.new",
       .other = "a.txt", .windows = Refused(InUse, kSharingViolation)},
      {.name = "rename a file held sharing reading", .given = {old_file}, .held = "a.txt",
       .sharing = Sharing::Reading, .call = Move, .path = "a.txt", .other = "c.txt",
       .windows = Refused(InUse, kSharingViolation)},
      {.name = "attributes of a file held sharing reading", .given = {old_file},
       .held = "a.txt", .sharing = Sharing::Reading, .call = Attributes, .path = "a.txt",
       .windows = Gives("file")},

      // Read-only files keep their content; they can be read and renamed.
      {.name = "write a read-only file", .given = {read_only}, .call = Write, .path = "a.txt",
       .other = "new", .windows = Refused(Denied, kAccessDenied)},
      {.name = "append to a read-only file", .given = {read_only}, .call = Append,
       .path = "a.txt", .other = "new", .windows = Refused(Denied, kAccessDenied)},
      {.name = "delete a read-only file", .given = {read_only}, .call = Delete, .path = "a.txt",
       .windows = Refused(Denied, kAccessDenied)},
      {.name = "replace a read-only file", .given = {read_only, new_file}, .call = Replace,
       .path = "b.new", .other = "a.txt", .windows = Refused(Denied, kAccessDenied)},
      {.name = "write a new file over a read-only one", .given = {read_only}, .call = WriteNew,
       .path = "a.txt", .other = "new", .windows = Refused(Exists, kFileExists)},
      {.name = "read a read-only file", .given = {read_only}, .call = Read, .path = "a.txt",
       .windows = Gives("old")},
      {.name = "attributes of a read-only file", .given = {read_only}, .call = Attributes,
       .path = "a.txt", .windows = Gives("file read-only")},
      {.name = "rename a read-only file", .given = {read_only}, .call = Move, .path = "a.txt",
       .other = "c.txt", .windows = Leaves({{"c.txt", "old", kReadOnly}})},

      // Folders: files cannot be opened, replaced or deleted in their place.
      {.name = "create a folder", .call = CreateFolder, .path = "sub",
       .windows = Leaves({folder})},
      {.name = "create an existing folder", .given = {folder}, .call = CreateFolder,
       .path = "sub", .windows = Refused(Exists, kAlreadyExists)},
      {.name = "create a folder in a missing folder", .call = CreateFolder, .path = "none\\sub",
       .windows = Refused(NotFound, kPathNotFound)},
      {.name = "attributes of a folder", .given = {folder}, .call = Attributes, .path = "sub",
       .windows = Gives("folder")},
      {.name = "read a folder", .given = {folder}, .call = Read, .path = "sub",
       .windows = Refused(Denied, kAccessDenied)},
      {.name = "write a folder", .given = {folder}, .call = Write, .path = "sub",
       .other = "new", .windows = Refused(Denied, kAccessDenied)},
      {.name = "append to a folder", .given = {folder}, .call = Append, .path = "sub",
       .other = "new", .windows = Refused(Denied, kAccessDenied)},
      {.name = "write a new file over a folder", .given = {folder}, .call = WriteNew,
       .path = "sub", .other = "new", .windows = Refused(Exists, kFileExists)},
      {.name = "delete a folder as a file", .given = {folder}, .call = Delete, .path = "sub",
       .windows = Refused(Denied, kAccessDenied)},
      {.name = "replace a folder", .given = {folder, new_file}, .call = Replace,
       .path = "b.new", .other = "sub", .windows = Refused(Denied, kAccessDenied)},
      {.name = "rename onto a folder", .given = {folder, old_file}, .call = Move,
       .path = "a.txt", .other = "sub", .windows = Refused(Exists, kAlreadyExists)},

      // A missing file is error 2; a missing folder on its path, 3.
      {.name = "read a missing file", .call = Read, .path = "a.txt",
       .windows = Refused(NotFound, kFileNotFound)},
      {.name = "read in a missing folder", .call = Read, .path = "none\\a.txt",
       .windows = Refused(NotFound, kPathNotFound)},
      {.name = "attributes of a missing file", .call = Attributes, .path = "a.txt",
       .windows = Refused(NotFound, kFileNotFound)},
      {.name = "delete a missing file", .call = Delete, .path = "a.txt",
       .windows = Refused(NotFound, kFileNotFound)},
      {.name = "write in a missing folder", .call = Write, .path = "none\\a.txt",
       .other = "new", .windows = Refused(NotFound, kPathNotFound)},
      {.name = "write a new file in a missing folder", .call = WriteNew, .path = "none\\a.txt",
       .other = "new", .windows = Refused(NotFound, kPathNotFound)},
      {.name = "append in a missing folder", .call = Append, .path = "none\\a.txt",
       .other = "new", .windows = Refused(NotFound, kPathNotFound)},
      {.name = "list a missing folder", .call = List, .path = "none\\*",
       .windows = Refused(NotFound, kPathNotFound)},

      // Writing.
      {.name = "write a new file", .call = Write, .path = "a.txt", .other = kBinary,
       .windows = Leaves({{"a.txt", kBinary}})},
      {.name = "write over a file", .given = {{"a.txt", kBinary}}, .call = Write,
       .path = "a.txt", .other = "short", .windows = Leaves({{"a.txt", "short"}})},
      {.name = "read bytes as written", .given = {{"a.txt", kBinary}}, .call = Read,
       .path = "a.txt", .windows = Gives(kBinary)},
      {.name = "write a new file beside others", .given = {old_file}, .call = WriteNew,
       .path = "c.txt", .other = "new", .windows = Leaves({old_file, {"c.txt", "new"}})},
      {.name = "write a new file over a file", .given = {old_file}, .call = WriteNew,
       .path = "A.TXT", .other = "new", .windows = Refused(Exists, kFileExists)},
      {.name = "append, creating the file", .call = Append, .path = "a.txt", .other = "one",
       .windows = Leaves({{"a.txt", "one"}})},
      {.name = "append", .given = {old_file}, .call = Append, .path = "a.txt",
       .other = "\r\nnew", .windows = Leaves({{"a.txt", "old\r\nnew"}})},
      {.name = "delete a file", .given = {old_file, new_file}, .call = Delete, .path = "a.txt",
       .windows = Leaves({new_file})},

      // Hidden and system files stay so when they are written or replaced.
      {.name = "write a hidden file", .given = {{"a.txt", "old", kHidden}}, .call = Write,
       .path = "a.txt", .other = "new", .windows = Leaves({{"a.txt", "new", kHidden}})},
      {.name = "write a hidden system file", .given = {{"a.txt", "old", kHiddenSystem}},
       .call = Write, .path = "a.txt", .other = "new",
       .windows = Leaves({{"a.txt", "new", kHiddenSystem}})},
      {.name = "append to a hidden file", .given = {{"a.txt", "old", kHidden}}, .call = Append,
       .path = "a.txt", .other = "+", .windows = Leaves({{"a.txt", "old+", kHidden}})},
      {.name = "replace a hidden system file",
       .given = {{"a.txt", "old", kHiddenSystem}, new_file}, .call = Replace, .path = "b.new",
       .other = "a.txt", .windows = Leaves({{"a.txt", "new", kHiddenSystem}})},

      // Replaces and renames: the source is gone only on success.
      {.name = "replace a file", .given = {old_file, new_file}, .call = Replace,
       .path = "b.new", .other = "a.txt", .windows = Leaves({{"a.txt", "new"}})},
      {.name = "replace a missing file", .given = {new_file}, .call = Replace, .path = "b.new",
       .other = "a.txt", .windows = Leaves({{"a.txt", "new"}})},
      {.name = "replace with a missing file", .given = {old_file}, .call = Replace,
       .path = "b.new", .other = "a.txt", .windows = Refused(NotFound, kFileNotFound)},
      {.name = "replace in a missing folder", .given = {new_file}, .call = Replace,
       .path = "b.new", .other = "none\\a.txt", .windows = Refused(NotFound, kPathNotFound)},
      {.name = "rename a file", .given = {old_file}, .call = Move, .path = "a.txt",
       .other = "c.txt", .windows = Leaves({{"c.txt", "old"}})},
      {.name = "rename onto an existing file", .given = {old_file, {"c.txt", "c"}},
       .call = Move, .path = "a.txt", .other = "c.txt",
       .windows = Refused(Exists, kAlreadyExists)},
      {.name = "rename a missing file", .call = Move, .path = "a.txt", .other = "c.txt",
       .windows = Refused(NotFound, kFileNotFound)},
      {.name = "rename into a missing folder", .given = {old_file}, .call = Move,
       .path = "a.txt", .other = "none\\c.txt", .windows = Refused(NotFound, kPathNotFound)},
      // The same file under another letter case is no other file.
      {.name = "rename changing the letter case", .given = {old_file}, .call = Move,
       .path = "a.txt", .other = "A.TXT", .windows = Leaves({{"A.TXT", "old"}}),
       .wine_differs = "finds the Linux file by its old name and leaves that name",
       .wine = Leaves({old_file})},

      // Listings: hidden entries and folders included, names compared without letter case, "."
      // and ".." in every folder but a drive's root.
      {.name = "list an empty folder", .call = List, .path = "*",
       .windows = Gives(".\\ ..\\")},
      {.name = "list everything",
       .given = {{"one.cfg", "1"}, {"two.CFG", "2", kHidden}, {"skip.txt", "3"}, folder},
       .call = List, .path = "*.*", .windows = Gives(".\\ ..\\ one.cfg skip.txt sub\\ two.CFG")},
      {.name = "list by extension",
       .given = {{"one.cfg", "1"}, {"two.CFG", "2", kHidden}, {"skip.txt", "3"}, folder},
       .call = List, .path = "*.cfg", .windows = Gives("one.cfg two.CFG")},
      {.name = "list one name in another letter case", .given = {{"one.cfg", "1"}},
       .call = List, .path = "ONE.CFG", .windows = Gives("one.cfg")},
      {.name = "list a folder by its name", .given = {folder}, .call = List, .path = "sub",
       .windows = Gives("sub\\")},
      {.name = "list what matches nothing", .given = {{"one.cfg", "1"}}, .call = List,
       .path = "*.xyz", .windows = Gives("")},

      // Names the system refuses whatever is on the disk.
      {.name = "read a path too long", .call = Read, .path = kTooLong,
       .windows = Refused(FsError::NameTooLong, kNameTooLong)},
      {.name = "write a path too long", .call = Write, .path = kTooLong, .other = "new",
       .windows = Refused(FsError::NameTooLong, kNameTooLong)},
      {.name = "delete a path too long", .call = Delete, .path = kTooLong,
       .windows = Refused(FsError::NameTooLong, kNameTooLong)},
      {.name = "attributes of a path too long", .call = Attributes, .path = kTooLong,
       .windows = Refused(FsError::NameTooLong, kNameTooLong)},
      {.name = "list a path too long", .call = List, .path = kTooLong + "\\*",
       .windows = Refused(FsError::NameTooLong, kNameTooLong)},
      {.name = "read a name with a wildcard", .given = {old_file}, .call = Read,
       .path = "a?txt", .windows = Refused(FsError::BadName, kInvalidName)},
      {.name = "write a name with a wildcard", .call = Write, .path = "a*.txt", .other = "new",
       .windows = Refused(FsError::BadName, kInvalidName)},
  };
  return cases;
}

// Runs one case on a backend; `expect` is told every expectation, with what broke it.
inline void RunCase(const Case& c, Backend& backend,
                    const std::function<void(bool ok, const std::string& what)>& expect) {
  FileSystem& files = backend.Files();
  const std::string folder = backend.NewFolder();
  const auto path = [&](const std::string& name) { return folder + "\\" + name; };
  const std::string what = std::string(c.name) + ": ";

  for (const Entry& entry : c.given) {
    const bool is_folder = entry.name.back() == '\\';
    const std::string at = path(is_folder ? entry.name.substr(0, entry.name.size() - 1)
                                          : entry.name);
    const FsError error =
        is_folder ? files.CreateFolder(at) : files.WriteFile(at, entry.content);
    expect(error == FsError::Ok, what + "cannot set up " + entry.name + ": " +
                                     DescribeFsError(error));
    const FileAttributes& a = entry.attributes;
    if (a.read_only || a.hidden || a.system) {
      expect(backend.SetAttributes(at, a), what + "cannot set the attributes of " + entry.name);
    }
  }
  if (c.held) expect(backend.Hold(path(c.held), c.sharing), what + "cannot hold " + c.held);

  Answer got;
  const std::string at = path(c.path);
  switch (c.call) {
    case Call::Read: got.error = files.ReadFile(at, got.result); break;
    case Call::Write: got.error = files.WriteFile(at, c.other); break;
    case Call::WriteNew: got.error = files.WriteNewFile(at, c.other); break;
    case Call::Append: got.error = files.AppendFile(at, c.other); break;
    case Call::Delete: got.error = files.DeleteFile(at); break;
    case Call::Replace: got.error = files.ReplaceFile(at, path(c.other)); break;
    case Call::Move: got.error = files.MoveFile(at, path(c.other)); break;
    case Call::CreateFolder: got.error = files.CreateFolder(at); break;
    case Call::Attributes: {
      FileAttributes attributes;
      got.error = files.GetAttributes(at, attributes);
      if (got.error == FsError::Ok) got.result = Describe(attributes);
      break;
    }
    case Call::List: {
      std::vector<DirEntry> entries;
      got.error = files.List(at, entries);
      // In name order: wine lists in the order of the Linux file system.
      std::sort(entries.begin(), entries.end(),
                [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
      for (const DirEntry& entry : entries) {
        got.result += (got.result.empty() ? "" : " ") + entry.name +
                      (entry.attributes.directory ? "\\" : "");
      }
      break;
    }
  }
  if (got.error != FsError::Ok) {
    got.system_error = files.LastSystemError(got.error);
    got.result.clear();
  }
  if (c.held) backend.Release();

  // The folder afterwards, listed and read once no other program holds anything.
  std::vector<DirEntry> listed;
  const FsError listing = files.List(path("*"), listed);
  expect(listing == FsError::Ok, what + "cannot list the folder afterwards");
  Entries after;
  for (const DirEntry& entry : listed) {
    if (entry.name == "." || entry.name == "..") continue;
    Entry seen{entry.name, "", entry.attributes};
    if (entry.attributes.directory) {
      seen.name += "\\";
    } else {
      const FsError read = files.ReadFile(path(entry.name), seen.content);
      expect(read == FsError::Ok, what + "cannot read " + entry.name + " afterwards");
    }
    seen.attributes.directory = false;
    after.push_back(seen);
  }
  got.after = after;

  const std::string text = Describe(got, c.given);
  const std::string windows = Describe(c.windows, c.given);
  const bool wine_answer = backend.UnderWine() && c.wine && text == Describe(*c.wine, c.given);
  std::string want = "want " + windows;
  if (c.wine) want += "; or under wine, which " + std::string(c.wine_differs) + ": " +
                      Describe(*c.wine, c.given);
  const std::string dump = backend.Dump();
  expect(text == windows || wine_answer,
         what + "got " + text + "; " + want + (dump.empty() ? "" : "\n" + dump));
}

// Text of UTF-16 files in the code page and back, as Windows converts it under windows-1252 (the
// code page the fake follows): `both_ways` when the code page text comes back as the same UTF-16.
struct TextConversion {
  std::u16string utf16;
  std::string code_page;
  bool both_ways;
};
inline const std::vector<TextConversion>& Windows1252Texts() {
  static const std::vector<TextConversion> texts = {
      {u"Caf\u00e9 \u20ac\u0160\u0178\u00ff", "Caf\xE9 \x80\x8A\x9F\xFF", true},
      {u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8D\x8F\x90\x9D", true},  // the free bytes
      {u"\u0416\u0443 \U0001F6E9", "?? ??", false},  // beyond it: a pair of surrogates is two
      {u"", "", true},
  };
  return texts;
}

}  // namespace gv::fs_contract
