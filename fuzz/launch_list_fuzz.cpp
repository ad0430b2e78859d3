// The launch-list update on any exe.xml. When it succeeds, the list holds the controller's
// entry, enabled and pointing at the folder, and every byte outside the entry's Disabled and
// Path values is as it was (a renewal), or the old list stands unchanged before and from its
// end tag on (an append); a second run changes nothing. When it refuses, the list is untouched.
// The removal on any exe.xml takes out one stretch of bytes: the entry's element and at most
// blanks and line ends around it, and the closing tag after it that the registration adds to a
// list without one; a list without an entry stays as it is. A list that the registration
// appended to comes back from the removal byte for byte, and registers as before again.
#include <algorithm>
#include <string>
#include <string_view>

#include "autostart.h"
#include "fake/fake_dialogs.h"
#include "fake/fake_file_system.h"
#include "fake/fake_registry.h"
#include "fuzz_check.h"
#include "launch_list.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"

namespace {

constexpr char kAppData[] = "C:\\AppData";
constexpr char kList[] = "C:\\AppData\\Microsoft\\FSX\\exe.xml";
constexpr char kFolder[] = "C:\\Sims & Tools\\GV";
constexpr char kPath[] = "C:\\Sims &amp; Tools\\GV\\Gondivar.exe";
constexpr std::string_view kDocumentEnd = "</SimBase.Document>";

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

Result Remove(const std::string& before) {
  gv::FakeRegistry registry;
  registry.SetText(gv::RegistryRoot::CurrentUser, gv::kShellFoldersKey, "appdata", kAppData);
  gv::FakeFileSystem files;
  files.AddFile(kList, before);
  const int code = gv::RunAutostartRemoval(registry, files);
  GV_FUZZ_CHECK(files.Names("C:\\AppData\\Microsoft\\FSX").size() == 1);
  return {code, files.Content(kList).value_or("<gone>")};
}

bool IsWhiteSpace(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The removal's result is `before` less one stretch that covers the entry's element and holds
// nothing else but blanks and line ends, and a closing tag after the element when nothing else
// follows the tag.
void CheckRemoval(const std::string& before) {
  const Result result = Remove(before);
  GV_FUZZ_CHECK(result.code == (gv::IsUtf16Text(before) ? 2 : 0));
  const auto entry = gv::FindControllerEntry(before, gv::ReadLaunchListMarkup(before));
  if (result.code != 0 || !entry) {
    GV_FUZZ_CHECK(result.list == before);
    return;
  }
  const std::string& after = result.list;
  GV_FUZZ_CHECK(after.size() < before.size());
  const std::size_t removed = before.size() - after.size();
  std::size_t prefix = 0;
  while (prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < after.size() &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  // Where the stretch may begin so that the rest is `after`, and so that it covers the element.
  const std::size_t element_begin = entry->element.begin, element_end = entry->element.end;
  const std::size_t lowest = std::max(after.size() - std::min(suffix, after.size()),
                                      element_end > removed ? element_end - removed : 0);
  const std::size_t highest = std::min(prefix, element_begin);
  GV_FUZZ_CHECK(lowest <= highest);
  auto fits = [&](std::size_t start) {
    const std::size_t stop = start + removed;
    if (!IsWhiteSpace(before.substr(start, element_begin - start))) return false;
    const std::string tail = before.substr(element_end, stop - element_end);
    const std::size_t tag = tail.find(kDocumentEnd);
    if (tag == std::string::npos) return IsWhiteSpace(tail);
    return IsWhiteSpace(tail.substr(0, tag)) &&
           IsWhiteSpace(tail.substr(tag + kDocumentEnd.size())) &&
           IsWhiteSpace(before.substr(stop));
  };
  // A stretch that holds the tag may match `after` at other places than where it was taken.
  bool fitting = false;
  for (std::size_t start = lowest; start <= highest && !fitting; ++start) fitting = fits(start);
  GV_FUZZ_CHECK(fitting);
}

// Whether `kept`, the text that the registration keeps before the entry it appends, is the
// head of a new list less its last line end. Its list registers as the new list's own head
// does, and the removal gives back the latter.
bool IsNewListHeadUnended(const std::string& kept) {
  for (const std::string line_end : {"\r\n", "\n", "\r"}) {
    std::string head;
    for (const char* line : {"<SimBase.Document Type=\"Launch\" version=\"1,0\">",
                             "<Descr>Launch</Descr>", "<Filename>EXE.xml</Filename>",
                             "<Disabled>False</Disabled>",
                             "<Launch.ManualLoad>False</Launch.ManualLoad>"}) {
      head += line + line_end;
    }
    if (kept + line_end == head) return true;
  }
  return false;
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
  CheckRemoval(before);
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
    if (old_end) {
      const std::string rest = before.substr(*old_end);
      GV_FUZZ_CHECK(result.list.size() >= rest.size() &&
                    result.list.compare(result.list.size() - rest.size(), rest.size(), rest) == 0);
    }
    const Result removed = Remove(result.list);
    GV_FUZZ_CHECK(removed.code == 0);
    GV_FUZZ_CHECK(removed.list == before || IsNewListHeadUnended(kept));
    GV_FUZZ_CHECK(Register(removed.list).list == result.list);
  }
  CheckRemoval(result.list);
  GV_FUZZ_CHECK(Register(result.list).list == result.list);
  return 0;
}
