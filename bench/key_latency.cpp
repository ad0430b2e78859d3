// How long a key takes to act: keys injected as the hardware makes them (SendInput, scan code
// and virtual key), each at a random moment, and the time until its effect: NumPad 4 until the
// camera command reaches the stand-in simulator, NumPad * until the zoom save's flight save
// does, Shift+Tab to sleep until the pose is stored in the sidecar file, Shift+Tab to wake until
// the camera's pose is sent again. The stand-in's library stamps each command with the system's
// time as it comes ("stamps.log" in its state folder, state key stamps=1); the injection takes
// the same clock. Prints the percentiles of each. run_key_latency_bench.sh runs it beside the
// controller and beside key_floor.exe.
//   key_latency.exe STATE_FOLDER SIDECAR PRESSES [SEED]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "win32/win32_api.h"

namespace {

constexpr unsigned long long kTicksPerMs = 10000;  // of the system's time, 100 ns each
constexpr DWORD kEffectTimeoutMs = 5000;

unsigned long long SystemTimeNow() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

bool Key(WORD scan, WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = scan;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return SendInput(1, &input, sizeof input) == 1;
}

struct Press {
  WORD scan;
  WORD key;
  bool shift;
};
constexpr Press kNumPad4{0x4B, 0x64, false};
constexpr Press kNumPadMultiply{0x37, 0x6A, false};
constexpr Press kShiftTab{0x0F, 0x09, true};

// The key goes down (the hotkey acts on that) and up again 30 ms later, as a quick press.
// Returns the time it went down.
unsigned long long Inject(const Press& press) {
  if (press.shift) Key(0x2A, VK_SHIFT, false);
  const unsigned long long down = SystemTimeNow();
  Key(press.scan, press.key, false);
  Sleep(30);
  Key(press.scan, press.key, true);
  if (press.shift) Key(0x2A, VK_SHIFT, true);
  return down;
}

// The lines the stand-in's library appends, read as they come.
class Stamps {
 public:
  explicit Stamps(std::string path) : path_(std::move(path)) { offset_ = Size(); }

  // The time of the next stamp of `call` from now on, within the timeout.
  std::optional<unsigned long long> Next(const std::string& call, DWORD timeout_ms) {
    const DWORD until = GetTickCount() + timeout_ms;
    for (;;) {
      if (const auto time = Take(call)) return time;
      if (static_cast<LONG>(until - GetTickCount()) <= 0) return std::nullopt;
      Sleep(1);
    }
  }
  // Everything so far is old.
  void Skip() {
    offset_ = Size();
    pending_.clear();
  }

 private:
  long Size() const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path_.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<long>(data.nFileSizeLow);
  }
  std::optional<unsigned long long> Take(const std::string& call) {
    if (Size() > offset_) {
      if (FILE* file = std::fopen(path_.c_str(), "rb")) {
        std::fseek(file, offset_, SEEK_SET);
        char line[256];
        while (std::fgets(line, sizeof line, file)) {
          const std::string text = line;
          if (text.empty() || text.back() != '\n') break;  // still being written
          offset_ += static_cast<long>(text.size());
          pending_.push_back(text.substr(0, text.size() - 1));
        }
        std::fclose(file);
      }
    }
    while (!pending_.empty()) {
      const std::string text = pending_.front();
      pending_.erase(pending_.begin());
      const auto semicolon = text.rfind(';');
      if (text.compare(0, call.size() + 1, call + ";") == 0 && semicolon != std::string::npos) {
        return std::strtoull(text.c_str() + semicolon + 1, nullptr, 10);
      }
    }
    return std::nullopt;
  }

  std::string path_;
  long offset_ = 0;
  std::vector<std::string> pending_;
};

