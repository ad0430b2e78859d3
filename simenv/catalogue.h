#pragma once
// The aircraft catalogue "pfade.tmp": title and configuration-file pairs of the aircraft of
// every aircraft root. Here are the one walk through an aircraft root's folders (the scan's and
// the database check's), the one scan of the roots that builds the catalogue with what each
// program takes from an aircraft, and the one reader of the file with each program's lookup.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"
#include "simenv/config_sections.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"

namespace gv {

inline constexpr char kCatalogueFileName[] = "pfade.tmp";

struct CatalogueEntry {
  std::string title;
  std::string path;
};

// The value of a Title line when it, trimmed, stands in one pair of double quotes and holds no
// other: the text between them. Nothing for any other line: a title with quotes of its own
// ("Boeing 747 "Jumbo"", "Piper Cub"") is the title as written.
std::optional<std::string_view> QuotedTitleValue(std::string_view line);

// The catalogue scan's form of a Title line whose value stands in quotes (QuotedTitleValue):
// "Title=" and the value without them. Other lines come back unchanged.
std::string UnquoteTitleLine(std::string_view line);
// The same as a line change (for the rewrites).
LineEdit UnquoteTitle(std::string_view line);

// Rewrites a configuration file with its Title lines unquoted (RewriteEachLine with
// UnquoteTitle) and gives the livery titles of the new content (ReadLiveryTitles), read in the
// same pass.
FsError UnquoteConfigTitles(FileSystem& files, const std::string& path,
                            std::vector<std::string>& titles,
                            const FileAttributes* known_attributes = nullptr);

// A folder of an aircraft root.
struct AircraftFolder {
  std::string name;   // as the listing gives it
  std::string path;   // for opening its files: through the root as fsx.cfg writes it
  std::string named;  // as the catalogue and the programs' lists name it: through `root.path`
};

// Calls `visit` with each folder of `root` in the order in which the file system lists them
// (hidden ones included; files, "." and ".." passed over) until it returns false. A root that
// cannot be listed has no folders.
void ForEachAircraftFolder(FileSystem& files, const AircraftRoot& root,
                           const std::function<bool(const AircraftFolder& folder)>& visit);

// The configuration file of an aircraft folder: "aircraft.cfg", or from root 2 on "sim.cfg" when
// that is missing. Nothing when the folder has neither, or when a path cannot be tested; then
// `error`, when given, receives why. `attributes`, when given, receives the file's.
std::optional<std::string> AircraftConfigPath(FileSystem& files, const std::string& folder,
                                              RootNumber root_number, FsError* error = nullptr,
                                              FileAttributes* attributes = nullptr);

// What a program's catalogue scan does with each aircraft folder that has a configuration
// file. The controller's (the default) takes every folder and catalogues every title; the
// editor's takes only the aircraft the controller has met and catalogues the first title.
struct AircraftScan {
  // Whether the folder is scanned; one passed over is neither rewritten nor catalogued. When
  // unset, every folder is.
  std::function<bool(const AircraftFolder& folder)> takes_folder;
  // Only the configuration file's first title, one entry per folder, rather than each title.
  bool first_title_only = false;
  // Told of each configuration file the scan could not rewrite, and so left out.
  std::function<void(const std::string& config, FsError error)> left_out;
};

// Whether a folder of `root` with the configuration file `config` is left out of the scans and
// the database check: from root 3 on, a file whose [General] category is not an aircraft's
// (IsNonAircraftCategory). A file that cannot be read is not left out here.
bool LeftOutOfRoot(FileSystem& files, const AircraftRoot& root, const std::string& config);

// Appends the entries of one root (ending in "\") to the catalogue at `catalogue_path`,
// rewriting each configuration file it takes with unquoted Title lines, in its own form
// (text_form.h); a file without a Title line in quotes is not written. A file of UTF-16 text
// in a form not taken is passed over, neither rewritten nor catalogued. A file that cannot be
// rewritten (read-only, changed or not, or held by another program beyond the waits) is left
// out and told to `scan.left_out`; the rest of the root is scanned. The root's entries are
// appended in one write when its scan ends, and returned.
std::vector<CatalogueEntry> ScanAircraftRoot(FileSystem& files, const std::string& catalogue_path,
                                             const AircraftRoot& root,
                                             const AircraftScan& scan = {});

// The scan of every aircraft root of fsx.cfg (ReadAircraftRoots), in their order, into the
// catalogue at `catalogue_path`: the one scan of the controller and the editor. Returns the
// entries appended.
std::vector<CatalogueEntry> ScanAircraftRoots(FileSystem& files, const SimPaths& paths,
                                              const std::string& catalogue_path,
                                              const AircraftScan& scan = {});

// The path of the catalogue in `simulator_folder`.
std::string CataloguePath(const std::string& simulator_folder);

// The catalogue as its file holds it: title and path lines by turns. The one reader of the
// file; the controller and the editor look aircraft up in it, each by its own rule.
class Catalogue {
 public:
  // Reads the catalogue in `simulator_folder`; one that cannot be read holds nothing.
  FsError Read(FileSystem& files, const std::string& simulator_folder);

  // The entries in order; a last title line without its path line makes none.
  std::vector<CatalogueEntry> Entries() const;

  // The controller's lookup: reading from the top, the first line that, without blanks and
  // tabs around it, equals `title` is the title line, and the line after it, trimmed, the
  // configuration file.
  std::optional<std::string> FindConfig(std::string_view title) const;

  // The editor's: whether an entry has exactly `title` and, its line trimmed, `path`. An entry
  // of the editor's list stands for the folder it was listed for, also when an earlier folder
  // gave the same title.
  bool HoldsEntry(std::string_view title, std::string_view path) const;

 private:
  std::vector<std::string> lines_;
};

// The catalogue's entries, in order; none when it cannot be read.
std::vector<CatalogueEntry> ReadCatalogue(FileSystem& files, const std::string& simulator_folder);

// The configuration file of `title` by the controller's lookup (Catalogue::FindConfig);
// nothing when the catalogue cannot be read.
std::optional<std::string> FindAircraftConfig(FileSystem& files,
                                              const std::string& simulator_folder,
                                              const std::string& title);

}  // namespace gv
