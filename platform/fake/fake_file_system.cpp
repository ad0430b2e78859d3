#include "fake/fake_file_system.h"

#include <iterator>
#include <limits>
#include <sstream>

namespace gv {
namespace {

// The system's numbers for failures that SystemErrorNumber gives another number for.
constexpr std::uint32_t kPathNotFound = 3;    // a folder on the way is missing
constexpr std::uint32_t kNotSameDevice = 17;  // a rename between volumes
constexpr std::uint32_t kFileExists = 80;     // a new file's name is taken

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = Upper(c);
  return out;
}

// The characters of windows-1252 at 0x80 to 0x9F; the rest of it is Latin-1. The five bytes it
// leaves free stand for the control characters of their number, as Windows maps them.
constexpr char16_t kCp1252From80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string ParentKey(const std::string& key) {
  const auto slash = key.rfind('\\');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

std::string LastComponent(const std::string& key) {
  const auto slash = key.rfind('\\');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Windows wildcard match on upper-cased names; "*.*" matches every name, dotted or not.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Paths the system refuses whatever is on the disk: too long, or with a wildcard in a name
// (in the last name of a listing's pattern it is a wildcard).
FsError CheckPath(const std::string& path, bool wildcards_in_last_name) {
  if (path.empty()) return FsError::Ok;
  if (path.size() >= kMaxPathLength) return FsError::NameTooLong;
  const auto last = path.find_last_of("\\/");
  const std::size_t end = wildcards_in_last_name && last != std::string::npos ? last : path.size();
  if (path.find_first_of("?*") < end) return FsError::BadName;
  return FsError::Ok;
}

std::string StoredName(const std::string& path) {
  const std::string trimmed = path.substr(0, path.find_last_not_of("\\/") + 1);
  return trimmed.substr(trimmed.find_last_of("\\/") + 1);
}

}  // namespace

std::string FakePathKey(const std::string& path) {
  std::string key;
  std::string part;
  auto flush = [&] {
    if (part.empty()) return;
    if (!key.empty()) key += '\\';
    key += part;
    part.clear();
  };
  for (char c : path) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += Upper(c);
    }
  }
  flush();
  return key;
}

void FakeFileSystem::Insert(const std::string& path, Node node) {
  node.path = path;
  nodes_[FakePathKey(path)] = std::move(node);
}

void FakeFileSystem::AddFolder(const std::string& path) {
  const std::string key = FakePathKey(path);
  if (key.empty() || nodes_.count(key)) return;
  const std::string trimmed = path.substr(0, path.find_last_not_of("\\/") + 1);
  const auto slash = trimmed.find_last_of("\\/");
  if (slash != std::string::npos) AddFolder(trimmed.substr(0, slash));
  Node node;
  node.attributes.directory = true;
  Insert(path, node);
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& bytes,
                             FileAttributes attributes) {
  const auto slash = path.find_last_of("\\/");
  if (slash != std::string::npos) AddFolder(path.substr(0, slash));
  Node node;
  node.attributes = attributes;
  node.attributes.directory = false;
  node.content = bytes;
  Insert(path, node);
}

void FakeFileSystem::SetReadOnly(const std::string& path, bool read_only) {
  if (Node* node = Find(path)) node->attributes.read_only = read_only;
}

void FakeFileSystem::SetHidden(const std::string& path, bool hidden) {
  if (Node* node = Find(path)) node->attributes.hidden = hidden;
}

void FakeFileSystem::SetSystem(const std::string& path, bool system) {
  if (Node* node = Find(path)) node->attributes.system = system;
}

void FakeFileSystem::RefuseNewFiles(const std::string& folder, bool refuse) {
  if (Node* node = Find(folder)) node->refuses_new_files = refuse;
}

void FakeFileSystem::PutOnOtherVolume(const std::string& folder) {
  if (Node* node = Find(folder)) node->volume_root = true;
}

bool FakeFileSystem::Exists(const std::string& path) const { return Find(path) != nullptr; }

std::optional<std::string> FakeFileSystem::Content(const std::string& path) const {
  const Node* node = Find(path);
  if (!node || node->attributes.directory) return std::nullopt;
  return node->content;
}

