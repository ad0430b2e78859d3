// The editor's files while other programs hold them (a virus scanner, the search indexer, a
// sync tool): a moment's hold is waited for, and a change of two files is never left half done.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_rig.h"

namespace gv {
namespace {

using Sharing = FakeFileSystem::Sharing;

const std::string kCubScratch = kCubFolder + "\\Tarvo.tmp";

// Each change that writes both files, the one written second, and what its failure says.
struct TwoFileChange {
  const char* name;
  Lines records;  // the Cub's sidecar file
  std::function<void(EditorRig&)> make;
  std::string second;
  std::string failure;
};

const TwoFileChange kTwoFileChanges[] = {
    {"conversion whose sidecar keeps the eye point of cameras.cfg's Tower", kCubRecords,
     [](EditorRig& rig) {
       rig.StartWithCub();
       rig.form.Click(EditorControl::convert);
     },
     kCubSidecar, kCubSidecar + " could not be written: file is in use"},
    {"conversion that deletes the sidecar", {kCubRecords[0], kCubRecords[2], kCubRecords[3]},
     [](EditorRig& rig) {
       rig.StartWithCub();
       rig.form.Click(EditorControl::convert);
     },
     kCubSidecar, kCubSidecar + " could not be deleted: file is in use"},
    {"new camera", kCubRecords,
     [](EditorRig& rig) {
       rig.StartWithCub();
       rig.name_dialog.Type("Spot");
       rig.form.Click(EditorControl::new_vc);
     },
     kCubFile, kCubFile + " could not be written: file is in use"},
    {"rename", kCubRecords,
     [](EditorRig& rig) {
       rig.SelectCamera("Wing");
       rig.name_dialog.Type("Left Wing");
       rig.form.Click(EditorControl::rename);
     },
     kCubFile, kCubFile + " could not be written: file is in use"},
    {"delete", kCubRecords,
     [](EditorRig& rig) {
       rig.SelectCamera("Wing");
       rig.form.Click(EditorControl::del_cam);
     },
     kCubFile, kCubFile + " could not be written: file is in use"},
};

// The second file of the change is held by a program that lets others read it (a scanner), for
// a moment or for longer than the waits. A moment's hold is waited for and the change goes
// through as without it; a longer one leaves both files as they were, and the pilot is told
// which file was held.
TEST(HeldFiles, TheSecondFileOfAChangeHeldPutsTheFirstBack) {
  for (const TwoFileChange& change : kTwoFileChanges) {
    SCOPED_TRACE(change.name);
    EditorRig free;
    free.sim.files.AddFile(kCubSidecar, JoinLines(change.records));
    change.make(free);
    // Without a hold the change writes both files.
    ASSERT_NE(free.FileLines(kCubFile), kCubConfig) << free.sim.files.ToString();
    ASSERT_NE(free.FileLines(kCubSidecar), change.records) << free.sim.files.ToString();

    for (const int held_ms : {300, 60000}) {
      SCOPED_TRACE(held_ms);
      EditorRig rig;
      rig.sim.files.AddFile(kCubSidecar, JoinLines(change.records));
      rig.sim.files.Hold(change.second, held_ms, Sharing::Reading);

      change.make(rig);

      if (held_ms < 2000) {
        EXPECT_EQ(rig.Messages(), free.Messages());
        EXPECT_EQ(rig.FileLines(kCubFile), free.FileLines(kCubFile));
        EXPECT_EQ(rig.FileLines(kCubSidecar), free.FileLines(kCubSidecar));
        EXPECT_EQ(rig.sim.files.ToString(), free.sim.files.ToString());
        EXPECT_GE(rig.loop.NowMs(), held_ms);
      } else {
        EXPECT_EQ(rig.Messages().back(), change.failure);
        EXPECT_EQ(rig.FileLines(kCubFile), kCubConfig);
        EXPECT_EQ(rig.FileLines(kCubSidecar), change.records);
        EXPECT_EQ(rig.sim.files.Names(kCubFolder), (Lines{"aircraft.cfg", "aircraft.gv"}))
            << rig.sim.files.ToString();
      }
    }
  }
}

// The sidecar file is held beyond the waits when the conversion has written the offsets into
// aircraft.cfg, and aircraft.cfg is held as well by then: the pilot is told that both files
// hold the offsets.
TEST(HeldFiles, AConversionThatCannotPutTheConfigurationFileBackSaysSo) {
  EditorRig rig;
  rig.sim.files.AddFile(kCubSidecar, JoinLines({kCubRecords[0], kCubRecords[2], kCubRecords[3]}));
  rig.sim.files.Hold(kCubSidecar, 60000, Sharing::Reading);
  rig.StartWithCub();
  rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
    if (op == FsOp::Delete && path == kCubSidecar) rig.sim.files.Hold(kCubFile, 60000);
  };

  ASSERT_TRUE(rig.form.Click(EditorControl::convert));

  EXPECT_EQ(rig.Messages().back(),
            kCubSidecar + " could not be deleted: file is in use\r" + kCubFile +
                " could not be put back: file is in use\r" + kCubFile + " and " + kCubSidecar +
                " both hold the offsets of 3 cameras: converting again would add them twice");
  EXPECT_TRUE(rig.sim.files.Exists(kCubSidecar));
  EXPECT_TRUE(rig.form.window_enabled);
  EXPECT_EQ(rig.form.aircrafts.items, Lines{"Piper Cub"});
}

// Scratch files that an earlier run left (the power went) go at the next start from the
// working folder, and from an aircraft's folder when the editor first works on that aircraft.
// Files of other names stay.
TEST(HeldFiles, ScratchFilesOfAnEarlierRunAreRemoved) {
  EditorRig rig;
  const std::string work = FakeInstallation::kWork;
  const Lines left = {work + "Tarvo.tmp", work + "Tarvo3.tmp", kCubScratch,
                      kCubFolder + "\\Tarvo12.tmp"};
  const Lines others = {work + "Tarvo.txt", kCubFolder + "\\Tarvo-old.tmp",
                        kCubFolder + "\\MyTarvo.tmp"};
  for (const std::string& path : left) rig.sim.files.AddFile(path, "left");
  for (const std::string& path : others) rig.sim.files.AddFile(path, "the pilot's");

  ASSERT_TRUE(rig.editor.Main());
  EXPECT_FALSE(rig.sim.files.Exists(left[0]));
  EXPECT_TRUE(rig.sim.files.Exists(kCubScratch));
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));

  for (const std::string& path : left) EXPECT_FALSE(rig.sim.files.Exists(path)) << path;
  for (const std::string& path : others) {
    EXPECT_EQ(rig.sim.files.Content(path), "the pilot's") << path;
  }
}

}  // namespace
}  // namespace gv
