#pragma once
// FileSystem on the Windows API (the ...A functions, paths in the system code page; folders
// are listed with the wide functions, to tell which names the code page cannot hold).
#include "ports/file_system.h"

namespace gv {

class Win32FileSystem : public FileSystem {
 public:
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
  std::string TextFromUtf16(std::u16string_view text) override;
  std::u16string TextToUtf16(std::string_view text) override;
  std::uint32_t LastSystemError(FsError error) override;
};

}  // namespace gv
