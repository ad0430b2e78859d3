// An aircraft.cfg of any content, in a folder that may be read-only, link to another volume or
// hold files of the pilot's with the names the programs work with, scanned into the catalogue
// and then checked by Korvalen, with a file operation failing at any step. No line is ever
// lost: the file holds its old content or its rewritten one, line for line, and the catalogue
// and the check's list agree with what the file holds.
#include <string>

#include "simenv/catalogue.h"
#include "database_check.h"
#include "fake/fake_check_list.h"
#include "simenv/testing/fake_installation.h"
#include "fuzz_check.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace {

// The content after a rewrite with `change`.
std::string Rewritten(const std::string& bytes, std::string (*change)(std::string_view)) {
  std::string out;
  for (const std::string& line : gv::SplitLines(bytes)) out += change(line) + "\r\n";
  return out;
}

// Every line is still there, and only quoted Title lines changed.
void CheckLineForLine(const std::string& before, const std::string& after) {
  const auto old_lines = gv::SplitLines(before);
  const auto new_lines = gv::SplitLines(after);
  GV_FUZZ_CHECK(old_lines.size() == new_lines.size());
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    GV_FUZZ_CHECK(new_lines[i] == old_lines[i] || gv::QuotedTitleValue(old_lines[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t options = data[0];
  const int fail_at = data[1] % 16 - 1;  // -1: nothing fails
  const std::string content(gv::AsText(data + 2, size - 2));

  gv::FakeInstallation sim;
  const std::string folder = std::string(gv::FakeInstallation::kRoot1) + "Plane";
  const std::string config = sim.AddAircraft(gv::FakeInstallation::kRoot1, "Plane", content);
  sim.files.AddFile(folder + "\\panel\\panel.cfg", "");
  if (options & 1) sim.files.SetReadOnly(config);
  if (options & 2) sim.files.PutOnOtherVolume(folder);
  if (options & 4) sim.files.AddFile(folder + "\\Tarvo.tmp", "the pilot's");
  if (options & 8) sim.files.AddFile(folder + "\\Test.dat", "the pilot's");
  if (options & 16) sim.files.RefuseNewFiles(folder);
  const std::vector<std::string> names = sim.files.Names(folder);
  // The pilot's own files are never touched. Without a fault nothing comes or goes; a failing
  // delete may leave a scratch file of the programs' behind.
  auto check_folder = [&] {
    if (options & 4) GV_FUZZ_CHECK(sim.files.Content(folder + "\\Tarvo.tmp") == "the pilot's");
    if (options & 8) GV_FUZZ_CHECK(sim.files.Content(folder + "\\Test.dat") == "the pilot's");
    if (fail_at < 0) GV_FUZZ_CHECK(sim.files.Names(folder) == names);
  };
  const bool utf16 = gv::IsUtf16Text(content);

  // The scan, with one of its file operations failing.
  if (fail_at >= 0) sim.files.FailCallNumber(fail_at);
  gv::ScanAircraftRoot(sim.files, gv::CataloguePath(gv::FakeInstallation::kSim),
                       gv::FakeInstallation::FirstRoot());
  sim.files.ClearFaults();
  const auto scanned = sim.files.Content(config);
  GV_FUZZ_CHECK(scanned);
  const std::string unquoted = Rewritten(content, gv::UnquoteTitleLine);
  GV_FUZZ_CHECK(*scanned == content || (*scanned == unquoted && !utf16));
  if (*scanned != content) CheckLineForLine(content, *scanned);
  for (const gv::CatalogueEntry& entry : gv::ReadCatalogue(sim.files, gv::FakeInstallation::kSim)) {
    GV_FUZZ_CHECK(entry.path == config);
  }
  // Unless the file could not be rewritten or read, every title it holds is catalogued.
  if (!utf16 && !(options & (1 | 16)) && fail_at < 0) {
    GV_FUZZ_CHECK(*scanned == unquoted);
    std::vector<std::string> titles;
    for (const auto& entry : gv::ReadCatalogue(sim.files, gv::FakeInstallation::kSim)) {
      titles.push_back(entry.title);
    }
    // A catalogue line cannot hold a line end; titles never do.
    GV_FUZZ_CHECK(titles == gv::ReadLiveryTitles(unquoted));
  }
  check_folder();

  // The check on what the scan left.
  gv::FakeCheckList list;
  const int problems = gv::CheckDatabase(sim.files, sim.Paths(), list);
  const auto checked = sim.files.Content(config);
  GV_FUZZ_CHECK(checked);
  const std::string stripped = Rewritten(*scanned, gv::StripTitleQuotes);
  GV_FUZZ_CHECK(*checked == *scanned || (*checked == stripped && !utf16));
  if (*checked != *scanned) CheckLineForLine(*scanned, *checked);
  check_folder();
  GV_FUZZ_CHECK(problems >= 0 && list.items.size() >= 5);
  if (utf16 || (options & (1 | 16))) {
    GV_FUZZ_CHECK(*checked == *scanned);
  } else {
    GV_FUZZ_CHECK(problems == 0 && list.items[0] == "No errors found in the database");
  }
  return 0;
}
