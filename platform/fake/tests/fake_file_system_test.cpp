#include "fake/fake_file_system.h"

#include <gtest/gtest.h>

#include "ports/tests/file_system_contract.h"

namespace gv {
namespace {

TEST(FakeFileSystem, NamesIgnoreLetterCaseAndSeparators) {
  FakeFileSystem fs;
  fs.AddFile("C:\\FSX\\SimObjects\\Cub\\aircraft.cfg", "x");
  std::string bytes;
  EXPECT_EQ(fs.ReadFile("c:/fsx/SIMOBJECTS\\\\cub\\AIRCRAFT.CFG", bytes), FsError::Ok);
  EXPECT_EQ(bytes, "x");
  EXPECT_EQ(fs.ReadFile("C:\\FSX\\SimObjects\\Cub\\sim.cfg", bytes), FsError::NotFound);
}

TEST(FakeFileSystem, ListsInNameOrderWithWildcardsAndHiddenEntries) {
  FakeFileSystem fs;
  fs.AddFolder("C:\\R\\beech");
  fs.AddFile("C:\\R\\Alpha.cfg", "");
  fs.AddFile("C:\\R\\noext", "", {.hidden = true});
  fs.AddFile("C:\\R\\beech\\inner.cfg", "");
  std::vector<DirEntry> entries;
  ASSERT_EQ(fs.List("C:\\R\\*.*", entries), FsError::Ok);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // A folder lists itself and its parent first, as every folder but a drive's root does.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Alpha.cfg", "beech", "noext"}));
  EXPECT_TRUE(entries[3].attributes.directory);
  EXPECT_TRUE(entries[4].attributes.hidden);

  ASSERT_EQ(fs.List("C:\\R\\*.CFG", entries), FsError::Ok);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(fs.List("C:\\R\\alpha.cfg", entries), FsError::Ok);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(fs.List("C:\\Missing\\*.*", entries), FsError::NotFound);
}

TEST(FakeFileSystem, ReadOnlyFilesAndRefusingFoldersKeepTheirContent) {
  FakeFileSystem fs;
  fs.AddFile("C:\\A\\ro.cfg", "old", {.read_only = true});
  fs.AddFile("C:\\A\\new.tmp", "new");
  fs.AddFile("C:\\Locked\\a.cfg", "locked");
  fs.RefuseNewFiles("C:\\Locked");

  EXPECT_EQ(fs.WriteFile("C:\\A\\ro.cfg", "x"), FsError::AccessDenied);
  EXPECT_EQ(fs.DeleteFile("C:\\A\\ro.cfg"), FsError::AccessDenied);
  EXPECT_EQ(fs.ReplaceFile("C:\\A\\new.tmp", "C:\\A\\ro.cfg"), FsError::AccessDenied);
  EXPECT_EQ(fs.Content("C:\\A\\ro.cfg"), "old");
  EXPECT_TRUE(fs.Exists("C:\\A\\new.tmp"));

  EXPECT_EQ(fs.WriteFile("C:\\Locked\\Test.dat", ""), FsError::AccessDenied);
  EXPECT_EQ(fs.WriteFile("C:\\Locked\\a.cfg", "changed"), FsError::Ok);
  EXPECT_FALSE(fs.Exists("C:\\Locked\\Test.dat")) << fs.ToString();

  EXPECT_EQ(fs.ReplaceFile("C:\\A\\new.tmp", "C:\\A\\plain.cfg"), FsError::Ok);
  EXPECT_EQ(fs.Content("C:\\A\\plain.cfg"), "new");
  EXPECT_FALSE(fs.Exists("C:\\A\\new.tmp"));
  EXPECT_EQ(fs.MoveFile("C:\\A\\plain.cfg", "C:\\A\\ro.cfg"), FsError::Exists);
}

TEST(FakeFileSystem, NewFilesNeverReplaceAndReplacementsKeepHiddenAndSystem) {
  FakeFileSystem fs;
  fs.AddFile("C:\\A\\Test.dat", "the pilot's");
  fs.AddFile("C:\\A\\exe.xml", "old", {.hidden = true, .system = true});
  EXPECT_EQ(fs.WriteNewFile("C:\\A\\test.DAT", "mine"), FsError::Exists);
  EXPECT_EQ(fs.Content("C:\\A\\Test.dat"), "the pilot's");
  EXPECT_EQ(fs.WriteNewFile("C:\\A\\new.tmp", "new"), FsError::Ok);

  EXPECT_EQ(fs.ReplaceFile("C:\\A\\new.tmp", "C:\\A\\exe.xml"), FsError::Ok);
  FileAttributes attributes;
  ASSERT_EQ(fs.GetAttributes("C:\\A\\exe.xml", attributes), FsError::Ok);
  EXPECT_TRUE(attributes.hidden && attributes.system) << fs.ToString();
  EXPECT_EQ(fs.Content("C:\\A\\exe.xml"), "new");
}

TEST(FakeFileSystem, RefusesWhatTheSystemRefuses) {
  FakeFileSystem fs;
  const std::string deep = "C:\\" + std::string(250, 'x');
  fs.AddFolder(deep);
  fs.AddFolder("C:\\Root\\Caf?");  // a name the code page cannot hold, as listed
  fs.AddFolder("C:\\Root\\Linked");
  fs.AddFile("C:\\Root\\a.txt", "a");
  fs.PutOnOtherVolume("C:\\Root\\Linked");

  std::string bytes;
  EXPECT_EQ(fs.WriteFile(deep + "\\aircraft.cfg", ""), FsError::NameTooLong);
  EXPECT_EQ(fs.WriteFile(deep + "\\a", ""), FsError::Ok);
  EXPECT_EQ(fs.ReadFile("C:\\Root\\Caf?\\aircraft.cfg", bytes), FsError::BadName);
  std::vector<DirEntry> entries;
  EXPECT_EQ(fs.List("C:\\Root\\*.*", entries), FsError::Ok);
  EXPECT_EQ(entries.size(), 5u);  // with "." and ".."

  EXPECT_EQ(fs.WriteFile("C:\\Root\\Linked\\b.txt", "b"), FsError::Ok);
  EXPECT_EQ(fs.ReplaceFile("C:\\Root\\a.txt", "C:\\Root\\Linked\\b.txt"), FsError::Failed);
  EXPECT_EQ(fs.LastSystemError(FsError::Failed), 17u);  // ERROR_NOT_SAME_DEVICE
  EXPECT_EQ(fs.MoveFile("C:\\Root\\Linked\\b.txt", "C:\\Root\\c.txt"), FsError::Failed);
  EXPECT_EQ(fs.Content("C:\\Root\\Linked\\b.txt"), "b") << fs.ToString();
}

TEST(FakeFileSystem, InjectedFaultsChangeNothing) {
  FakeFileSystem fs;
  fs.AddFile("C:\\A\\f.txt", "old");
  fs.FailCallNumber(1, FsError::InUse);
  EXPECT_EQ(fs.WriteFile("C:\\A\\f.txt", "one"), FsError::Ok);
  EXPECT_EQ(fs.WriteFile("C:\\A\\f.txt", "two"), FsError::InUse);
  EXPECT_EQ(fs.Content("C:\\A\\f.txt"), "one");

  fs.FailAlways(FsOp::Delete, "f.TXT", FsError::AccessDenied);
  EXPECT_EQ(fs.DeleteFile("C:\\A\\f.txt"), FsError::AccessDenied);
  fs.ClearFaults();
  EXPECT_EQ(fs.DeleteFile("C:\\A\\f.txt"), FsError::Ok);
}

// The texts that the backend check gives the system's conversion under windows-1252.
TEST(FakeFileSystem, ConvertsTextAsWindows1252) {
  FakeFileSystem fs;
  for (const fs_contract::TextConversion& c : fs_contract::Windows1252Texts()) {
    EXPECT_EQ(fs.TextFromUtf16(c.utf16), c.code_page) << c.code_page;
    if (c.both_ways) {
      EXPECT_EQ(fs.TextToUtf16(c.code_page), c.utf16) << c.code_page;
    }
  }
}

}  // namespace
}  // namespace gv
