/*
 * Sorts configuration lines into headers, title lines and records, and builds sections, title
 * lists and lookups on those tests. Whatever deals with sections rests on one rule, that a bracket
 * starts a new one, so a change to it moves the bounds of cameras and liveries alike. Camera and
 * sidecar lookups return positions in the caller's lines, which go stale once lines are inserted
 * or removed. Livery titles keep their blanks and quotes while camera titles lose them, so the two
 * forms must not be mixed.
 */
#include "simenv/config_sections.h"

#include "simenv/text_lines.h"

namespace gv {
namespace {

// Line ends are not in the set: a carriage return left on a line would stay part of its value.
constexpr char kBlanksAndTabs[] = " \t";

// The simulator's categories of objects that are not aircraft, upper-cased.
constexpr std::string_view kNonAircraftCategories[] = {"BOAT", "GROUNDVEHICLE", "ANIMAL",
                                                        "VIEWER"};

}  // namespace

std::string_view TrimBlanksAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanksAndTabs);
  if (first == std::string_view::npos) return {};
  // For " \tCub " the first kept character is at 2 and the last at 4, which gives a length of 3.
  return text.substr(first, text.find_last_not_of(kBlanksAndTabs) - first + 1);
}

bool IsSectionHeader(std::string_view line) { return Contains(line, "["); }

// The pattern leaves the bracket open so that numbered headers such as "[CameraDefinition.12]"
// match.
bool IsCameraHeader(std::string_view line) { return ContainsUpper(line, "[CAMERADEFINITION"); }

bool IsLiveryHeader(std::string_view line) {
  return IsSectionHeader(line) && ContainsUpper(line, "FLTSIM");
}

std::size_t SectionEnd(const std::vector<std::string>& lines, std::size_t header) {
  // The search starts after the header, which holds a bracket itself and would end its own section
  // at once.
  std::size_t end = header + 1;
  while (end < lines.size() && !IsSectionHeader(lines[end])) ++end;
  return end;
}

std::vector<LineRange> CameraSections(const std::vector<std::string>& lines) {
  std::vector<LineRange> sections;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsCameraHeader(lines[i])) continue;
    // With camera headers at 4 and 9 the first section is [4, 9); i is then set to 8 and the loop
    // raises it to 9.
    const std::size_t end = SectionEnd(lines, i);
    sections.push_back({i, end});
    // The line that ended the section may be the next camera header.
    i = end - 1;
  }
  return sections;
}

std::size_t CameraInsertionPoint(const std::vector<std::string>& lines) {
  const std::vector<LineRange> sections = CameraSections(lines);
  // Sections come in file order, so the last one ends furthest down. Liveries pasted after it stay
  // behind the new camera.
  return sections.empty() ? lines.size() : sections.back().end;
}

bool IsTitleLine(std::string_view line) {
  // The key must come first, so a line such as "subtitle=" is not taken.
  return StartsWithUpper(TrimBlanksAndTabs(line), "TITLE");
}

std::string LiveryTitleText(std::string_view line) { return AfterEquals(TrimBlanksAndTabs(line)); }

void LiveryTitleReader::Take(std::string_view line) {
  if (IsSectionHeader(line)) {
    // The state carries over from line to line, so lines must be fed in file order. Any other
    // header switches it off again.
    in_livery_ = IsLiveryHeader(line);
  } else if (in_livery_ && IsTitleLine(line)) {
    titles_.push_back(LiveryTitleText(line));
  }
}

std::vector<std::string> ReadLiveryTitles(std::string_view text) {
  LiveryTitleReader reader;
  ForEachLine(text, [&](std::string_view line) {
    reader.Take(line);
    return true;
  });
  return std::move(reader.titles());
}

std::string GeneralCategory(std::string_view text) {
  bool in_general = false;
  std::string category;
  ForEachLine(text, [&](std::string_view line) {
    if (IsSectionHeader(line)) {
      in_general = ContainsUpper(line, "[GENERAL]");
      return true;
    }
    const std::string_view key = TrimBlanksAndTabs(line.substr(0, line.find('=')));
    // Without "=" the key above is the whole line, so this test keeps a bare "Category" from
    // counting.
    if (in_general && line.find('=') != std::string_view::npos &&
        UpperCase(key) == "CATEGORY") {
      category = std::string(TrimBlanksAndTabs(line.substr(line.find('=') + 1)));
      // The first category key ends the reading, even when its value is empty.
      return false;
    }
    return true;
  });
  return category;
}

bool IsNonAircraftCategory(std::string_view category) {
  // The category still has its quotes here; CameraTitle removes them, so `"Boat"` is compared as
  // BOAT.
  const std::string upper = UpperCase(CameraTitle(category));
  for (const std::string_view other : kNonAircraftCategories) {
    if (upper == other) return true;
  }
  return false;
}

std::string CameraTitle(std::string_view text) {
  std::string unquoted;
  for (const char c : text) {
    if (c != '"') unquoted += c;
  }
  // Trimming has to follow the removal of the quotes, as blanks inside them only then stand at the
  // ends.
  return std::string(TrimBlanksAndTabs(unquoted));
}

bool IsCameraTitleLine(std::string_view line) { return ContainsUpper(line, "TITLE"); }

std::string CameraTitleOfLine(std::string_view line) {
  const auto eq = line.find('=');
  return CameraTitle(eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1));
}

std::optional<LineRange> FindCameraSection(const std::vector<std::string>& lines,
                                           const std::string& title) {
  for (const LineRange& section : CameraSections(lines)) {
    for (std::size_t i = section.begin + 1; i < section.end; ++i) {
      // `title` must already be in CameraTitle's form; one with quotes or outer blanks matches
      // nothing.
      if (IsCameraTitleLine(lines[i]) && CameraTitleOfLine(lines[i]) == title) return section;
    }
  }
  return std::nullopt;
}

std::set<std::string> CameraSectionTitles(const std::vector<std::string>& lines) {
  std::set<std::string> titles;
  for (const LineRange& section : CameraSections(lines)) {
    for (std::size_t i = section.begin + 1; i < section.end; ++i) {
      if (IsCameraTitleLine(lines[i])) titles.insert(CameraTitleOfLine(lines[i]));
    }
  }
  return titles;
}

std::optional<std::string> ViewTitleOfWindowText(std::string_view text) {
  // In "Left - Wing - 002" the number is found at 13 and the dash before it at 11, which leaves
  // "Left - Wing".
  const auto number = text.rfind(" 00");
  if (number == std::string_view::npos || !Contains(text, " - ")) return std::nullopt;
  // The " - " before the number; a number that stands before every " - " leaves the first.
  auto dash = text.rfind(" - ", number);
  // In "Spot 001 - x" no dash stands before the number, so the first one after it is used and the
  // title is "Spot 001".
  if (dash == std::string_view::npos) dash = text.find(" - ");
  return CameraTitle(text.substr(0, dash));
}

bool IsSidecarRecordLine(std::string_view line) { return line.find(';') != std::string_view::npos; }

std::string SidecarTitle(std::string_view line) {
  return CameraTitle(line.substr(0, line.find(';')));
}

std::optional<std::size_t> FindSidecarLine(const std::vector<std::string>& lines,
                                           const std::string& title) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The record test is needed because SidecarTitle takes a line without ";" whole, and a bare
    // "Spot" would pass for that camera's record.
    if (IsSidecarRecordLine(lines[i]) && SidecarTitle(lines[i]) == title) return i;
  }
  return std::nullopt;
}

}  // namespace gv
