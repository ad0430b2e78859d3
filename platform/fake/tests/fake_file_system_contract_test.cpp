// The file-system port's cases on the fake file system: it must answer as Windows does.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "fake/fake_file_system.h"
#include "ports/tests/file_system_contract.h"

namespace gv {
namespace fs_contract {

// Names the case where a test fails, instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << "\"" << c.name << "\""; }

}  // namespace fs_contract
namespace {

class FakeBackend : public fs_contract::Backend {
 public:
  std::string NewFolder() override {
    fake_.AddFolder(kFolder);
    return kFolder;
  }
  FileSystem& Files() override { return fake_; }
  bool SetAttributes(const std::string& path, const FileAttributes& attributes) override {
    if (!fake_.Exists(path)) return false;
    fake_.SetReadOnly(path, attributes.read_only);
    fake_.SetHidden(path, attributes.hidden);
    fake_.SetSystem(path, attributes.system);
    return true;
  }
  bool Hold(const std::string& path, fs_contract::Sharing sharing) override {
    // Without a clock the hold lasts until it is released.
    fake_.Hold(path, 0,
               sharing == fs_contract::Sharing::Reading ? FakeFileSystem::Sharing::Reading
                                                        : FakeFileSystem::Sharing::Nothing);
    return fake_.HeldForTesting(path);
  }
  void Release() override { fake_.ReleaseHolds(); }
  std::string Dump() override { return fake_.ToString(); }

 private:
  static constexpr char kFolder[] = "C:\\Contract";
  FakeFileSystem fake_;
};

class FakeFileSystemContract : public testing::TestWithParam<fs_contract::Case> {};

TEST_P(FakeFileSystemContract, AnswersAsWindows) {
  FakeBackend backend;
  fs_contract::RunCase(GetParam(), backend, [](bool ok, const std::string& what) {
    EXPECT_TRUE(ok) << what;
  });
}

// "write a held file" as WriteAHeldFile.
std::string TestName(const testing::TestParamInfo<fs_contract::Case>& info) {
  std::string name;
  bool word_start = true;
  for (const char* c = info.param.name; *c; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    word_start = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeFileSystemContract,
                         testing::ValuesIn(fs_contract::Cases()), TestName);

}  // namespace
}  // namespace gv