unsigned long long LastWrite(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

// The time the file was written again, once it has changed from `before`.
std::optional<unsigned long long> NextWrite(const std::string& path, unsigned long long before) {
  const DWORD until = GetTickCount() + kEffectTimeoutMs;
  for (;;) {
    const unsigned long long written = LastWrite(path);
    if (written != before) return written;
    if (static_cast<LONG>(until - GetTickCount()) <= 0) return std::nullopt;
    Sleep(1);
  }
}

class Figures {
 public:
  explicit Figures(const char* what) : what_(what) {}

  void Add(unsigned long long pressed, std::optional<unsigned long long> effect) {
    if (!effect) {
      ++missed_;
    } else {
      // A stamp a little before the press (the clocks' reading between the two processes) is 0.
      const double latency = *effect > pressed
                                 ? static_cast<double>(*effect - pressed) / kTicksPerMs
                                 : 0.0;
      ms_.push_back(latency);
    }
  }
  void Print() const {
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: the smallest value with at least p of all at or below it.
    auto at = [&](double p) {
      if (sorted.empty()) return 0.0;
      const double count = static_cast<double>(sorted.size());
      std::size_t rank = static_cast<std::size_t>(std::ceil(p * count - 1e-9));
      rank = std::clamp<std::size_t>(rank, 1, sorted.size());
      return sorted[rank - 1];
    };
    std::printf("  %-46s %4zu presses, %d without effect: p50 %6.1f  p90 %6.1f  p99 %6.1f  "
                "max %6.1f ms\n",
                what_, sorted.size(), missed_, at(0.5), at(0.9), at(0.99),
                sorted.empty() ? 0.0 : sorted.back());
  }

 private:
  const char* what_;
  std::vector<double> ms_;
  int missed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::printf("usage: key_latency STATE_FOLDER SIDECAR PRESSES [SEED]\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '\\') folder += '\\';
  const std::string sidecar = argv[2];
  const int presses = std::atoi(argv[3]);
  std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u);
  // A pause longer than a tracker's tick and its wait, of a length at random: the press comes
  // at any moment of the tick, inside its wait for the simulator or between two ticks.
  std::uniform_int_distribution<int> pause(150, 550);

  Stamps stamps(folder + "stamps.log");
  Figures numpad4{"NumPad 4 -> camera command"};
  Figures zoom{"NumPad * -> the zoom save's flight save"};
  Figures asleep{"Shift+Tab to sleep -> the pose in the sidecar"};
  Figures awake{"Shift+Tab to wake -> the camera's pose sent"};

  for (int i = 0; i < presses; ++i) {
    Sleep(static_cast<DWORD>(pause(random)));
    stamps.Skip();
    const unsigned long long pressed = Inject(kNumPad4);
    numpad4.Add(pressed, stamps.Next("CameraSetRelative6DOF", kEffectTimeoutMs));
  }
  for (int i = 0; i < presses; ++i) {
    Sleep(static_cast<DWORD>(pause(random)));
    stamps.Skip();
    const unsigned long long pressed = Inject(kNumPadMultiply);
    zoom.Add(pressed, stamps.Next("FlightSave", kEffectTimeoutMs));
    // The save goes on: it waits for the snapshot, writes the zoom and pauses after the sound.
    Sleep(1500);
  }
  for (int i = 0; i < presses; ++i) {
    // A turn first, so that the sleep has a changed pose to store.
    Sleep(static_cast<DWORD>(pause(random)));
    stamps.Skip();
    Inject(kNumPad4);
    stamps.Next("CameraSetRelative6DOF", kEffectTimeoutMs);
    Sleep(static_cast<DWORD>(pause(random)));
    const unsigned long long before = LastWrite(sidecar);
    unsigned long long pressed = Inject(kShiftTab);
    asleep.Add(pressed, NextWrite(sidecar, before));
    Sleep(static_cast<DWORD>(pause(random)));
    stamps.Skip();
    pressed = Inject(kShiftTab);
    awake.Add(pressed, stamps.Next("CameraSetRelative6DOF", kEffectTimeoutMs));
  }
  for (const Figures* figures : {&numpad4, &zoom, &asleep, &awake}) figures->Print();
  std::fflush(stdout);
  return 0;
}
