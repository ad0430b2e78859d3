#include "autostart.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "launch_list.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kDocumentEnd[] = "</SimBase.Document>";

// The line end of a list: its first one (CR LF, LF or a lone CR), or CR LF, this program's own,
// when it has none. Every line the registration writes ends with it, so that a list keeps the
// form its writer gave it, and the removal knows by it what the registration put in.
std::string LineEndOf(std::string_view text) {
  const auto at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string Lines(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string out;
  for (const std::string& line : lines) out += line + line_end;
  return out;
}

// The controller's folder as it may stand in XML text: blanks at its end dropped (they belong
// to the command line; no Windows name ends in one), one pair of double quotes around the
// whole argument removed (they only carry blanks through the command line and can never be part
// of a Windows path), and "&", "<" and ">" escaped so the launch list stays well formed.
std::string XmlFolder(std::string folder) {
  folder.erase(folder.find_last_not_of(" \t") + 1);
  if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
    folder = folder.substr(1, folder.size() - 2);
  }
  std::string out;
  for (char c : folder) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PathValue(const std::string& folder) { return XmlFolder(folder) + "\\Gondivar.exe"; }

std::string PathLine(const std::string& folder) { return "<Path>" + PathValue(folder) + "</Path>"; }

// The controller's Launch.Addon element in the lines the registration writes, with the values
// of its Path and Disabled elements.
std::vector<std::string> AddonLines(std::string_view path, std::string_view disabled = "False") {
  return {"<Launch.Addon><Disabled>" + std::string(disabled) + "</Disabled>",
          "<ManualLoad>False</ManualLoad>", "<Name>Gondivar</Name>",
          "<Path>" + std::string(path) + "</Path>", "</Launch.Addon>"};
}

std::string NewListHead(const std::string& line_end) {
  return Lines({"<SimBase.Document Type=\"Launch\" version=\"1,0\">", "<Descr>Launch</Descr>",
                "<Filename>EXE.xml</Filename>", "<Disabled>False</Disabled>",
                "<Launch.ManualLoad>False</Launch.ManualLoad>"},
               line_end);
}

// What the registration writes between the text it keeps and the entry it appends: a line end,
// so that the entry starts a line of its own, after an empty line or after the text that the
// closing tag shared its line with; nothing after the head of a new list, so that a new list
// emptied by the removal is registered as the same new list again. The removal takes the same
// out.
std::string GapBefore(std::string_view kept, const std::string& line_end) {
  return kept == NewListHead(line_end) ? "" : line_end;
}

// The list with the entry added as its last one, before the document's closing tag; the rest
// of the list stays as it was, the closing tag and whatever follows it included.
std::string WithEntryAppended(const std::string& text, const LaunchListMarkup& markup,
                              const std::string& folder) {
  const std::string line_end = LineEndOf(text);
  const std::string entry = Lines(AddonLines(PathValue(folder)), line_end);
  if (markup.document_end) {
    const std::string kept = text.substr(0, *markup.document_end);
    return kept + GapBefore(kept, line_end) + entry + text.substr(*markup.document_end);
  }
  // A list without its closing tag keeps all of it; the entry brings its own closing tag, after
  // an empty line, by which the removal knows the tag for its own.
  return text + GapBefore(text, line_end) + entry + line_end + kDocumentEnd + line_end;
}

// A list written anew: the empty list with the entry appended, so that the removal gives back
// the empty list, and a registration after it this list again.
std::string NewLaunchList(const std::string& folder, const std::string& line_end) {
  const std::string empty = NewListHead(line_end) + kDocumentEnd + line_end;
  return WithEntryAppended(empty, ReadLaunchListMarkup(empty), folder);
}

// Re-enables the controller's entry and points it at `folder`. Only the values of its Disabled
// and Path elements change; every other byte, of the entry and of the list, stays as it was.
std::string RenewEntry(const std::string& text, const AddonElement& entry,
                       const std::string& folder) {
  struct Edit {
    TextSpan span;
    std::string text;
  };
  std::vector<Edit> edits;
  if (entry.disabled) edits.push_back({*entry.disabled, "False"});
  if (entry.path) {
    edits.push_back({*entry.path, PathValue(folder)});
  } else {
    // An entry without a path starts nothing; it gets one before its end.
    const std::size_t at = entry.end_tag.value_or(entry.element.end);
    const bool line_start = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
    edits.push_back({{at, at}, PathLine(folder) + (line_start ? LineEndOf(text) : "")});
  }
  std::string out = text;
  // From the back, so that the spans still to be edited keep their places.
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.span.begin > b.span.begin; });
  for (const Edit& edit : edits) {
    out.replace(edit.span.begin, edit.span.end - edit.span.begin, edit.text);
  }
  return out;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A launch list to work on, with the name of the installation it belongs to.
struct LaunchList {
  const char* installation;
  std::string path;
};

