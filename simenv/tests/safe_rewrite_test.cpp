#include "safe_rewrite.h"

#include <gtest/gtest.h>

#include "fake_file_system.h"
#include "text_lines.h"

namespace gv {
namespace {

constexpr char kSim[] = "C:\\FSX\\";
constexpr char kTarget[] = "C:\\FSX\\SimObjects\\A\\aircraft.cfg";
constexpr char kOld[] = "[fltsim.0]\ntitle=\"A\"\nkeep\n";

FakeFileSystem WithTarget() {
  FakeFileSystem fs;
  fs.AddFolder(kSim);
  fs.AddFile(kTarget, kOld);
  return fs;
}

LineEdit Upper(std::string_view line) { return ReplaceLine(UpperCase(line)); }

// The rewrites, each with the content it must leave.
struct Rewrite {
  const char* name;
  std::function<FsError(FileSystem&)> run;
  std::string new_content;
};

std::vector<Rewrite> Rewrites() {
  return {
      {"each line", [](FileSystem& fs) { return RewriteEachLine(fs, kTarget, Upper); },
       "[FLTSIM.0]\r\nTITLE=\"A\"\r\nKEEP\r\n"},
      {"line buffer",
       [](FileSystem& fs) {
         return RewriteLines(fs, kTarget, [](std::vector<std::string>& lines) {
           lines.insert(lines.begin() + 1, "new");
         });
       },
       "[fltsim.0]\r\nnew\r\ntitle=\"A\"\r\nkeep\r\n"},
      {"whole file", [](FileSystem& fs) { return WriteFileSafely(fs, kTarget, "whole"); }, "whole"},
  };
}

TEST(SafeRewrite, WritesTheNewContentAndLeavesNoHelperFile) {
  for (const Rewrite& rewrite : Rewrites()) {
    FakeFileSystem fs = WithTarget();
    EXPECT_EQ(rewrite.run(fs), FsError::Ok) << rewrite.name;
    EXPECT_EQ(fs.Content(kTarget), rewrite.new_content) << rewrite.name;
    EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A"), std::vector<std::string>{"aircraft.cfg"})
        << rewrite.name << "\n" << fs.ToString();
    EXPECT_FALSE(fs.Exists("C:\\FSX\\Tarvo.tmp")) << rewrite.name;
  }
}

// A fault at any step leaves the target with its old or its new content, never neither, and
// a reported success always means the new content.
TEST(SafeRewrite, AFaultAtAnyStepLeavesTheOldOrTheNewContent) {
  for (const Rewrite& rewrite : Rewrites()) {
    FakeFileSystem counting = WithTarget();
    rewrite.run(counting);
    const int steps = counting.CallCount();
    ASSERT_GT(steps, 1) << rewrite.name;
    for (int step = 0; step < steps; ++step) {
      for (FsError fault : {FsError::Failed, FsError::InUse, FsError::AccessDenied}) {
        FakeFileSystem fs = WithTarget();
        fs.FailCallNumber(step, fault);
        const FsError result = rewrite.run(fs);
        const auto content = fs.Content(kTarget);
        ASSERT_TRUE(content) << rewrite.name << " step " << step << "\n" << fs.ToString();
        if (result == FsError::Ok) {
          EXPECT_EQ(*content, rewrite.new_content) << rewrite.name << " step " << step;
        } else {
          EXPECT_TRUE(*content == kOld || *content == rewrite.new_content)
              << rewrite.name << " step " << step;
        }
      }
    }
  }
}

TEST(SafeRewrite, AReadOnlyTargetKeepsItsContentAndTheErrorIsReturned) {
  for (const Rewrite& rewrite : Rewrites()) {
    FakeFileSystem fs = WithTarget();
    fs.SetReadOnly(kTarget);
    EXPECT_EQ(rewrite.run(fs), FsError::AccessDenied) << rewrite.name;
    EXPECT_EQ(fs.Content(kTarget), kOld) << rewrite.name;
    EXPECT_FALSE(fs.Exists("C:\\FSX\\Tarvo.tmp")) << fs.ToString();
  }
}

// The target's folder may be a link to another drive: the new content is written beside the
// target, so the replace never crosses volumes.
TEST(SafeRewrite, WorksInAFolderOnAnotherVolume) {
  for (const Rewrite& rewrite : Rewrites()) {
    FakeFileSystem fs = WithTarget();
    fs.PutOnOtherVolume("C:\\FSX\\SimObjects\\A");
    EXPECT_EQ(rewrite.run(fs), FsError::Ok) << rewrite.name << "\n" << fs.ToString();
    EXPECT_EQ(fs.Content(kTarget), rewrite.new_content) << rewrite.name;
  }
}

TEST(SafeRewrite, KeepsTheTargetsAttributesAndOthersFiles) {
  for (const Rewrite& rewrite : Rewrites()) {
    FakeFileSystem fs = WithTarget();
    fs.AddFile(kTarget, kOld, {.hidden = true, .system = true});
    // Files that happen to bear the scratch file's name are somebody else's.
    fs.AddFile("C:\\FSX\\SimObjects\\A\\Tarvo.tmp", "not ours");
    fs.AddFile("C:\\FSX\\SimObjects\\A\\Tarvo1.tmp", "nor this");
    ASSERT_EQ(rewrite.run(fs), FsError::Ok) << rewrite.name;
    EXPECT_EQ(fs.Content(kTarget), rewrite.new_content) << rewrite.name;
    FileAttributes attributes;
    ASSERT_EQ(fs.GetAttributes(kTarget, attributes), FsError::Ok);
    EXPECT_TRUE(attributes.hidden && attributes.system) << rewrite.name;
    EXPECT_EQ(fs.Content("C:\\FSX\\SimObjects\\A\\Tarvo.tmp"), "not ours");
    EXPECT_EQ(fs.Content("C:\\FSX\\SimObjects\\A\\Tarvo1.tmp"), "nor this");
    EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A").size(), 3u) << fs.ToString();
  }
}

TEST(SafeRewrite, UTF16TextIsNeverRewritten) {
  const std::string utf16("\xFF\xFEt\0i\0t\0l\0e\0=\0\"\0A\0\"\0\r\0\n\0", 24);
  for (const Rewrite& rewrite : Rewrites()) {
    if (rewrite.name == std::string("whole file")) continue;  // given bytes, not lines
    FakeFileSystem fs;
    fs.AddFile(kTarget, utf16);
    EXPECT_EQ(rewrite.run(fs), FsError::NotAnsiText) << rewrite.name;
    EXPECT_EQ(fs.Content(kTarget), utf16) << rewrite.name;
    EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A").size(), 1u) << fs.ToString();
  }
}

TEST(SafeRewrite, LongFilesAndEndMarkerLinesKeepEveryLine) {
  std::vector<std::string> lines;
  for (int i = 0; i < 7000; ++i) lines.push_back(i == 10 ? "<eof>" : "line " + std::to_string(i));
  FakeFileSystem fs;
  fs.AddFolder(kSim);
  fs.AddFile(kTarget, JoinLines(lines));
  ASSERT_EQ(RewriteLines(fs, kTarget, [](std::vector<std::string>&) {}), FsError::Ok);
  EXPECT_EQ(SplitLines(*fs.Content(kTarget)), lines);
  ASSERT_EQ(RewriteEachLine(fs, kTarget, [](std::string_view) { return KeepLine(); }), FsError::Ok);
  EXPECT_EQ(SplitLines(*fs.Content(kTarget)), lines);
}

TEST(SafeRewrite, DroppedLinesAreNotWritten) {
  FakeFileSystem fs = WithTarget();
  ASSERT_EQ(RewriteEachLine(fs, kTarget,
                            [](std::string_view line) {
                              return line == "keep" ? DropLine() : KeepLine();
                            }),
            FsError::Ok);
  EXPECT_EQ(fs.Content(kTarget), "[fltsim.0]\r\ntitle=\"A\"\r\n");
}

TEST(MakeBackupOnce, CopiesOnceAndNeverOverwrites) {
  FakeFileSystem fs = WithTarget();
  ASSERT_EQ(MakeBackupOnce(fs, kTarget), FsError::Ok);
  const std::string backup = std::string(kTarget) + ".bak";
  EXPECT_EQ(fs.Content(backup), kOld);
  fs.AddFile(kTarget, "changed");
  ASSERT_EQ(MakeBackupOnce(fs, kTarget), FsError::Ok);
  EXPECT_EQ(fs.Content(backup), kOld);
  EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A").size(), 2u) << fs.ToString();
}

TEST(WriteUnusedFile, TakesTheFirstFreeNameAndTouchesNoOtherFile) {
  FakeFileSystem fs;
  fs.AddFile("C:\\A\\Test.dat", "one");
  fs.AddFolder("C:\\A\\Test1.dat");
  std::string created;
  ASSERT_EQ(WriteUnusedFile(fs, "C:\\A\\Test", ".dat", "mine", created), FsError::Ok);
  EXPECT_EQ(created, "C:\\A\\Test2.dat");
  EXPECT_EQ(fs.Content(created), "mine");
  EXPECT_EQ(fs.Content("C:\\A\\Test.dat"), "one");
  fs.RefuseNewFiles("C:\\A");
  EXPECT_EQ(WriteUnusedFile(fs, "C:\\A\\Test", ".dat", "x", created), FsError::AccessDenied);
}

}  // namespace
}  // namespace gv
