// An aircraft.cfg of any content, in the code page or in UTF-16, in a folder that may be
// read-only, link to another volume or hold files of the pilot's with the names the programs
// work with, scanned into the catalogue and then checked by Korvalen, with a file operation
// failing at any step. No line is ever lost: the file holds its old content or its rewritten
// one, line for line in its own form; each line that loses its title quotes keeps every other
// character as the file held it, each other line keeps its bytes and line end (but for an empty
// line that would merge with a lone CR before it); and the catalogue and the check's list agree
// with what the file holds.
#include <string>
#include <vector>

#include "simenv/catalogue.h"
#include "database_check.h"
#include "fake/fake_check_list.h"
#include "simenv/testing/fake_installation.h"
#include "fuzz_check.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace {

// A line as the file holds it, in its own form: its text and its line end.
struct RawLine {
  std::u16string text;  // code units; for code page text, one per byte
  std::u16string end;
};

bool IsUtf16Le(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" && bytes.size() % 2 == 0;
}

// The lines of a file's bytes, split here on their own rather than by the programs' decoder.
std::vector<RawLine> RawLines(std::string_view bytes) {
  std::u16string units;
  if (IsUtf16Le(bytes)) {
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
  } else {
    for (const char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  std::vector<RawLine> lines;
  for (std::size_t start = 0; start < units.size();) {
    std::size_t stop = units.find_first_of(u"\r\n", start);
    if (stop == std::u16string::npos) stop = units.size();
    std::size_t next = stop;
    if (stop < units.size()) next += units.compare(stop, 2, u"\r\n") == 0 ? 2 : 1;
    lines.push_back({units.substr(start, stop - start), units.substr(stop, next - stop)});
    start = next;
  }
  return lines;
}

// A line's text in the code page, as the programs read it.
std::string Read(gv::FileSystem& files, const RawLine& line, bool utf16) {
  if (utf16) return files.TextFromUtf16(line.text);
  return std::string(line.text.begin(), line.text.end());
}

// The line end most lines have; CR LF on a tie or when none has one.
std::u16string CommonEnd(const std::vector<RawLine>& lines) {
  std::size_t crlf = 0, lf = 0, cr = 0;
  for (const RawLine& line : lines) {
    crlf += line.end == u"\r\n";
    lf += line.end == u"\n";
    cr += line.end == u"\r";
  }
  if (lf > crlf && lf >= cr) return u"\n";
  if (cr > crlf && cr > lf) return u"\r";
  return u"\r\n";
}

std::u16string Trimmed(const std::u16string& text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// What the scan writes of a quoted Title line: "Title=" and the units between its last two
// quotes, which are those of the value.
std::u16string Unquoted(const RawLine& line) {
  const auto close = line.text.rfind(u'"');
  const auto open = line.text.rfind(u'"', close - 1);
  return u"Title=" + line.text.substr(open + 1, close - open - 1);
}

// What the check writes of one: the line trimmed, without its quotes.
std::u16string Stripped(const RawLine& line) {
  std::u16string out;
  for (const char16_t unit : Trimmed(line.text)) {
    if (unit != u'"') out += unit;
  }
  return out;
}

// `after` is `before` with each quoted Title line as `rewrite` makes it, with the file's line
// end, and every other line as it was; or `before` itself.
void CheckRewrite(gv::FileSystem& files, const std::string& before, const std::string& after,
                  std::u16string (*rewrite)(const RawLine&)) {
  if (after == before) return;
  const bool utf16 = IsUtf16Le(before);
  GV_FUZZ_CHECK(utf16 == IsUtf16Le(after));
  GV_FUZZ_CHECK(before.substr(0, 2) != "\xFE\xFF");
  const std::vector<RawLine> old_lines = RawLines(before);
  const std::vector<RawLine> new_lines = RawLines(after);
  GV_FUZZ_CHECK(old_lines.size() == new_lines.size());
  const std::u16string common = CommonEnd(old_lines);
  bool changed = false;
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    const RawLine& old_line = old_lines[i];
    const RawLine& new_line = new_lines[i];
    if (!gv::QuotedTitleValue(Read(files, old_line, utf16))) {
      // An empty line whose LF would follow a rewritten line's lone CR takes CR LF: it stays a
      // line of its own.
      const bool lf_after_lone_cr = old_line.text.empty() && old_line.end == u"\n" && i > 0 &&
                                    new_lines[i - 1].end == u"\r";
      const bool end_kept =
          new_line.end == old_line.end || (lf_after_lone_cr && new_line.end == u"\r\n");
      GV_FUZZ_CHECK(new_line.text == old_line.text && end_kept);
      continue;
    }
    changed = changed || rewrite(old_line) != old_line.text;
    GV_FUZZ_CHECK(new_line.text == rewrite(old_line));
    const bool last_without_end = i + 1 == old_lines.size() && old_line.end.empty();
    GV_FUZZ_CHECK(new_line.end == (last_without_end ? u"" : common) ||
                  (new_line.text == old_line.text && new_line.end == old_line.end));
  }
  GV_FUZZ_CHECK(changed);
}

// The livery titles of a file as the programs read them, in the code page.
std::vector<std::string> Titles(gv::FileSystem& files, const std::string& bytes) {
  std::string text;
  for (const RawLine& line : RawLines(bytes)) text += Read(files, line, IsUtf16Le(bytes)) + "\n";
  return gv::ReadLiveryTitles(text);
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
  // UTF-16 that the programs do not take: big-endian, or cut in half a code unit.
  const bool refused = gv::IsUtf16Text(content) && !IsUtf16Le(content);

  // The scan, with one of its file operations failing.
  if (fail_at >= 0) sim.files.FailCallNumber(fail_at);
  gv::ScanAircraftRoot(sim.files, gv::CataloguePath(gv::FakeInstallation::kSim),
                       gv::FakeInstallation::FirstRoot());
  sim.files.ClearFaults();
  const auto scanned = sim.files.Content(config);
  GV_FUZZ_CHECK(scanned);
  CheckRewrite(sim.files, content, *scanned, Unquoted);
  for (const gv::CatalogueEntry& entry : gv::ReadCatalogue(sim.files, gv::FakeInstallation::kSim)) {
    GV_FUZZ_CHECK(entry.path == config);
  }
  // Unless the file could not be rewritten or read, every title it holds is catalogued.
  if (!refused && !(options & (1 | 16)) && fail_at < 0) {
    for (const RawLine& line : RawLines(*scanned)) {
      GV_FUZZ_CHECK(!gv::QuotedTitleValue(Read(sim.files, line, IsUtf16Le(*scanned))));
    }
    std::vector<std::string> titles;
    for (const auto& entry : gv::ReadCatalogue(sim.files, gv::FakeInstallation::kSim)) {
      titles.push_back(entry.title);
    }
    // A catalogue line cannot hold a line end; titles never do.
    GV_FUZZ_CHECK(titles == Titles(sim.files, *scanned));
  }
  check_folder();

  // The check on what the scan left.
  gv::FakeCheckList list;
  const int problems = gv::CheckDatabase(sim.files, sim.Paths(), list);
  const auto checked = sim.files.Content(config);
  GV_FUZZ_CHECK(checked);
  CheckRewrite(sim.files, *scanned, *checked, Stripped);
  check_folder();
  GV_FUZZ_CHECK(problems >= 0 && list.items.size() >= 5);
  if (refused || (options & (1 | 16))) {
    GV_FUZZ_CHECK(*checked == *scanned);
  } else {
    GV_FUZZ_CHECK(problems == 0 && list.items[0] == "No errors found in the database");
  }
  return 0;
}