// The launch lists of the installations, the boxed edition's first; none when the registry
// names no application-data folder. Without the Steam edition beside it, the boxed edition's
// list is found from that folder alone, as ever; beside it, an edition that is not installed
// has no list worked on.
std::vector<LaunchList> LaunchLists(Registry& registry, FileSystem& files) {
  const std::string app_data_folder = ReadAppDataFolder(registry);
  if (app_data_folder.empty()) return {};
  auto list_of = [&](Edition edition) {
    return LaunchList{FilesOf(edition).name,
                      ConfigFolderOf(edition, app_data_folder) + "\\exe.xml"};
  };
  if (!FindSteamEditionBeside(registry, files, app_data_folder)) {
    return {list_of(Edition::Boxed)};
  }
  std::vector<LaunchList> lists;
  if (BoxedEditionInstalled(registry, files, app_data_folder)) {
    lists.push_back(list_of(Edition::Boxed));
  }
  lists.push_back(list_of(Edition::Steam));
  return lists;
}

// Reads the launch list; `text` stays empty when there is none. Only a list that is not there
// counts as none: a hidden or system exe.xml still holds the other add-ons' entries.
FsError ReadLaunchList(FileSystem& files, const std::string& path, std::string& text) {
  FileAttributes attributes;
  if (files.GetAttributes(path, attributes) == FsError::NotFound) return FsError::Ok;
  const FsError error = files.ReadFile(path, text);
  // UTF-16 text cannot be changed byte-wise; it is left for the pilot to edit.
  if (error == FsError::Ok && IsUtf16Text(text)) return FsError::NotAnsiText;
  return error;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The length of the line end (CR LF, LF or CR) that ends just before `at`; 0 when none does.
std::size_t LineEndBefore(const std::string& text, std::size_t at) {
  if (at == 0 || !IsLineEnd(text[at - 1])) return 0;
  return at >= 2 && text[at - 1] == '\n' && text[at - 2] == '\r' ? 2 : 1;
}

// The list without the controller's entry as the registration appended it, and as it still
// stands: the entry's lines in the list's line end and the gap before them, and the closing tag
// with its empty line when the registration added that too. Nothing when the entry is not so.
std::optional<std::string> WithoutAppendedEntry(const std::string& text,
                                                const LaunchListMarkup& markup,
                                                const AddonElement& entry) {
  if (!entry.disabled || !entry.path) return std::nullopt;
  auto value = [&](const TextSpan& span) {
    return std::string_view(text).substr(span.begin, span.end - span.begin);
  };
  const std::string line_end = LineEndOf(text);
  const std::string written =
      Lines(AddonLines(value(*entry.path), value(*entry.disabled)), line_end);
  if (text.compare(entry.element.begin, written.size(), written) != 0) return std::nullopt;

  // The text the registration kept: what stands before the entry, less the gap it wrote.
  const std::string before = text.substr(0, entry.element.begin);
  std::string kept = before;
  if (before != NewListHead(line_end) && before.ends_with(line_end)) {
    kept.resize(before.size() - line_end.size());
  }
  if (kept + GapBefore(kept, line_end) != before) return std::nullopt;

  const std::size_t after = entry.element.begin + written.size();
  if (markup.document_end == after) return kept + text.substr(after);
  if (text.substr(after) == line_end + kDocumentEnd + line_end) return kept;
  return std::nullopt;
}

// The list without the controller's entry, wherever it stands and however it was written. An
// entry that fills its lines goes with them (its indent and line end included), and with the
// empty line before it, which earlier versions wrote before an entry they appended; an entry
// that shares a line goes alone. No other byte changes.
std::string WithoutEntry(const std::string& text, const AddonElement& entry) {
  std::size_t begin = entry.element.begin;
  std::size_t end = entry.element.end;
  std::size_t line_begin = begin;
  while (line_begin > 0 && IsBlankOrTab(text[line_begin - 1])) --line_begin;
  const bool starts_line = line_begin == 0 || IsLineEnd(text[line_begin - 1]);
  // An element without an end tag may already hold the line end that ends it.
  std::size_t line_end = end;
  bool ends_line = LineEndBefore(text, end) > 0;
  if (!ends_line) {
    while (line_end < text.size() && IsBlankOrTab(text[line_end])) ++line_end;
    ends_line = line_end == text.size() || IsLineEnd(text[line_end]);
    if (line_end < text.size() && text[line_end] == '\r') ++line_end;
    if (line_end < text.size() && text[line_end] == '\n') ++line_end;
  }
  if (starts_line && ends_line) {
    begin = line_begin;
    end = line_end;
    const std::size_t empty_line = LineEndBefore(text, begin);
    if (empty_line > 0) {
      const std::size_t at = begin - empty_line;
      if (at == 0 || IsLineEnd(text[at - 1])) begin = at;
    }
  }
  return text.substr(0, begin) + text.substr(end);
}

// Whether the simulator will find the entry, enabled and pointing at `folder`, in `content`; an
// appended one as an element of its own, as the removal knows it. An append into a list that
// ends inside a comment, a declaration or an open tag would be swallowed by it, in part or whole.
bool HoldsEntry(const std::string& content, const std::string& folder, bool appended) {
  const LaunchListMarkup markup = ReadLaunchListMarkup(content);
  const auto entry = FindControllerEntry(content, markup);
  auto value = [&](const TextSpan& span) {
    return content.substr(span.begin, span.end - span.begin);
  };
  return entry && entry->path && value(*entry->path) == PathValue(folder) &&
         (!entry->disabled || value(*entry->disabled) == "False") &&
         (!appended || WithoutAppendedEntry(content, markup, *entry));
}

// Enters the controller into the list at `path`, or renews its entry there; what failed, or
// nothing. A list that fails stays as it was. Only a list that is not there (or holds nothing)
// is written anew.
// The scratch files that an earlier run left beside the list (it ended between writing one and
// putting it in place) go first.
void RemoveLeftScratchFilesBeside(FileSystem& files, const std::string& path) {
  RemoveLeftScratchFiles(files, path.substr(0, path.rfind('\\') + 1));
}

std::optional<std::string> EnterController(FileSystem& files, const std::string& path,
                                           const std::string& folder) {
  RemoveLeftScratchFilesBeside(files, path);
  std::string text;
  if (FsError error = ReadLaunchList(files, path, text); error != FsError::Ok) {
    return std::string("could not be read: ") + DescribeFsError(error);
  }
  std::string content;
  bool appended = true;
  if (IsBlank(text)) {
    content = NewLaunchList(folder, LineEndOf(text));
  } else {
    const LaunchListMarkup markup = ReadLaunchListMarkup(text);
    const auto entry = FindControllerEntry(text, markup);
    appended = !entry;
    content = entry ? RenewEntry(text, *entry, folder) : WithEntryAppended(text, markup, folder);
  }
  if (!HoldsEntry(content, folder, appended)) return "could not be updated: unfinished markup";
  if (FsError error = WriteFileSafely(files, path, content); error != FsError::Ok) {
    return std::string("could not be written: ") + DescribeFsError(error);
  }
  return std::nullopt;
}

// Takes the controller's entry out of the list at `path`: true when the list holds none
// afterwards (also when there is no list).
bool TakeOutController(FileSystem& files, const std::string& path) {
  RemoveLeftScratchFilesBeside(files, path);
  std::string text;
  if (ReadLaunchList(files, path, text) != FsError::Ok) return false;
  const LaunchListMarkup markup = ReadLaunchListMarkup(text);
  const auto entry = FindControllerEntry(text, markup);
  if (!entry) return true;
  // What the registration appended goes exactly as it came; any other entry by its lines.
  auto without = WithoutAppendedEntry(text, markup, *entry);
  if (!without) without = WithoutEntry(text, *entry);
  return WriteFileSafely(files, path, *without) == FsError::Ok;
}

}  // namespace

