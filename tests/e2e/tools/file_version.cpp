// e2e_file_version: the version resource of programs as Windows reads it, for the end-to-end
// tests of the release.
//
//   e2e_file_version OUT_FILE PROGRAM...
//
// One line a program, its fields separated by "|":
//   PROGRAM|FILE_VERSION|PRODUCT_VERSION|FileVersion|ProductVersion|ProductName|FileDescription
// FILE_VERSION and PRODUCT_VERSION are the fixed numbers "a.b.c.d", the rest the texts of the
// resource's first translation; a program without a version resource gets "PROGRAM|none".
// Exit code 0, 1 when OUT_FILE cannot be written.
#include <cstdio>
#include <string>
#include <vector>

#include "win32/win32_api.h"

namespace {

std::string Numbers(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
         std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

std::string Describe(const char* program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
  std::vector<char> block(size);
  if (size == 0 || !GetFileVersionInfoA(program, 0, size, block.data())) {
    return std::string(program) + "|none";
  }
  auto query = [&](const std::string& key, UINT& length) -> void* {
    void* value = nullptr;
    return VerQueryValueA(block.data(), key.c_str(), &value, &length) ? value : nullptr;
  };
  UINT length = 0;
  std::string line = program;
  auto add = [&line](const std::string& field) {
    line += '|';
    line += field;
  };
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query("\\", length));
  if (!fixed || length < sizeof *fixed) return line + "|none";
  add(Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
  add(Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS));

  struct Translation {
    WORD language, code_page;
  };
  const auto* translation =
      static_cast<const Translation*>(query("\\VarFileInfo\\Translation", length));
  char block_name[9] = "";
  if (translation && length >= sizeof *translation) {
    std::snprintf(block_name, sizeof block_name, "%04x%04x", translation->language,
                  translation->code_page);
  }
  for (const char* name : {"FileVersion", "ProductVersion", "ProductName", "FileDescription"}) {
    std::string key = "\\StringFileInfo\\";
    key += block_name;
    key += '\\';
    key += name;
    const auto* text = static_cast<const char*>(query(key, length));
    add(text && length ? text : "");
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_file_version OUT_FILE PROGRAM...\n");
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  for (int i = 2; i < argc; ++i) std::fprintf(out, "%s\n", Describe(argv[i]).c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
