// A pilot's flight with the controller whose actions the bytes choose, one after another until
// they run out (or a flight's worth of actions is done), and then the simulator closes: every
// check of the simulated flight holds.
#include <cstdio>
#include <cstdlib>

#include "fuzz_check.h"
#include "simulated_flight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t next = 0;
  // One byte a choice, two for the large ones (a point on the screen); 0 once they run out.
  const gv::FlightChooser choose = [&](unsigned count) -> unsigned {
    unsigned value = 0;
    for (unsigned range = 1; range < count && next < size; range *= 256) {
      value = value * 256 + data[next++];
    }
    return value % count;
  };
  // Long enough for any sequence that matters; a longer one only repeats them more slowly.
  constexpr int kSteps = 150;
  gv::SimulatedFlight flight(choose);
  for (int step = 0; step < kSteps && next < size && flight.Step(choose); ++step) {
  }
  flight.Close();
  if (flight.Failed()) {
    std::fprintf(stderr, "%s\nafter these actions:\n%s", flight.Failure().c_str(),
                 flight.Log().c_str());
  }
  GV_FUZZ_CHECK(!flight.Failed());
  return 0;
}
