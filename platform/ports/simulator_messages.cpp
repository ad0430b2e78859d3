/*
 * Builds the byte images of two messages: a common head goes into a zero-filled buffer of the full
 * size, then the data message adds its own words and its record at the header's offsets.
 */
#include "ports/simulator_messages.h"

#include <algorithm>
#include <cstring>

namespace gv::simconnect {
namespace {

constexpr std::uint32_t kVersion = 4;

// Copies through memcpy, so `at` needs no alignment; the caller keeps at + 4 within the buffer.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t word) {
  std::memcpy(bytes.data() + at, &word, sizeof word);
}

std::vector<std::uint8_t> Message(std::size_t size, std::uint32_t kind) {
  std::vector<std::uint8_t> bytes(size, 0);
  PutWord(bytes, 0, static_cast<std::uint32_t>(size));
  PutWord(bytes, 4, kVersion);
  PutWord(bytes, kKindOffset, kind);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> OpenMessage() { return Message(16, kOpenKind); }

std::vector<std::uint8_t> AircraftDataMessage(std::uint32_t request, double latitude,
                                              double longitude, double altitude,
                                              double ground_altitude, const std::string& title) {
  std::vector<std::uint8_t> bytes = Message(kAircraftMessageSize, kDataByObjectTypeKind);
  PutWord(bytes, kRequestOffset, request);
  PutWord(bytes, 16, 1);  // the user's aircraft
  PutWord(bytes, 36, 5);  // data items
  const double values[] = {latitude, longitude, altitude, ground_altitude};
  std::memcpy(bytes.data() + kRecordOffset, values, sizeof values);
  // A title of 300 bytes is cut to 256 and then ends without a NUL; a shorter one is padded by the
  // zeros already there.
  std::memcpy(bytes.data() + kRecordOffset + sizeof values, title.data(),
              std::min(title.size(), kTitleBytes));
  return bytes;
}

}  // namespace gv::simconnect