std::vector<std::string> FakeFileSystem::Names(const std::string& folder) const {
  std::vector<std::string> names;
  const std::string prefix = FakePathKey(folder) + "\\";
  for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;
    names.push_back(StoredName(it->second.path));
  }
  return names;
}

void FakeFileSystem::ForEachFile(
    const std::function<void(const std::string& key, const std::string& content,
                             const FileAttributes& attributes)>& visit) const {
  for (const auto& [key, node] : nodes_) {
    if (!node.attributes.directory) visit(key, node.content, node.attributes);
  }
}

std::string FakeFileSystem::ToString() const {
  std::ostringstream out;
  for (const auto& [key, node] : nodes_) {
    out << node.path;
    if (node.attributes.directory) out << "\\";
    if (node.attributes.read_only) out << " [read-only]";
    if (node.attributes.hidden) out << " [hidden]";
    if (node.attributes.system) out << " [system]";
    if (node.refuses_new_files) out << " [refuses new files]";
    if (node.volume_root) out << " [other volume]";
    if (auto hold = holds_.find(key); hold != holds_.end()) {
      out << " [held by another program until " << hold->second.until_ms << " ms]";
    }
    if (!node.attributes.directory) out << " (" << node.content.size() << " bytes)";
    out << "\n";
  }
  return out.str();
}

void FakeFileSystem::FailCallNumber(int n, FsError error) {
  fail_call_ = std::make_pair(calls_ + n, error);
}

void FakeFileSystem::FailAlways(FsOp op, const std::string& path_part, FsError error) {
  faults_.push_back({op, UpperText(path_part), error});
}

void FakeFileSystem::ClearFaults() {
  fail_call_.reset();
  faults_.clear();
}

void FakeFileSystem::Hold(const std::string& path, std::int64_t ms, Sharing sharing) {
  holds_[FakePathKey(path)] = {clock_ ? clock_() + ms : std::numeric_limits<std::int64_t>::max(),
                               sharing};
}

void FakeFileSystem::HoldNextCreated(const std::string& path_part, std::int64_t ms,
                                     Sharing sharing) {
  held_when_created_.push_back({UpperText(path_part), ms, sharing});
}

void FakeFileSystem::ReleaseHolds() {
  holds_.clear();
  held_when_created_.clear();
}

bool FakeFileSystem::HeldForTesting(const std::string& path) {
  return HoldAnswer(FsOp::Write, path) != FsError::Ok;
}

FsError FakeFileSystem::HoldAnswer(FsOp op, const std::string& path, bool target) {
  auto it = holds_.find(FakePathKey(path));
  if (it == holds_.end()) return FsError::Ok;
  if (clock_ && clock_() >= it->second.until_ms) {
    holds_.erase(it);
    return FsError::Ok;
  }
  if (op == FsOp::Read && it->second.sharing == Sharing::Reading) return FsError::Ok;
  // A rename over a file that is open without sharing its deletion is refused as access
  // denied; opening or deleting it, as a sharing violation.
  return op == FsOp::Replace && target ? FsError::AccessDenied : FsError::InUse;
}

void FakeFileSystem::Created(const std::string& path) {
  const std::string upper = UpperText(path);
  for (auto it = held_when_created_.begin(); it != held_when_created_.end(); ++it) {
    if (upper.find(it->path_part) == std::string::npos) continue;
    Hold(path, it->ms, it->sharing);
    held_when_created_.erase(it);
    return;
  }
}

FsError FakeFileSystem::Refuse(FsError error, std::uint32_t system_error) {
  last_error_ = error;
  last_system_error_ = system_error;
  return error;
}

FsError FakeFileSystem::Missing(const std::string& path) {
  auto parent = nodes_.find(ParentKey(FakePathKey(path)));
  const bool folder_there = parent != nodes_.end() && parent->second.attributes.directory;
  return folder_there ? FsError::NotFound : Refuse(FsError::NotFound, kPathNotFound);
}

std::uint32_t FakeFileSystem::LastSystemError(FsError error) {
  return error != FsError::Ok && error == last_error_ && last_system_error_ != 0
             ? last_system_error_
             : SystemErrorNumber(error);
}

