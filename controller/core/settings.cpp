#include "settings.h"

#include <cmath>
#include <limits>
#include <string>

#include "simenv/number_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

// A key line's value text: after the first "=", trimmed; the whole trimmed line without one.
std::string ValueText(const std::string& line) {
  const auto equals = line.find('=');
  return Trim(equals == std::string::npos ? std::string_view(line)
                                          : std::string_view(line).substr(equals + 1));
}

// The nearest whole number, halves to the even neighbour, held within 16 bits.
std::int16_t RoundToInt16(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  constexpr double kMin = std::numeric_limits<std::int16_t>::min();
  constexpr double kMax = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded < kMin ? kMin : rounded > kMax ? kMax : rounded);
}

float ToFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(value < -kMax ? -kMax : value > kMax ? kMax : value);
}

void ApplyLine(std::string line, Settings& settings,
               const std::function<void(const char*)>& play) {
  if (Contains(line, "NUMPAD")) {
    if (Contains(line, "1")) {
      settings.NumpadKeys = 1;
    } else if (Contains(line, "0")) {
      settings.NumpadKeys = 0;
    }
  }
  if (Contains(line, "SLEEPMODUS")) {
    if (Contains(line, "1")) {
      settings.SleepMode = true;
      play(kSoundOff);
    } else if (Contains(line, "0")) {
      settings.SleepMode = false;
      play(kSoundOn);
    }
  }
  // Once a numeric key has matched, the keys after it look at its value text only.
  if (Contains(line, "KEY_PANRATE")) {
    line = ValueText(line);
    settings.PanStep = ToFloat(ReadNumber(line));
  }
  if (Contains(line, "MOVEXZ")) {
    line = ValueText(line);
    settings.MoveXZ = RoundToInt16(ReadNumber(line));
  }
  if (Contains(line, "SPOTMOVERATE")) {
    line = ValueText(line);
    settings.SpotMoveRate = RoundToInt16(ReadNumber(line));
  }
}

}  // namespace

void ReadSettingsText(std::string_view text, Settings& settings,
                      const std::function<void(const char* sound)>& play) {
  ForEachLine(text, [&](std::string_view line) {
    ApplyLine(UpperCase(line), settings, play);
    return true;
  });
}

}  // namespace gv
