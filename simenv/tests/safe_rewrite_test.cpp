#include "simenv/safe_rewrite.h"

#include <gtest/gtest.h>

#include "fake/fake_file_system.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kSim[] = "C:\\FSX\\";
constexpr char kTarget[] = "C:\\FSX\\SimObjects\\A\\aircraft.cfg";
constexpr char kOld[] = "[fltsim.0]\ntitle=\"A\"\nkeep\n";
// Content that a rewrite which keeps every line leaves as it is.
constexpr char kUnchanged[] = "[fltsim.0]\r\ntitle=A\r\n";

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
       "[FLTSIM.0]\nTITLE=\"A\"\nKEEP\n"},
      {"line buffer",
       [](FileSystem& fs) {
         return RewriteLines(fs, kTarget, [](std::vector<std::string>& lines) {
           lines.insert(lines.begin() + 1, "new");
         });
       },
       "[fltsim.0]\nnew\ntitle=\"A\"\nkeep\n"},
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

// UTF-16 LE with its mark is written back so; UTF-16 in a form the programs do not take is
// never rewritten.
TEST(SafeRewrite, UTF16TextIsRewrittenInItsOwnFormOrNotAtAll) {
  const std::string le("\xFF\xFEt\0i\0t\0l\0e\0=\0\"\0A\0\"\0\r\0\n\0", 24);
  const std::vector<std::string> le_after = {
      std::string("\xFF\xFET\0I\0T\0L\0E\0=\0\"\0A\0\"\0\r\0\n\0", 24),
      std::string("\xFF\xFEt\0i\0t\0l\0e\0=\0\"\0A\0\"\0\r\0\n\0n\0e\0w\0\r\0\n\0", 34)};
  const std::string refused[] = {std::string("\xFE\xFF\0t\0i\0t\0l\0e", 12),
                                 std::string("\xFF\xFEt\0i\0t", 7)};
  const auto rewrites = Rewrites();
  for (std::size_t i = 0; i < le_after.size(); ++i) {
    const Rewrite& rewrite = rewrites[i];
    FakeFileSystem fs;
    fs.AddFile(kTarget, le);
    EXPECT_EQ(rewrite.run(fs), FsError::Ok) << rewrite.name;
    EXPECT_EQ(fs.Content(kTarget), le_after[i]) << rewrite.name;
    for (const std::string& bytes : refused) {
      fs.AddFile(kTarget, bytes);
      EXPECT_EQ(rewrite.run(fs), FsError::NotAnsiText) << rewrite.name;
      EXPECT_EQ(fs.Content(kTarget), bytes) << rewrite.name;
    }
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
  EXPECT_EQ(fs.Content(kTarget), "[fltsim.0]\ntitle=\"A\"\n");
}

// The calls that reach the fake file system and would change something on its disk.
class ChangingCalls {
 public:
  explicit ChangingCalls(FakeFileSystem& fs) {
    fs.before_call_for_testing = [this](FsOp op, const std::string& path) {
      if (op != FsOp::List && op != FsOp::GetAttributes && op != FsOp::Read) {
        paths_.push_back(path);
      }
    };
  }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};

LineEdit Keep(std::string_view) { return KeepLine(); }
LineEdit Same(std::string_view line) { return ReplaceLine(std::string(line)); }

// A file is written only when its bytes change: writing the same bytes again would cost a
// flush and a rename and put the file at risk for nothing. Its line ends are no change.
TEST(RewriteEachLine, WritesOnlyWhenTheBytesChange) {
  struct Case {
    const char* name;
    std::string old_content;
    LineChange change;
    std::string new_content;
  };
  const Case cases[] = {
      {"nothing to change", "[fltsim.0]\r\n\r\ntitle=A\r\n\r\n", Keep,
       "[fltsim.0]\r\n\r\ntitle=A\r\n\r\n"},
      {"lines replaced by themselves", "a\r\nb\r\n", Same, "a\r\nb\r\n"},
      {"an empty file", "", Keep, ""},
      {"LF line ends", "a\nb\n", Keep, "a\nb\n"},
      {"lone CR line ends", "a\rb\r", Keep, "a\rb\r"},
      {"mixed line ends", "a\r\nb\n", Keep, "a\r\nb\n"},
      {"mixed line ends, lines replaced by themselves", "a\r\nb\n", Same, "a\r\nb\n"},
      {"a last line without its end", "a\r\nb", Keep, "a\r\nb"},
      {"a changed line", "a\r\nb\r\n", Upper, "A\r\nB\r\n"},
      {"a changed line after kept ones", "a\r\n\r\nb\r\nc\r\n",
       [](std::string_view line) { return line == "b" ? ReplaceLine("B") : KeepLine(); },
       "a\r\n\r\nB\r\nc\r\n"},
      {"a dropped line", "a\r\nb\r\n",
       [](std::string_view line) { return line == "b" ? DropLine() : KeepLine(); }, "a\r\n"},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    fs.AddFile(kTarget, c.old_content, {.hidden = true, .system = true});
    ChangingCalls calls(fs);
    ASSERT_EQ(RewriteEachLine(fs, kTarget, c.change), FsError::Ok) << c.name;
    EXPECT_EQ(fs.Content(kTarget), c.new_content) << c.name;
    const bool changed = c.new_content != c.old_content;
    EXPECT_EQ(calls.paths().empty(), !changed)
        << c.name << ": " << ::testing::PrintToString(calls.paths());
    FileAttributes attributes;
    ASSERT_EQ(fs.GetAttributes(kTarget, attributes), FsError::Ok);
    EXPECT_TRUE(attributes.hidden && attributes.system && !attributes.read_only) << c.name;
    EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A"), std::vector<std::string>{"aircraft.cfg"})
        << c.name << "\n" << fs.ToString();
  }
}

// The rewrite of whole line lists follows the same rule.
TEST(RewriteLines, WritesOnlyWhenTheBytesChange) {
  FakeFileSystem fs;
  fs.AddFile(kTarget, "a\r\nb\r\n");
  ChangingCalls calls(fs);
  ASSERT_EQ(RewriteLines(fs, kTarget, [](std::vector<std::string>&) {}), FsError::Ok);
  EXPECT_TRUE(calls.paths().empty());
  fs.SetReadOnly(kTarget);
  EXPECT_EQ(RewriteLines(fs, kTarget, [](std::vector<std::string>&) {}), FsError::AccessDenied);
  fs.SetReadOnly(kTarget, false);
  ASSERT_EQ(RewriteLines(fs, kTarget, [](std::vector<std::string>& lines) { lines[1] = "B"; }),
            FsError::Ok);
  EXPECT_EQ(fs.Content(kTarget), "a\r\nB\r\n");
  EXPECT_FALSE(calls.paths().empty());
}

// Where nothing changes, the target alone decides: a read-only file is refused as the replace
// refuses it, so a caller sees it whether or not the file had something to change. A folder
// that refuses new files only matters when something is written.
TEST(RewriteEachLine, WithNothingToChangeTheTargetAloneDecides) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> arrange;
    FsError result;
  };
  const Case cases[] = {
      {"read-only", [](FakeFileSystem& fs) { fs.SetReadOnly(kTarget); }, FsError::AccessDenied},
      {"read-only and hidden",
       [](FakeFileSystem& fs) {
         fs.AddFile(kTarget, kUnchanged, {.read_only = true, .hidden = true});
       },
       FsError::AccessDenied},
      {"folder refuses new files",
       [](FakeFileSystem& fs) { fs.RefuseNewFiles("C:\\FSX\\SimObjects\\A"); }, FsError::Ok},
      {"folder on another volume",
       [](FakeFileSystem& fs) { fs.PutOnOtherVolume("C:\\FSX\\SimObjects\\A"); }, FsError::Ok},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    fs.AddFile(kTarget, kUnchanged);
    c.arrange(fs);
    ChangingCalls calls(fs);
    EXPECT_EQ(RewriteEachLine(fs, kTarget, Keep), c.result) << c.name;
    EXPECT_EQ(fs.Content(kTarget), kUnchanged) << c.name;
    EXPECT_TRUE(calls.paths().empty()) << c.name << ": " << ::testing::PrintToString(calls.paths());
    EXPECT_EQ(fs.Names("C:\\FSX\\SimObjects\\A").size(), 1u) << c.name << "\n" << fs.ToString();
  }
}

// A failing read or attribute query is returned as it is; nothing is written either way.
TEST(RewriteEachLine, WithNothingToChangeAFaultIsReturned) {
  FakeFileSystem counting;
  counting.AddFile(kTarget, kUnchanged);
  ASSERT_EQ(RewriteEachLine(counting, kTarget, Keep), FsError::Ok);
  for (int step = 0; step < counting.CallCount(); ++step) {
    for (FsError fault : {FsError::Failed, FsError::InUse, FsError::NotFound}) {
      FakeFileSystem fs;
      fs.AddFile(kTarget, kUnchanged);
      fs.FailCallNumber(step, fault);
      ChangingCalls calls(fs);
      EXPECT_EQ(RewriteEachLine(fs, kTarget, Keep), fault) << "step " << step;
      EXPECT_EQ(fs.Content(kTarget), kUnchanged) << "step " << step;
      EXPECT_TRUE(calls.paths().empty()) << "step " << step;
    }
  }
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

  // A copy the pilot's tools made hidden is a copy all the same.
  fs.SetHidden(backup);
  fs.AddFile(kTarget, "changed again");
  ASSERT_EQ(MakeBackupOnce(fs, kTarget), FsError::Ok);
  EXPECT_EQ(fs.Content(backup), kOld);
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
