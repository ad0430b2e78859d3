#include "simenv/pose_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace gv {
namespace {

TEST(CorrectOnceBy360, CorrectsOnceAndNoMore) {
  struct Case {
    double degrees;
    double corrected;
  };
  const Case cases[] = {
      {180, 180}, {-180, -180}, {181, -179}, {-181, 179}, {-400, -40}, {-1000, -640}, {90, 90},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CorrectOnceBy360(static_cast<float>(c.degrees)), static_cast<float>(c.corrected))
        << c.degrees;
    EXPECT_EQ(CorrectOnceBy360(c.degrees), c.corrected) << c.degrees;
  }
}

// A pose in 32 bits as the controller holds it: values beyond the range become the nearest it
// can hold, each field staying in its place.
TEST(PoseAs, NarrowsEachFieldToTheNearestValueItCanHold) {
  const PoseValues<double> wide{.x = 1e39, .y = -1e39, .z = 0.5, .pitch = 4, .bank = 5,
                                .heading = 6};
  const PoseValues<float> narrow = PoseAs<float>(wide);
  EXPECT_EQ(narrow, (PoseValues<float>{.x = std::numeric_limits<float>::max(),
                                       .y = -std::numeric_limits<float>::max(),
                                       .z = 0.5f,
                                       .pitch = 4,
                                       .bank = 5,
                                       .heading = 6}));
  EXPECT_EQ(PoseAs<double>(narrow).z, 0.5);
}

}  // namespace
}  // namespace gv