std::string ArgumentText(const std::string& command_line) {
  std::size_t i = 0;
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  if (i < command_line.size() && command_line[i] == '"') {
    const auto close = command_line.find('"', i + 1);
    i = close == std::string::npos ? command_line.size() : close + 1;
  } else {
    while (i < command_line.size() && command_line[i] != ' ' && command_line[i] != '\t') ++i;
  }
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  return command_line.substr(i);
}

int RunAutostart(const std::string& argument, Registry& registry, FileSystem& files,
                 Dialogs& dialogs) {
  // A folder whose name the code page cannot hold is named, rather than the list called
  // unwritable.
  if (const std::string app_data = ReadAppDataFolder(registry); OutsideCodePage(app_data)) {
    dialogs.ShowMessage("Error", OutsideCodePageMessage(app_data), MessageIcon::Warning);
    return 1;
  }
  const std::vector<LaunchList> lists = LaunchLists(registry, files);
  if (lists.empty()) {
    dialogs.ShowMessage("Error",
                        "Exe.xml path not found in registry,   \r\r"
                        "set the autostart manually !",
                        MessageIcon::Warning);
    return 1;
  }
  // Every list is tried; the pilot is told once which ones to edit by hand.
  std::string failures;
  for (const LaunchList& list : lists) {
    const auto failure = EnterController(files, list.path, argument);
    if (!failure) continue;
    if (lists.size() > 1) failures += list.installation + std::string(": ");
    failures += "exe.xml " + *failure + "\r";
  }
  if (failures.empty()) return 0;
  dialogs.ShowMessage("Error", failures + "\rset the autostart manually !", MessageIcon::Warning);
  return 2;
}

bool IsRemovalArgument(const std::string& argument) {
  return UpperCase(Trim(argument)) == "/REMOVE";
}

int RunAutostartRemoval(Registry& registry, FileSystem& files) {
  const std::vector<LaunchList> lists = LaunchLists(registry, files);
  if (lists.empty() || OutsideCodePage(ReadAppDataFolder(registry))) return 1;
  bool removed = true;
  // Every list is cleaned, also after one that fails.
  for (const LaunchList& list : lists) removed = TakeOutController(files, list.path) && removed;
  return removed ? 0 : 2;
}

}  // namespace gv
