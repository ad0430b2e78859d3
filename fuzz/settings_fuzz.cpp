// A settings file of any content: every value stays within its type, and what the file sets
// does not depend on how it is cut into reads: each line acts alone, the last one wins.
#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "settings.h"
#include "simenv/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = gv::AsText(data, size);
  gv::Settings whole;
  int sounds = 0;
  gv::ReadSettingsText(text, whole, [&](const char*) { ++sounds; });
  GV_FUZZ_CHECK(whole.NumpadKeys == 0 || whole.NumpadKeys == 1);
  GV_FUZZ_CHECK(std::isfinite(whole.PanStep));

  gv::Settings by_lines;
  int line_sounds = 0;
  for (const std::string& line : gv::SplitLines(text)) {
    gv::ReadSettingsText(line, by_lines, [&](const char*) { ++line_sounds; });
  }
  GV_FUZZ_CHECK(by_lines.NumpadKeys == whole.NumpadKeys && by_lines.SleepMode == whole.SleepMode);
  GV_FUZZ_CHECK(by_lines.PanStep == whole.PanStep && by_lines.MoveXZ == whole.MoveXZ);
  GV_FUZZ_CHECK(by_lines.SpotMoveRate == whole.SpotMoveRate && line_sounds == sounds);
  return 0;
}
