#include "simenv/file_checks.h"

#include <gtest/gtest.h>

#include "fake/fake_file_system.h"

namespace gv {
namespace {

// FileExists sees what a listing of ordinary files would show; FileLengthReadable sees every
// file, so that a sidecar the pilot hid still holds the stored poses and is not taken for
// missing. TestFileExists tells a path that cannot be tested from one where nothing stands.
TEST(FileChecks, EachSeesTheFilesOfItsOwnSense) {
  struct Case {
    const char* path;
    bool readable;  // FileLengthReadable
    bool exists;    // FileExists
    FsError tested;  // TestFileExists; `exists` is what it finds when Ok
  };
  const Case cases[] = {
      {"C:\\A\\plain.gv", true, true, FsError::Ok},
      {"C:\\A\\HIDDEN.GV", true, false, FsError::Ok},
      {"C:\\A\\system.gv", true, false, FsError::Ok},
      {"C:\\A\\read-only.gv", true, true, FsError::Ok},
      {"C:\\A\\folder.gv", false, false, FsError::Ok},
      {"C:\\A\\missing.gv", false, false, FsError::Ok},
      {"C:\\Missing\\plain.gv", false, false, FsError::Ok},
      {"C:\\A\\bad?.gv", false, false, FsError::BadName},
      {"C:\\Locked\\plain.gv", false, false, FsError::AccessDenied},
  };
  FakeFileSystem fs;
  fs.AddFile("C:\\A\\plain.gv", "x");
  fs.AddFile("C:\\A\\hidden.gv", "x", {.hidden = true});
  fs.AddFile("C:\\A\\system.gv", "x", {.system = true});
  fs.AddFile("C:\\A\\read-only.gv", "x", {.read_only = true});
  fs.AddFolder("C:\\A\\folder.gv");
  fs.AddFile("C:\\Locked\\plain.gv", "x");
  fs.FailAlways(FsOp::GetAttributes, "\\Locked\\", FsError::AccessDenied);
  for (const Case& c : cases) {
    EXPECT_EQ(FileLengthReadable(fs, c.path), c.readable) << c.path;
    EXPECT_EQ(FileExists(fs, c.path), c.exists) << c.path;
    bool exists = !c.exists;
    EXPECT_EQ(TestFileExists(fs, c.path, exists), c.tested) << c.path;
    EXPECT_EQ(exists, c.exists) << c.path;
  }
  // The attributes of a file that exists come with the answer: no second query for them.
  bool exists = false;
  FileAttributes attributes;
  ASSERT_EQ(TestFileExists(fs, "C:\\A\\read-only.gv", exists, &attributes), FsError::Ok);
  EXPECT_TRUE(exists && attributes.read_only);
}

}  // namespace
}  // namespace gv
