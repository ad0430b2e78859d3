/*
 * Checks the simulator link against a fake simulator that records what it is asked to do. The
 * sending tests pass camera poses through the link, then compare the recorded commands and the
 * opening and closing of connections. The request test reads the recorded calls in order. The
 * reading test needs no simulator: it builds raw message bytes by hand and checks which are
 * accepted and what is taken from them.
 */
#include "sim_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake/fake_event_loop.h"
#include "fake/fake_file_system.h"
#include "fake/fake_simulator.h"
#include "pose.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

// The simulator holds on to the other two members, so they are declared first: members are
// constructed in declaration order and destroyed in reverse.
struct Link {
  FakeFileSystem files;
  FakeEventLoop loop;
  FakeSimulator simulator{files, loop};
};

// Each command opens its own connection; the offsets a move leaves alone go as the largest
// finite 32-bit float (bits 7F7FFFFF), the angles always as they are.
TEST(SendCameraCommand, OpensItsOwnConnectionForEachCommand) {
  Link link;
  const CameraPose pose{.x = 1, .y = 2, .z = 3, .pitch = 4, .bank = 5, .heading = 6};
  const std::vector<Offset> offsets = {Offset::kAll, Offset::kNone, Offset::kY,
                                       Offset::kX | Offset::kZ};
  for (const Offset sent : offsets) SendCameraCommand(link.simulator, pose, sent);
  EXPECT_EQ(link.simulator.ClientsOf("Open"), Strings(offsets.size(), "MYAPP1"));
  EXPECT_EQ(link.simulator.ClientsOf("Close").size(), offsets.size());
  EXPECT_EQ(link.simulator.OpenConnections(), 0);
  const float i = kIgnoreValue;
  // One row for each entry of offsets, in the same order, so a new entry there needs a row here.
  const std::vector<std::vector<float>> expected = {
      {1, 2, 3, 4, 5, 6}, {i, i, i, 4, 5, 6}, {i, 2, i, 4, 5, 6}, {1, i, 3, 4, 5, 6}};
  std::vector<std::vector<float>> sent;
  for (const auto& c : link.simulator.camera_commands) {
    sent.push_back({c.x, c.y, c.z, c.pitch, c.bank, c.heading});
  }
  EXPECT_EQ(sent, expected);
  // Command 1 was sent with Offset::kNone, so its x must be the ignore value. Copying the bytes
  // out checks the exact bit pattern, which a float comparison does not show.
  std::uint32_t bits;
  std::memcpy(&bits, &link.simulator.camera_commands[1].x, sizeof bits);
  EXPECT_EQ(bits, 0x7F7FFFFFu);
}

TEST(SendCameraCommand, SendsNothingWhenTheConnectionDoesNotOpen) {
  Link link;
  link.simulator.refused_clients = {"MYAPP1"};
  SendCameraCommand(link.simulator, {.x = 1, .y = 2, .z = 3});
  EXPECT_TRUE(link.simulator.camera_commands.empty());
  EXPECT_EQ(link.simulator.calls.size(), 1u);  // the open alone
}

TEST(RequestAircraftData, AddsTheFiveDatumsInOrderAndAsksForTheUsersAircraft) {
  Link link;
  SimulatorLink::Handle handle = 0;
  ASSERT_EQ(link.simulator.Open(handle, "MYAPP2"), 0);
  RequestAircraftData(link.simulator, handle);
  const auto& calls = link.simulator.calls;
  ASSERT_EQ(calls.size(), 7u);
  const Strings variables = {"PLANE LATITUDE", "PLANE LONGITUDE", "PLANE ALTITUDE",
                             "GROUND ALTITUDE", "TITLE"};
  const Strings units = {"Degrees", "Degrees", "Feet", "Feet", ""};
  for (int i = 0; i < 5; ++i) {
    // Call 0 is the Open above, so datum i is call i + 1 and the data request comes last, as call
    // 6.
    const auto& call = calls[i + 1];
    EXPECT_EQ(call.op, "AddToDataDefinition");
    EXPECT_EQ(call.texts, Strings({variables[i], units[i]}));
    // definition, data type, epsilon, datum
    EXPECT_EQ(call.numbers, std::vector<double>({0, i < 4 ? 4.0 : 9.0, 0, double(i)}));
  }
  EXPECT_EQ(calls[6].op, "RequestDataOnSimObjectType");
  EXPECT_EQ(calls[6].numbers, std::vector<double>({0, 0, 0, 0}));
}

// A data message as the library hands it out: three words of head, seven of the data's own,
// then the record.
std::vector<std::uint8_t> DataMessage(std::uint32_t kind, std::uint32_t request,
                                      const std::string& title_bytes, std::size_t size = 328) {
  std::vector<std::uint8_t> message(size, 0);
  const std::uint32_t words[] = {static_cast<std::uint32_t>(size), 4, kind, request};
  std::memcpy(message.data(), words, sizeof words);
  const double values[] = {1.5, 2.5, 1000, 1200};
  // The four doubles fill bytes 40 to 71 and the title starts at 72, so a full record ends at 72 +
  // 256 = 328. The size checks keep a short message from being written past its end.
  if (size >= 72) std::memcpy(message.data() + 40, values, sizeof values);
  if (size >= 72 + title_bytes.size()) {
    std::memcpy(message.data() + 72, title_bytes.data(), title_bytes.size());
  }
  return message;
}

TEST(ReadAircraftDataMessage, TakesTheRecordOfRequestZeroOnly) {
  AircraftData data;
  data.title = "before";
  // Each message breaks one condition: the wrong kind, the wrong request, then 300 bytes where 328
  // are needed. The title set beforehand shows that a refused message leaves the data untouched.
  for (const auto& message : {DataMessage(2, 0, "Cub"), DataMessage(9, 1, "Cub"),
                              DataMessage(9, 0, "Cub", 300)}) {
    EXPECT_FALSE(ReadAircraftDataMessage(message.data(), std::uint32_t(message.size()), data));
    EXPECT_EQ(data.title, "before");
  }
  // The explicit length of 14 keeps the NUL and the bytes after it, 9 + 1 + 4; without it the
  // string would end at the NUL and the cut would go untested.
  const auto message = DataMessage(9, 0, std::string("Piper Cub\0junk", 14));
  ASSERT_TRUE(ReadAircraftDataMessage(message.data(), std::uint32_t(message.size()), data));
  EXPECT_EQ(data.title, "Piper Cub");
  EXPECT_EQ(data.altitude, 1000);
  EXPECT_EQ(data.ground_altitude, 1200);
  // A title that fills all 256 bytes has no NUL: it is taken whole.
  const auto full = DataMessage(9, 0, std::string(256, 'A'));
  ASSERT_TRUE(ReadAircraftDataMessage(full.data(), std::uint32_t(full.size()), data));
  EXPECT_EQ(data.title, std::string(256, 'A'));
}

}  // namespace
}  // namespace gv
