#pragma once
// The controller's settings file "Gondivar.ini" in its own folder: five keys, read once at
// start-up, never written.
#include <cstdint>
#include <functional>
#include <string_view>

namespace gv {

inline constexpr char kSettingsFileName[] = "Gondivar.ini";
inline constexpr char kSoundOn[] = "\\on.wav";
inline constexpr char kSoundOff[] = "\\off.wav";

struct Settings {
  std::int16_t NumpadKeys = 1;  // 1: the keypad's digit keys are hotkeys as well
  bool SleepMode = false;       // start asleep
  float PanStep = 1;            // degrees per press of NumPad 2, 4, 6 or 8
  std::int16_t MoveXZ = 0;      // 0 off, anything else on
  std::int16_t SpotMoveRate = 0;
};

// Applies the lines of a settings file to `settings`, from the first line to the last (the
// last line that sets a key wins). `play` gets the sound of each SLEEPMODUS line as it is met.
void ReadSettingsText(std::string_view text, Settings& settings,
                      const std::function<void(const char* sound)>& play);

}  // namespace gv
