#include "catalogue.h"

#include "safe_rewrite.h"
#include "sim_folders.h"
#include "text_lines.h"

namespace gv {

bool IsTitleLine(const std::string& line) { return StartsWith(Trim(UpperCase(line)), "TITLE"); }

std::string UnquoteTitleLine(const std::string& line) {
  if (!IsTitleLine(line)) return line;
  const std::string trimmed = Trim(line);
  const auto first = trimmed.find('"');
  if (first == std::string::npos) return line;
  auto last = trimmed.rfind('"');
  // A lone quote opens a title that runs to the end of the line; no letter of it is lost.
  if (last == first) last = trimmed.size();
  return "Title=" + trimmed.substr(first + 1, last - first - 1);
}

std::vector<std::string> ReadFltsimTitles(const std::vector<std::string>& lines) {
  std::vector<std::string> titles;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    const std::string upper = UpperCase(line);
    if (Contains(upper, "[") && !Contains(upper, "FLTSIM")) break;
    if (StartsWith(upper, "TITLE")) titles.push_back(AfterEquals(line));
  }
  return titles;
}

std::optional<std::string> AircraftConfigPath(FileSystem& files, const std::string& folder,
                                              RootNumber root_number) {
  std::string path = folder + "\\aircraft.cfg";
  if (FileExists(files, path)) return path;
  if (root_number != 2) return std::nullopt;
  path = folder + "\\sim.cfg";
  if (FileExists(files, path)) return path;
  return std::nullopt;
}

void ScanAircraftRoot(FileSystem& files, const std::string& simulator_folder,
                      const std::string& root, RootNumber root_number) {
  std::vector<DirEntry> entries;
  if (files.List(root + "*.*", entries) != FsError::Ok) return;
  const std::string catalogue = simulator_folder + kCatalogueFileName;
  for (const DirEntry& entry : entries) {
    if (!entry.attributes.directory || entry.name == "." || entry.name == "..") continue;
    const auto config = AircraftConfigPath(files, root + entry.name, root_number);
    if (!config) continue;
    std::string content;
    const LineChange unquote = [](const std::string& line) { return UnquoteTitleLine(line); };
    if (RewriteThroughScratch(files, simulator_folder, *config, unquote, &content) !=
        FsError::Ok) {
      return;
    }
    std::string pairs;
    for (const std::string& title : ReadFltsimTitles(SplitLines(content))) {
      pairs += JoinLines({title, *config});
    }
    if (!pairs.empty() && files.AppendFile(catalogue, pairs) != FsError::Ok) return;
  }
}

std::vector<CatalogueEntry> ReadCatalogue(FileSystem& files, const std::string& simulator_folder) {
  std::string bytes;
  std::vector<CatalogueEntry> entries;
  if (files.ReadFile(simulator_folder + kCatalogueFileName, bytes) != FsError::Ok) return entries;
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) entries.push_back({lines[i], lines[i + 1]});
  return entries;
}

std::optional<std::string> FindAircraftConfig(FileSystem& files,
                                              const std::string& simulator_folder,
                                              const std::string& title) {
  std::string bytes;
  if (files.ReadFile(simulator_folder + kCatalogueFileName, bytes) != FsError::Ok) {
    return std::nullopt;
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (Trim(lines[i]) == title) return Trim(lines[i + 1]);
  }
  return std::nullopt;
}

}  // namespace gv
