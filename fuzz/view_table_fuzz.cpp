// cameras.cfg and an aircraft file of any content, in the code page or in UTF-16, a sidecar
// file and a backup that may or may not be there already, and a file operation failing at any
// step: the view table build never changes the pilot's files, never leaves a file half written,
// and writes only records that read back as written.
#include <string>

#include "simenv/camera_files.h"
#include "simenv/catalogue.h"
#include "simenv/testing/fake_installation.h"
#include "fuzz_check.h"
#include "simenv/text_lines.h"
#include "view_table.h"

namespace {

const std::string kFolder = std::string(gv::FakeInstallation::kRoot1) + "Plane";
const std::string kConfig = kFolder + "\\aircraft.cfg";
const std::string kSidecar = kFolder + "\\aircraft.gv";
const std::string kBackup = kConfig + ".bak";
const std::string kTable = std::string(gv::FakeInstallation::kWork) + gv::kViewTableFileName;

struct Run {
  gv::FakeInstallation sim;
  gv::ViewTableState state;
  std::string matched = "before";

  Run(std::uint8_t options, const std::string& cameras, const std::string& aircraft) {
    sim.files.AddFile(gv::FakeInstallation::kCamerasCfg, cameras);
    sim.files.AddFile(kConfig, aircraft);
    sim.files.AddFile(std::string(gv::FakeInstallation::kWork) + gv::kCatalogueFileName,
                      "Plane\r\n" + kConfig + "\r\n");
    if (options & 1) sim.files.AddFile(kSidecar, "Cockpit;1;2;3;4;5;6;.5\r\n");
    if (options & 2) sim.files.SetHidden(kSidecar);
    if (options & 4) sim.files.AddFile(kBackup, "the pilot's copy");
  }
  void Build(const std::string& camera_id) {
    gv::BuildViewTable(sim.files, sim.Paths(), {"Plane", camera_id}, matched, state);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t options = data[0];
  const int fail_at = data[1] % 32 - 1;  // -1: nothing fails
  // The rest: cameras.cfg, a NUL, the aircraft file; a camera identifier from its Guid lines.
  const std::string_view rest = gv::AsText(data + 2, size - 2);
  const auto nul = rest.find('\0');
  const std::string cameras(rest.substr(0, nul));
  const std::string aircraft(nul == std::string_view::npos ? "" : rest.substr(nul + 1));
  const std::string camera_id = (options & 8) ? "" : "{B1386D92-4782-4682-A137-738E25D1BAB5}";

  Run reference(options, cameras, aircraft);
  reference.Build(camera_id);
  Run run(options, cameras, aircraft);
  const auto sidecar_before = run.sim.files.Content(kSidecar);
  if (fail_at >= 0) run.sim.files.FailCallNumber(fail_at);
  run.Build(camera_id);
  run.sim.files.ClearFaults();

  // The pilot's files stay as they were; a backup is a whole copy.
  GV_FUZZ_CHECK(run.sim.files.Content(gv::FakeInstallation::kCamerasCfg) == cameras);
  GV_FUZZ_CHECK(run.sim.files.Content(kConfig) == aircraft);
  if (sidecar_before) GV_FUZZ_CHECK(run.sim.files.Content(kSidecar) == sidecar_before);
  const auto backup = run.sim.files.Content(kBackup);
  if (options & 4) {
    GV_FUZZ_CHECK(backup == "the pilot's copy");
  } else {
    GV_FUZZ_CHECK(!backup || backup == aircraft);
  }
  // A new sidecar is made whole, from both files read whole, or not at all: it is what the
  // build without faults makes.
  if (!sidecar_before) {
    const auto sidecar = run.sim.files.Content(kSidecar);
    GV_FUZZ_CHECK(!sidecar || sidecar == reference.sim.files.Content(kSidecar));
  }
  // A fault may leave a file unread, and the table shorter: its records are whole all the same.
  if (const auto table = run.sim.files.Content(kTable)) {
    for (const std::string& line : gv::SplitLines(*table)) {
      GV_FUZZ_CHECK(gv::ViewRecord::Parse(line).Format() == line);
    }
  }
  // Without a fault no scratch file is left behind.
  for (const std::string& name : reference.sim.files.Names(kFolder)) {
    GV_FUZZ_CHECK(name == "aircraft.cfg" || name == "aircraft.cfg.bak" || name == "aircraft.gv");
  }

  // The records read back as written, and name cameras the build met.
  const auto table = reference.sim.files.Content(kTable);
  GV_FUZZ_CHECK(table);
  std::vector<std::string> titles;
  for (const std::string& line : gv::SplitLines(*table)) {
    const gv::ViewRecord record = gv::ViewRecord::Parse(line);
    GV_FUZZ_CHECK(record.Format() == line);
    GV_FUZZ_CHECK(gv::FitsInRecord(record.title));
    GV_FUZZ_CHECK(gv::Contains(reference.state.camera_titles, record.title));
    GV_FUZZ_CHECK(record.adjust_mode == 0 || record.adjust_mode == 2);
    GV_FUZZ_CHECK(record.definition_source == 1 || record.definition_source == 2);
    GV_FUZZ_CHECK(record.cockpit_flag == 0 || record.cockpit_flag == 1);
    titles.push_back(record.title);
  }
  // A new sidecar has one default record for each camera of the table, in its order. None is
  // made while a file cannot be read: UTF-16 in a form the programs do not take.
  const auto unreadable = [](const std::string& bytes) {
    return gv::IsUtf16Text(bytes) && (bytes[0] != '\xFF' || bytes.size() % 2 != 0);
  };
  if (!sidecar_before && (unreadable(cameras) || unreadable(aircraft))) {
    GV_FUZZ_CHECK(!reference.sim.files.Content(kSidecar));
  } else if (!sidecar_before) {
    const auto sidecar = reference.sim.files.Content(kSidecar);
    GV_FUZZ_CHECK(sidecar);
    const auto lines = gv::SplitLines(*sidecar);
    GV_FUZZ_CHECK(lines.size() == titles.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      GV_FUZZ_CHECK(gv::SidecarRecord::Parse(lines[i]).title == titles[i]);
    }
  }
  GV_FUZZ_CHECK(reference.matched == "before" ||
                gv::Contains(reference.state.camera_titles, reference.matched));
  return 0;
}