FsError FakeFileSystem::Enter(FsOp op, const std::string& a, const std::string& b) {
  last_error_ = FsError::Ok;
  last_system_error_ = 0;
  if (before_call_for_testing) before_call_for_testing(op, a);
  const int number = calls_++;
  if (fail_call_ && fail_call_->first == number) return fail_call_->second;
  for (const Fault& fault : faults_) {
    if (fault.op != op) continue;
    if (UpperText(a).find(fault.path_part) != std::string::npos ||
        (!b.empty() && UpperText(b).find(fault.path_part) != std::string::npos)) {
      return fault.error;
    }
  }
  if (FsError e = CheckPath(a, op == FsOp::List); e != FsError::Ok) return e;
  return CheckPath(b, false);
}

FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) {
  auto it = nodes_.find(FakePathKey(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

const FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) const {
  auto it = nodes_.find(FakePathKey(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

// Whether a new entry may appear at `path`: its folder must exist and accept new files.
FsError FakeFileSystem::CanCreateIn(const std::string& path) {
  const std::string parent = ParentKey(FakePathKey(path));
  auto it = nodes_.find(parent);
  if (parent.empty() || it == nodes_.end() || !it->second.attributes.directory) {
    return Refuse(FsError::NotFound, kPathNotFound);
  }
  return it->second.refuses_new_files ? FsError::AccessDenied : FsError::Ok;
}

// A rename stays on one volume: the drive, or the folder that links to another one.
FsError FakeFileSystem::CanRename(const std::string& source, const std::string& target) {
  auto volume = [this](std::string key) {
    for (;;) {
      const std::string parent = ParentKey(key);
      if (parent.empty()) return key;
      auto it = nodes_.find(parent);
      if (it != nodes_.end() && it->second.volume_root) return parent;
      key = parent;
    }
  };
  if (volume(FakePathKey(source)) != volume(FakePathKey(target))) {
    return Refuse(FsError::Failed, kNotSameDevice);
  }
  return CanCreateIn(target);
}

FsError FakeFileSystem::List(const std::string& pattern, std::vector<DirEntry>& entries) {
  entries.clear();
  if (FsError e = Enter(FsOp::List, pattern); e != FsError::Ok) return e;
  const std::string key = FakePathKey(pattern);
  const std::string folder = ParentKey(key);
  const std::string wanted = LastComponent(key);
  auto dir = nodes_.find(folder);
  if (folder.empty() || dir == nodes_.end() || !dir->second.attributes.directory) {
    return Refuse(FsError::NotFound, kPathNotFound);
  }
  // Every folder but a drive's root lists itself and its parent first.
  if (const std::string parent = ParentKey(folder); !parent.empty()) {
    FileAttributes parent_attributes{.directory = true};
    auto up = nodes_.find(parent);
    if (up != nodes_.end()) parent_attributes = up->second.attributes;
    if (WildcardMatch(wanted, ".")) entries.push_back({".", dir->second.attributes});
    if (WildcardMatch(wanted, "..")) entries.push_back({"..", parent_attributes});
  }
  const std::string prefix = folder + "\\";
  for (auto it = nodes_.upper_bound(prefix); it != nodes_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;
    const std::string name_key = it->first.substr(prefix.size());
    if (!WildcardMatch(wanted, name_key)) continue;
    entries.push_back({StoredName(it->second.path), it->second.attributes});
  }
  return FsError::Ok;
}

FsError FakeFileSystem::GetAttributes(const std::string& path, FileAttributes& attributes) {
  if (FsError e = Enter(FsOp::GetAttributes, path); e != FsError::Ok) return e;
  const Node* node = Find(path);
  if (!node) return Missing(path);
  attributes = node->attributes;
  return FsError::Ok;
}

FsError FakeFileSystem::ReadFile(const std::string& path, std::string& bytes) {
  if (FsError e = Enter(FsOp::Read, path); e != FsError::Ok) return e;
  const Node* node = Find(path);
  if (!node) return Missing(path);
  if (node->attributes.directory) return FsError::AccessDenied;
  if (FsError e = HoldAnswer(FsOp::Read, path); e != FsError::Ok) return e;
  bytes = node->content;
  return FsError::Ok;
}

FsError FakeFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  return Store(FsOp::Write, path, bytes);
}

FsError FakeFileSystem::WriteNewFile(const std::string& path, const std::string& bytes) {
  return Store(FsOp::WriteNew, path, bytes);
}

FsError FakeFileSystem::AppendFile(const std::string& path, const std::string& bytes) {
  return Store(FsOp::Append, path, bytes);
}

FsError FakeFileSystem::Store(FsOp op, const std::string& path, const std::string& bytes) {
  if (FsError e = Enter(op, path); e != FsError::Ok) return e;
  if (Node* node = Find(path)) {
    // CreateFile's own number, not the 183 of a rename or a new folder.
    if (op == FsOp::WriteNew) return Refuse(FsError::Exists, kFileExists);
    if (node->attributes.directory || node->attributes.read_only) return FsError::AccessDenied;
    if (FsError e = HoldAnswer(op, path); e != FsError::Ok) return e;
    node->content = op == FsOp::Append ? node->content + bytes : bytes;
    return FsError::Ok;
  }
  if (FsError e = CanCreateIn(path); e != FsError::Ok) return e;
  Node node;
  node.content = bytes;
  Insert(path, node);
  Created(path);
  return FsError::Ok;
}

FsError FakeFileSystem::DeleteFile(const std::string& path) {
  if (FsError e = Enter(FsOp::Delete, path); e != FsError::Ok) return e;
  const Node* node = Find(path);
  if (!node) return Missing(path);
  if (node->attributes.directory || node->attributes.read_only) return FsError::AccessDenied;
  if (FsError e = HoldAnswer(FsOp::Delete, path); e != FsError::Ok) return e;
  nodes_.erase(FakePathKey(path));
  return FsError::Ok;
}

FsError FakeFileSystem::ReplaceFile(const std::string& source, const std::string& target) {
  if (FsError e = Enter(FsOp::Replace, source, target); e != FsError::Ok) return e;
  const Node* from = Find(source);
  if (!from) return Missing(source);
  if (from->attributes.directory) return FsError::NotFound;
  if (FsError e = CanRename(source, target); e != FsError::Ok) return e;
  if (FsError e = HoldAnswer(FsOp::Replace, source); e != FsError::Ok) return e;
  Node moved = *from;
  if (const Node* to = Find(target)) {
    if (to->attributes.directory || to->attributes.read_only) return FsError::AccessDenied;
    if (FsError e = HoldAnswer(FsOp::Replace, target, true); e != FsError::Ok) return e;
    moved.attributes.hidden |= to->attributes.hidden;
    moved.attributes.system |= to->attributes.system;
  }
  nodes_.erase(FakePathKey(source));
  Insert(target, moved);
  return FsError::Ok;
}

FsError FakeFileSystem::MoveFile(const std::string& source, const std::string& target) {
  if (FsError e = Enter(FsOp::Move, source, target); e != FsError::Ok) return e;
  const Node* from = Find(source);
  if (!from) return Missing(source);
  // The same file under another letter case is no other file: the rename changes its name.
  if (FakePathKey(source) != FakePathKey(target) && Find(target)) return FsError::Exists;
  if (FsError e = CanRename(source, target); e != FsError::Ok) return e;
  if (FsError e = HoldAnswer(FsOp::Move, source); e != FsError::Ok) return e;
  Node moved = *from;
  nodes_.erase(FakePathKey(source));
  Insert(target, moved);
  return FsError::Ok;
}

FsError FakeFileSystem::CreateFolder(const std::string& path) {
  if (FsError e = Enter(FsOp::CreateFolder, path); e != FsError::Ok) return e;
  if (Find(path)) return FsError::Exists;
  if (FsError e = CanCreateIn(path); e != FsError::Ok) return e;
  Node node;
  node.attributes.directory = true;
  Insert(path, node);
  return FsError::Ok;
}

std::string FakeFileSystem::TextFromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      out += static_cast<char>(unit);
      continue;
    }
    char byte = '?';
    for (std::size_t k = 0; k < std::size(kCp1252From80); ++k) {
      if (kCp1252From80[k] == unit) byte = static_cast<char>(0x80 + k);
    }
    out += byte;
  }
  return out;
}

std::u16string FakeFileSystem::TextToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x80 && byte < 0xA0 ? kCp1252From80[byte - 0x80] : char16_t{byte};
  }
  return out;
}

}  // namespace gv
