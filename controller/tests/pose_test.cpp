#include "pose.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace gv {
namespace {

TEST(IgnoreValue, IsTheLargestFiniteFloat) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(kIgnoreValue), 0x7F7FFFFFu);
}

TEST(ArcSin, ReachesTheQuarterTurnWithoutDividingByZero) {
  EXPECT_EQ(ArcSin(1), 1.5707963267949);
  EXPECT_EQ(ArcSin(-1), -1.5707963267949);
  EXPECT_EQ(ArcSin(0), 0);
  EXPECT_NEAR(ArcSin(0.5), 0.5235987755982988, 1e-15);  // 30 degrees
  EXPECT_NEAR(ArcSin(-0.6), -0.6435011087932844, 1e-15);
}

// Expected angles are worked out by hand from the geometry: the view looks from the eye point
// (ex, ey, ez) at the reference point, heading 0 along +z and 90 along +x, positive pitch down;
// the camera definition's own angles are taken off.
TEST(AimAtAircraft, LooksAtTheReferencePoint) {
  struct Case {
    const char* name;
    CameraPose pose;
    InitialPose initial;
    float pitch;
    float heading;
  };
  const Case cases[] = {
      // Straight above: d counts as 0.1, so pitch is atan(1 / 0.1) less the defined pitch.
      {"above", {.y = 1}, {.pitch = 4}, 84.289407f - 4, -180},
      {"above, defined heading 30", {.y = 0.5f}, {.y = 0.5, .heading = 30}, 84.289407f, 150},
      // Straight behind: h comes to exactly 180, which is not above 180.
      {"behind", {.z = -5}, {}, 0, 0},
      {"behind, defined pitch", {.y = 2}, {.z = -5, .pitch = 10}, 21.801409f - 10, 0},
      {"front right, above", {.x = 3, .y = 5, .z = 4}, {}, 45, -143.130102f},
      {"rear right, below", {.x = 1, .y = -2, .z = -1}, {.x = 2, .z = -3}, -21.801409f,
       -36.869898f},
      {"rear left, defined heading 20", {.x = -3, .z = -4}, {.heading = 20}, 0, 16.869898f},
      {"front left, defined heading -170", {.x = -3, .z = 4}, {.heading = -170}, 0, -46.869898f},
  };
  for (const Case& c : cases) {
    CameraPose pose = c.pose;
    AimAtAircraft(pose, c.initial);
    EXPECT_NEAR(pose.pitch, c.pitch, 1e-4) << c.name;
    EXPECT_NEAR(pose.heading, c.heading, 1e-4) << c.name;
    EXPECT_EQ(pose.x, c.pose.x) << c.name;
    EXPECT_EQ(pose.bank, c.pose.bank) << c.name;
  }
}

TEST(AimPitch, SetsThePitchAlone) {
  CameraPose pose{.x = 3, .y = 5, .z = 4, .bank = 7, .heading = 12};
  AimPitch(pose, {.pitch = 5});
  EXPECT_NEAR(pose.pitch, 40, 1e-4);
  EXPECT_EQ(pose.heading, 12);
  EXPECT_EQ(pose.bank, 7);
}

TEST(AimHeading, OrbitsLikeAimAtAircraftWithinAHalfTurn) {
  const CameraPose poses[] = {
      {.x = 3, .z = 4}, {.x = -3, .z = -4}, {.z = -5}, {.x = 2, .z = -0.001f}};
  for (const CameraPose& start : poses) {
    for (double ih : {-179.0, -90.0, 0.0, 20.0, 179.0}) {
      CameraPose aimed = start;
      CameraPose orbited = start;
      AimAtAircraft(aimed, {.heading = ih});
      AimHeading(orbited, {.heading = ih});
      EXPECT_NEAR(orbited.heading, aimed.heading, 1e-4) << start.x << " " << start.z << " " << ih;
      EXPECT_EQ(orbited.pitch, start.pitch);
    }
  }
}

TEST(AimHeading, CorrectsBeforeTakingOffTheDefinedHeading) {
  // Straight behind with a defined heading of -200: 180 is not above 180, so 380 is turned
  // around to 200, where AimAtAircraft gives -160.
  CameraPose pose{.z = -5};
  AimHeading(pose, {.heading = -200});
  EXPECT_NEAR(pose.heading, 200, 1e-4);
}

// Straight above or below the reference point every heading faces it: the view keeps its own.
TEST(AimHeading, KeepsTheHeadingStraightAboveTheReferencePoint) {
  CameraPose pose{.y = 4, .heading = 33};
  AimHeading(pose, {.y = 1, .heading = 90});
  EXPECT_EQ(pose.heading, 33);
}

}  // namespace
}  // namespace gv
