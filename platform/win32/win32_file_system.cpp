#include "win32/win32_file_system.h"

#include <algorithm>
#include <utility>

#include "win32/handles.h"

namespace gv {
namespace {

using win32::FileHandle;
using win32::FindHandle;

// The code of the last failure that the system reported on this thread, for LastSystemError.
thread_local DWORD t_last_code = 0;

FsError ErrorFromCode(DWORD code) {
  t_last_code = code;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FsError::NotFound;
    case ERROR_ACCESS_DENIED:
      return FsError::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FsError::InUse;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return FsError::Exists;
    case ERROR_FILENAME_EXCED_RANGE:
      return FsError::NameTooLong;
    case ERROR_INVALID_NAME:
      return FsError::BadName;
    default:
      return FsError::Failed;
  }
}

// Only meaningful right after a call that failed: a successful call may leave a stale code.
FsError LastError() { return ErrorFromCode(GetLastError()); }

// The ...A functions handle no longer paths; refusing them here gives one answer on every
// system instead of a truncated name or a misleading "not found".
bool TooLong(const std::string& path) { return path.size() >= kMaxPathLength; }

std::wstring Widen(const std::string& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  }
  return wide;
}

// A name in the system code page. Without best-fit mapping, every character the code page
// cannot hold becomes "?", so such a name never silently names another file.
std::string Narrow(const wchar_t* name) {
  // The UTF-8 code page holds every character and takes no default-character arguments.
  const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = WideCharToMultiByte(CP_ACP, flags, name, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, name, -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

FileAttributes AttributesFromBits(DWORD bits) {
  FileAttributes attributes;
  attributes.directory = (bits & FILE_ATTRIBUTE_DIRECTORY) != 0;
  attributes.read_only = (bits & FILE_ATTRIBUTE_READONLY) != 0;
  attributes.hidden = (bits & FILE_ATTRIBUTE_HIDDEN) != 0;
  attributes.system = (bits & FILE_ATTRIBUTE_SYSTEM) != 0;
  return attributes;
}

bool IsReadOnlyFile(const std::string& path) {
  const DWORD bits = GetFileAttributesA(path.c_str());
  return bits != INVALID_FILE_ATTRIBUTES && (bits & FILE_ATTRIBUTE_READONLY) != 0;
}

FsError WriteAll(HANDLE file, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, data, chunk, &written, nullptr)) return LastError();
    if (written == 0) return FsError::Failed;
    data += written;
    left -= written;
  }
  if (!FlushFileBuffers(file)) return LastError();
  return FsError::Ok;
}

}  // namespace

FsError Win32FileSystem::List(const std::string& pattern, std::vector<DirEntry>& entries) {
  entries.clear();
  if (TooLong(pattern)) return FsError::NameTooLong;
  // The wide listing shows which names the code page cannot hold (see Narrow).
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(Widen(pattern).c_str(), &data));
  if (!find.Valid()) {
    const DWORD code = GetLastError();
    // An existing folder without a matching name is an empty listing, not an error.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES) return FsError::Ok;
    return ErrorFromCode(code);
  }
  do {
    entries.push_back(DirEntry{Narrow(data.cFileName), AttributesFromBits(data.dwFileAttributes)});
  } while (FindNextFileW(find.Get(), &data));
  const DWORD code = GetLastError();
  if (code != ERROR_NO_MORE_FILES) {
    entries.clear();
    return ErrorFromCode(code);
  }
  return FsError::Ok;
}

FsError Win32FileSystem::GetAttributes(const std::string& path, FileAttributes& attributes) {
  if (TooLong(path)) return FsError::NameTooLong;
  const DWORD bits = GetFileAttributesA(path.c_str());
  if (bits == INVALID_FILE_ATTRIBUTES) return LastError();
  attributes = AttributesFromBits(bits);
  return FsError::Ok;
}

FsError Win32FileSystem::ReadFile(const std::string& path, std::string& bytes) {
  if (TooLong(path)) return FsError::NameTooLong;
  // Others may hold the file open for writing (the simulator keeps some of its files open).
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastError();
  // Read to the end rather than to a size asked for first: the file may still grow, and the
  // question would cost a call per file that the scans of whole hangars notice.
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return LastError();
    if (got == 0) break;
    content.append(buffer, got);
  }
  bytes = std::move(content);
  return FsError::Ok;
}

