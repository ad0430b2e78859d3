// A console tool for the demo: finds the simulator as the controller does, builds the aircraft
// catalogue "pfade.tmp" of every aircraft root with the real file system and prints it.
#include <cstdio>

#include "simenv/catalogue.h"
#include "simenv/sim_folders.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_file_system.h"
#include "win32/win32_registry.h"

int main() {
  gv::Win32Registry registry;
  gv::Win32FileSystem files;
  gv::Win32Dialogs dialogs;
  const auto installations =
      gv::LocateInstallations(gv::SimProgram::Controller, registry, files, dialogs);
  if (installations.empty()) return 1;
  const auto* paths = &installations.front();
  const std::string catalogue = paths->working_folder + gv::kCatalogueFileName;
  if (files.WriteFile(catalogue, "") != gv::FsError::Ok) {
    std::printf("cannot write %s\n", catalogue.c_str());
    return 1;
  }
  for (const gv::AircraftRoot& root : gv::ReadAircraftRoots(files, *paths)) {
    std::printf("aircraft root %d: %s\n", root.number, root.path.c_str());
    gv::ScanAircraftRoot(files, catalogue, root);
  }
  std::printf("catalogue %s:\n", catalogue.c_str());
  for (const gv::CatalogueEntry& entry : gv::ReadCatalogue(files, paths->working_folder)) {
    std::printf("  %-28s %s\n", entry.title.c_str(), entry.path.c_str());
  }
  std::fflush(stdout);
  return 0;
}
