#pragma once
// An editor on the fake backend, in an installation whose first root holds the Piper Cub: a
// sidecar file beside its aircraft.cfg, and three cameras of its own (Virtual Cockpit, Wing and
// Tail) followed by a General section. Its sidecar also holds the Tower camera of cameras.cfg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor.h"
#include "fake/fake_editor_form.h"
#include "fake/fake_event_loop.h"
#include "fake/fake_identifiers.h"
#include "simenv/testing/fake_installation.h"
#include "fake/fake_letter_case.h"
#include "fake/fake_name_dialog.h"
#include "fake/fake_process_list.h"
#include "fake/fake_program.h"
#include "simenv/text_lines.h"

namespace gv {

using Lines = std::vector<std::string>;

inline const std::string kCubFolder = std::string(FakeInstallation::kRoot1) + "Cub";
inline const std::string kCubFile = kCubFolder + "\\aircraft.cfg";
inline const std::string kCubSidecar = kCubFolder + "\\aircraft.gv";
inline const std::string kCatalogue = std::string(FakeInstallation::kWork) + "pfade.tmp";

inline const Lines kCubConfig = {
    "[fltsim.0]",
    "title=Piper Cub",
    "[CameraDefinition.0]",
    "Title = Virtual Cockpit",
    "Guid = {11111111-2222-3333-4444-555555555555}",
    "Origin = Virtual Cockpit",
    "InitialXyz = 0, 0.5, 1",
    "InitialPbh = 5, 0, 0",
    "",
    "[CameraDefinition.1]",
    "Title = Wing",
    "Guid = {66666666-7777-8888-9999-AAAAAAAAAAAA}",
    "InitialXyz = 2, 0, -3",
    "[CameraDefinition.2]",
    "Title = Tail",
    "Guid = {BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}",
    "[General]",
    "atc_type=Piper",
};

inline const Lines kCubRecords = {
    "Virtual Cockpit;0;0;0;0;0;0;0.1",
    "Tower;1;2;3;4;5;6;1.0",
    "Wing;.25;-1;2;5;190;-170;1.0",
    "Tail;0;0;0;0;0;0;1.0",
};

struct EditorRig {
  FakeInstallation sim;
  FakeEventLoop loop;
  FakeProgram program{sim.files};
  FakeProcessList processes;
  FakeIdentifiers identifiers;
  FakeEditorForm form;
  FakeNameDialog name_dialog;
  FakeLetterCase letter_case;
  Editor editor{{program, processes, identifiers, sim.registry, sim.files, loop, sim.dialogs,
                 form, name_dialog, letter_case}};
  const EditorState& s = editor.state();

  EditorRig() {
    form.events = &editor;
    // A file that another program holds is let go on the clock of the editor's waits.
    sim.files.SetClock([this] { return loop.NowMs(); });
    AddAircraft(FakeInstallation::kRoot1, "Cub", kCubConfig, kCubRecords);
  }

  // An aircraft folder with its configuration file and, unless `sidecar` is empty, an
  // aircraft.gv beside it; returns the configuration file's path.
  std::string AddAircraft(const std::string& root, const std::string& name, const Lines& config,
                          const Lines& sidecar, const std::string& file = "aircraft.cfg") {
    const std::string path = sim.AddAircraft(root, name, JoinLines(config), file);
    if (!sidecar.empty()) sim.files.AddFile(root + name + "\\aircraft.gv", JoinLines(sidecar));
    return path;
  }

  // The start and a click on the Cub.
  void StartWithCub() {
    ASSERT_TRUE(editor.Main());
    ASSERT_TRUE(form.ClickItem(EditorControl::aircrafts, "Piper Cub")) << form.ToString();
  }
  // StartWithCub and a click on one of its cameras.
  void SelectCamera(const std::string& title) {
    StartWithCub();
    ASSERT_TRUE(form.ClickItem(EditorControl::cameras, title)) << form.ToString();
  }

  Lines FileLines(const std::string& path) const {
    const auto content = sim.files.Content(path);
    return content ? SplitLines(*content) : Lines{};
  }
  // The texts of the message boxes shown so far.
  Lines Messages() const {
    Lines texts;
    for (const auto& shown : sim.dialogs.shown) texts.push_back(shown.text);
    return texts;
  }
};

// `lines` with `inserted` before line `at`.
inline Lines Inserted(Lines lines, std::size_t at, const Lines& inserted) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
  return lines;
}

}  // namespace gv