FsError Win32FileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  if (TooLong(path)) return FsError::NameTooLong;
  // Windows refuses CREATE_ALWAYS on a read-only file; wine running as root does not.
  DWORD create_attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD bits = GetFileAttributesA(path.c_str());
  if (bits != INVALID_FILE_ATTRIBUTES) {
    if (bits & FILE_ATTRIBUTE_READONLY) return FsError::AccessDenied;
    // CREATE_ALWAYS refuses a hidden or system file unless the new attributes keep those bits.
    const DWORD keep = bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (keep != 0) create_attributes = keep;
  }
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, create_attributes, nullptr));
  if (!file.Valid()) return LastError();
  return WriteAll(file.Get(), bytes);
}

FsError Win32FileSystem::WriteNewFile(const std::string& path, const std::string& bytes) {
  if (TooLong(path)) return FsError::NameTooLong;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastError();
  const FsError error = WriteAll(file.Get(), bytes);
  if (error != FsError::Ok) {
    // The file is ours: a half-written one would only be in the way.
    file.Reset();
    DeleteFileA(path.c_str());
  }
  return error;
}

FsError Win32FileSystem::AppendFile(const std::string& path, const std::string& bytes) {
  if (TooLong(path)) return FsError::NameTooLong;
  if (IsReadOnlyFile(path)) return FsError::AccessDenied;
  // FILE_APPEND_DATA alone puts every write at the end of the file.
  FileHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastError();
  return WriteAll(file.Get(), bytes);
}

FsError Win32FileSystem::DeleteFile(const std::string& path) {
  if (TooLong(path)) return FsError::NameTooLong;
  if (!DeleteFileA(path.c_str())) return LastError();
  return FsError::Ok;
}

FsError Win32FileSystem::ReplaceFile(const std::string& source, const std::string& target) {
  if (TooLong(source) || TooLong(target)) return FsError::NameTooLong;
  const DWORD target_bits = GetFileAttributesA(target.c_str());
  if (target_bits != INVALID_FILE_ATTRIBUTES) {
    // Wine replaces a read-only target where Windows refuses; refuse it here on both.
    if (target_bits & FILE_ATTRIBUTE_READONLY) return FsError::AccessDenied;
    // A rename carries the source's attributes: a hidden or system target (a hidden exe.xml)
    // must stay so.
    if (const DWORD keep = target_bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
      const DWORD source_bits = GetFileAttributesA(source.c_str());
      if (source_bits == INVALID_FILE_ATTRIBUTES) return LastError();
      if ((source_bits & keep) != keep &&
          !SetFileAttributesA(source.c_str(), (source_bits & ~FILE_ATTRIBUTE_NORMAL) | keep)) {
        return LastError();
      }
    }
  }
  // One rename: the target is never missing. ReplaceFileA takes two steps under wine.
  if (!MoveFileExA(source.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  return FsError::Ok;
}

FsError Win32FileSystem::MoveFile(const std::string& source, const std::string& target) {
  if (TooLong(source) || TooLong(target)) return FsError::NameTooLong;
  if (!MoveFileExA(source.c_str(), target.c_str(), 0)) return LastError();
  return FsError::Ok;
}

std::uint32_t Win32FileSystem::LastSystemError(FsError error) {
  // A failure this port tells by its own rule (a path too long) left no code of the system's.
  return ErrorFromCode(t_last_code) == error && t_last_code != 0 ? t_last_code
                                                                  : SystemErrorNumber(error);
}

FsError Win32FileSystem::CreateFolder(const std::string& path) {
  if (TooLong(path)) return FsError::NameTooLong;
  if (!CreateDirectoryA(path.c_str(), nullptr)) return LastError();
  return FsError::Ok;
}

std::string Win32FileSystem::TextFromUtf16(std::u16string_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  if (text.empty()) return {};
  const std::wstring wide(text.begin(), text.end());
  const int length = static_cast<int>(wide.size());
  // The default mapping, nearest characters included: the one the system uses for the texts it
  // hands to programs of the code page, the simulator's among them.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0) return std::string(text.size(), '?');
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

std::u16string Win32FileSystem::TextToUtf16(std::string_view text) {
  const std::wstring wide = Widen(std::string(text));
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace gv
