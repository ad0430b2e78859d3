#include "simulator_window.h"

#include <gtest/gtest.h>

#include "fake/fake_desktop.h"

namespace gv {
namespace {

TEST(SimulatorWindow, OnlyTheMainWindowClassInTheSimulatorsProcessCounts) {
  struct Case {
    const char* what;
    std::vector<TopLevelWindow> windows;
    WindowHandle found;  // 0: none
  };
  const TopLevelWindow explorer{11, "Microsoft Flight Simulator X - Explorer", "CabinetWClass", 5};
  const TopLevelWindow sim{22, "Microsoft Flight Simulator X", "FS98MAIN", 7};
  const TopLevelWindow other_main_class{33, "", "FS98MAIN", 5};
  const Case cases[] = {
      {"nothing runs", {}, 0},
      {"a folder window titled like the simulator", {explorer}, 0},
      {"the class in another program", {other_main_class}, 0},
      {"the simulator behind other windows", {explorer, other_main_class, sim}, 22},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    desktop.windows = c.windows;
    desktop.process_programs = {{5, "explorer.exe"}, {7, "FSX.EXE"}};
    const auto found = FindSimulatorMainWindow(desktop);
    EXPECT_EQ(found ? found->handle : 0, c.found) << c.what;
  }
}

TEST(SimulatorWindow, AWindowWhoseProcessHasEndedIsNotTheSimulator) {
  FakeDesktop desktop;
  desktop.windows = {{22, "Microsoft Flight Simulator X", "FS98MAIN", 7}};
  EXPECT_FALSE(FindSimulatorMainWindow(desktop));
}

}  // namespace
}  // namespace gv
