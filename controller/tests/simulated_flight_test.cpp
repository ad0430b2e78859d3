#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "simulated_flight.h"

namespace gv {
namespace {

// Many flights of random actions, each from its own seed: a failure names the flight and the
// actions that led to it. GV_FLIGHT=N flies flight N alone; GV_FLIGHT_TRACE=1 prints, at each
// action, what the controller holds.
TEST(SimulatedFlight, ThePilotsCameraDataStaysRightWhateverThePilotDoes) {
  constexpr unsigned kFlights = 300;
  constexpr int kSteps = 80;
  const char* only = std::getenv("GV_FLIGHT");
  const unsigned first = only ? static_cast<unsigned>(std::atoi(only)) : 1;
  const unsigned last = only ? first : kFlights;
  for (unsigned seed = first; seed <= last; ++seed) {
    std::mt19937 random(seed);
    const FlightChooser choose = [&random](unsigned count) {
      return std::uniform_int_distribution<unsigned>(0, count - 1)(random);
    };
    SimulatedFlight flight(choose);
    for (int step = 0; step < kSteps && flight.Step(choose); ++step) {
    }
    flight.Close();
    ASSERT_FALSE(flight.Failed()) << "flight " << seed << ": " << flight.Failure()
                                  << "\nafter these actions:\n" << flight.Log();
  }
}

}  // namespace
}  // namespace gv
