#include "simenv/patient_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_file_system.h"
#include "simenv/safe_rewrite.h"

namespace gv {
namespace {

using Sharing = FakeFileSystem::Sharing;

constexpr char kFolder[] = "C:\\FSX\\SimObjects\\Airplanes\\Cub\\";
constexpr char kFile[] = "C:\\FSX\\SimObjects\\Airplanes\\Cub\\aircraft.gv";
constexpr int kAllWaitsMs = 2000;

// A file system whose waits run a virtual clock, on which the fake's holds end.
struct Patient {
  FakeFileSystem fake;
  std::int64_t now = 0;
  std::vector<int> waits;
  std::vector<HeldFileReport> reports;
  PatientFileSystem files{fake, [this](int ms) {
                            waits.push_back(ms);
                            now += ms;
                          }};
  Patient() {
    fake.SetClock([this] { return now; });
    fake.AddFile(kFile, "old\r\n");
    files.SetReport([this](const HeldFileReport& report) { reports.push_back(report); });
  }
  int Waited() const {
    int ms = 0;
    for (const int wait : waits) ms += wait;
    return ms;
  }
};

// Each call Windows refuses while another program holds the file goes through once it is free.
TEST(PatientFileSystem, EveryRefusedCallGoesThroughOnceTheFileIsFree) {
  struct Case {
    const char* name;
    Sharing sharing;
    FsError (*call)(FileSystem& files);
    const char* what;
    std::uint32_t system_error;
  };
  const Case cases[] = {
      {"read", Sharing::Nothing,
       [](FileSystem& f) {
         std::string bytes;
         return f.ReadFile(kFile, bytes);
       },
       "reading", 32},
      {"write", Sharing::Reading, [](FileSystem& f) { return f.WriteFile(kFile, "new"); },
       "writing", 32},
      {"append", Sharing::Reading, [](FileSystem& f) { return f.AppendFile(kFile, "new"); },
       "appending to", 32},
      {"delete", Sharing::Reading, [](FileSystem& f) { return f.DeleteFile(kFile); }, "deleting",
       32},
      {"replace", Sharing::Reading,
       [](FileSystem& f) { return WriteFileSafely(f, kFile, "new\r\n"); }, "replacing", 5},
      {"rename", Sharing::Nothing,
       [](FileSystem& f) { return f.MoveFile(kFile, std::string(kFolder) + "moved.gv"); },
       "renaming", 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Patient p;
    p.fake.Hold(kFile, 300, c.sharing);
    EXPECT_EQ(c.call(p.files), FsError::Ok);
    // 25 + 50 + 100 + 200: free again at the fifth try.
    EXPECT_EQ(p.waits, std::vector<int>({25, 50, 100, 200}));
    ASSERT_EQ(p.reports.size(), 1u);
    EXPECT_STREQ(p.reports[0].what, c.what);
    EXPECT_EQ(p.reports[0].path, kFile);
    EXPECT_EQ(p.reports[0].error, FsError::Ok);
    EXPECT_EQ(p.reports[0].system_error, c.system_error);
    EXPECT_EQ(p.reports[0].tries, 5);
    EXPECT_EQ(p.reports[0].waited_ms, 375);
  }
}

// Held longer than the waits: the call fails after two seconds with the system's answer, and
// the file is as it was.
TEST(PatientFileSystem, AFileHeldLongerThanTheWaitsFailsWithTheSystemsAnswer) {
  Patient p;
  p.fake.Hold(kFile, 60000, Sharing::Reading);
  EXPECT_EQ(WriteFileSafely(p.files, kFile, "new\r\n"), FsError::AccessDenied);
  EXPECT_EQ(p.files.LastSystemError(FsError::AccessDenied), 5u);
  EXPECT_EQ(p.fake.Content(kFile), "old\r\n");
  ASSERT_EQ(p.reports.size(), 1u);
  EXPECT_EQ(p.reports[0].error, FsError::AccessDenied);
  EXPECT_EQ(p.reports[0].waited_ms, kAllWaitsMs);
  EXPECT_EQ(p.reports[0].tries, 8);
  // The scratch file went all the same.
  EXPECT_EQ(p.fake.Names(kFolder), std::vector<std::string>({"aircraft.gv"}));
}

// What no other program's hold explains fails at once, without a wait: a read-only file, a
// folder that refuses new files, a file that is not there.
TEST(PatientFileSystem, WhatNoHoldExplainsFailsAtOnce) {
  struct Case {
    const char* name;
    void (*set_up)(FakeFileSystem& fake);
    FsError (*call)(FileSystem& files);
    FsError error;
  };
  const Case cases[] = {
      {"read-only target", [](FakeFileSystem& f) { f.SetReadOnly(kFile); },
       [](FileSystem& f) { return WriteFileSafely(f, kFile, "new\r\n"); }, FsError::AccessDenied},
      {"read-only file written", [](FakeFileSystem& f) { f.SetReadOnly(kFile); },
       [](FileSystem& f) { return f.WriteFile(kFile, "new"); }, FsError::AccessDenied},
      {"read-only file deleted", [](FakeFileSystem& f) { f.SetReadOnly(kFile); },
       [](FileSystem& f) { return f.DeleteFile(kFile); }, FsError::AccessDenied},
      {"protected folder", [](FakeFileSystem& f) { f.RefuseNewFiles(kFolder); },
       [](FileSystem& f) { return WriteFileSafely(f, kFile, "new\r\n"); }, FsError::AccessDenied},
      {"missing file", [](FakeFileSystem&) {},
       [](FileSystem& f) { return f.DeleteFile(std::string(kFolder) + "gone.gv"); },
       FsError::NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Patient p;
    c.set_up(p.fake);
    EXPECT_EQ(c.call(p.files), c.error);
    EXPECT_TRUE(p.waits.empty());
    EXPECT_TRUE(p.reports.empty());
  }
}

// A report that itself writes into a held file (a log beside the others) waits, but tells of
// no waits of its own.
TEST(PatientFileSystem, AReportThatWritesAHeldFileReportsNothingOfItsOwn) {
  Patient p;
  const std::string log = std::string(kFolder) + "log.txt";
  p.fake.AddFile(log, "");
  p.files.SetReport([&](const HeldFileReport& report) {
    p.reports.push_back(report);
    p.files.AppendFile(log, report.path + "\r\n");
  });
  p.fake.Hold(kFile, 100);
  p.fake.Hold(log, 500);
  std::string bytes;
  EXPECT_EQ(p.files.ReadFile(kFile, bytes), FsError::Ok);
  ASSERT_EQ(p.reports.size(), 1u);
  EXPECT_EQ(p.fake.Content(log), std::string(kFile) + "\r\n");
}

}  // namespace
}  // namespace gv
