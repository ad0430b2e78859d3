// The launch-list update on any exe.xml. When it succeeds, the list holds the controller's
// entry, enabled and pointing at the folder, and every byte outside the entry's Disabled and
// Path values is as it was (a renewal), or the old list stands unchanged up to its end tag (an
// append); a second run changes nothing. When it refuses, the list is untouched.
#include <string>

#include "autostart.h"
#include "fake_dialogs.h"
#include "fake_file_system.h"
#include "fake_registry.h"
#include "fuzz_check.h"
#include "launch_list.h"
#include "sim_folders.h"
#include "text_lines.h"

namespace {

constexpr char kAppData[] = "C:\\AppData";
constexpr char kList[] = "C:\\AppData\\Microsoft\\FSX\\exe.xml";
constexpr char kFolder[] = "C:\\Sims & Tools\\GV";
constexpr char kPath[] = "C:\\Sims &amp; Tools\\GV\\Gondivar.exe";

struct Result {
  int code;
  std::string list;
};

Result Register(const std::string& before) {
  gv::FakeRegistry registry;
  registry.SetText(gv::RegistryRoot::CurrentUser, gv::kShellFoldersKey, "appdata", kAppData);
  gv::FakeFileSystem files;
  files.AddFile(kList, before);
  gv::FakeDialogs dialogs;
  const int code = gv::RunAutostart(kFolder, registry, files, dialogs);
  GV_FUZZ_CHECK(files.Names("C:\\AppData\\Microsoft\\FSX").size() == 1);  // no scratch file left
  GV_FUZZ_CHECK((code == 0) == dialogs.shown.empty());
  return {code, files.Content(kList).value_or("<gone>")};
}

std::string Text(const std::string& text, const gv::TextSpan& span) {
  return text.substr(span.begin, span.end - span.begin);
}

// The text without the entry's Disabled and Path values.
std::string WithoutValues(const std::string& text, const gv::AddonElement& entry) {
  std::string out = text;
  std::vector<gv::TextSpan> spans;
  if (entry.path) spans.push_back(*entry.path);
  if (entry.disabled) spans.push_back(*entry.disabled);
  if (spans.size() == 2 && spans[0].begin < spans[1].begin) std::swap(spans[0], spans[1]);
  for (const gv::TextSpan& span : spans) out.erase(span.begin, span.end - span.begin);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string before(gv::AsText(data, size));
  const Result result = Register(before);
  if (result.code != 0) {
    GV_FUZZ_CHECK(result.list == before);
    return 0;
  }
  GV_FUZZ_CHECK(!gv::IsUtf16Text(before));
  const gv::LaunchListMarkup markup = gv::ReadLaunchListMarkup(result.list);
  const auto entry = gv::FindControllerEntry(result.list, markup);
  GV_FUZZ_CHECK(entry && entry->path && Text(result.list, *entry->path) == kPath);
  GV_FUZZ_CHECK(!entry->disabled || Text(result.list, *entry->disabled) == "False");

  const auto old_entry = gv::FindControllerEntry(before, gv::ReadLaunchListMarkup(before));
  if (old_entry && old_entry->path) {
    GV_FUZZ_CHECK(WithoutValues(before, *old_entry) == WithoutValues(result.list, *entry));
    // Found without the markup reader: the bytes that changed lie within the old entry.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < result.list.size() &&
           before[prefix] == result.list[prefix]) {
      ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < result.list.size() - prefix &&
           before[before.size() - 1 - suffix] == result.list[result.list.size() - 1 - suffix]) {
      ++suffix;
    }
    GV_FUZZ_CHECK(prefix >= old_entry->element.begin);
    GV_FUZZ_CHECK(before.size() - suffix <= old_entry->element.end);
  } else if (!old_entry && before.find_first_not_of(" \t\r\n") != std::string::npos) {
    const auto old_end = gv::ReadLaunchListMarkup(before).document_end;
    const std::string kept = before.substr(0, old_end.value_or(before.size()));
    GV_FUZZ_CHECK(result.list.compare(0, kept.size(), kept) == 0);
  }
  GV_FUZZ_CHECK(Register(result.list).list == result.list);
  return 0;
}
