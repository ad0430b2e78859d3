#pragma once
// The aircraft database check: every aircraft whose folder refuses new files or whose
// configuration file is read-only is listed with the reason, then the titles of all aircraft
// that passed. Writable configuration files lose the double quotes of their Title lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/check_list.h"
#include "ports/dialogs.h"
#include "ports/file_system.h"
#include "ports/registry.h"
#include "simenv/sim_folders.h"

namespace gv {

inline constexpr char kDbCheckCaption[] = "Korvalen 1.2";
// The write test's file "Test.dat" in each aircraft folder; "Test1.dat", ... when a file of
// that name is already there.
inline constexpr char kWriteTestStem[] = "Test";
inline constexpr char kWriteTestExtension[] = ".dat";

// Korvalen's form of a Title line whose value stands in quotes (QuotedTitleValue): trimmed,
// without the two quotes. Other lines come back unchanged.
std::string StripTitleQuotes(std::string_view line);

// Checks every aircraft folder of every root (ReadAircraftRoots) of one installation into
// `list` and returns the number of problems listed; `problems_before` were listed before it (the
// working folder's).
int CheckDatabase(FileSystem& files, const SimPaths& paths, CheckList& list,
                  int problems_before = 0);

// Whether the account can write the working folder of `edition`, where the controller and the
// editor keep their catalogue, view table, snapshots and log: a problem listed, its name followed
// by `mark`, and 1, when it cannot.
int CheckWorkingFolder(Registry& registry, FileSystem& files, CheckList& list,
                       Edition edition = Edition::Boxed, const std::string& mark = "");

// Checks each installation in turn, its working folder and then its aircraft, each problem
// named with the installation's mark (InstallationMark), and then lists the titles that passed,
// of all installations in their order, each with its mark; returns the number of problems.
int CheckInstallations(Registry& registry, FileSystem& files,
                       const std::vector<SimPaths>& installations, CheckList& list);

// Finds the simulator's installations, then runs CheckInstallations; nothing when they cannot be
// found (the message has been shown and the program ends).
std::optional<int> RunDatabaseCheck(Registry& registry, FileSystem& files, Dialogs& dialogs,
                                    CheckList& list);

}  // namespace gv
