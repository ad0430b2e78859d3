#pragma once
// The messages of the simulator's client library that the controller reads: three words of
// head (size, version, kind); a data-by-object-type message then has seven words of its own
// (request, object, definition, flags, entry, out of, count), and its record starts at byte
// 40: for the controller's data definition, four 64-bit floats and a 256-byte title padded
// with NULs. The builders are for the stand-ins of the simulator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gv::simconnect {

inline constexpr std::uint32_t kOpenKind = 2;
inline constexpr std::uint32_t kDataByObjectTypeKind = 9;
inline constexpr std::size_t kKindOffset = 8;
inline constexpr std::size_t kRequestOffset = 12;
inline constexpr std::size_t kRecordOffset = 40;
inline constexpr std::size_t kTitleBytes = 256;
inline constexpr std::size_t kAircraftMessageSize = kRecordOffset + 4 * sizeof(double) + kTitleBytes;

// The first message of every connection.
std::vector<std::uint8_t> OpenMessage();
// The answer to the controller's data request `request` for the user's aircraft.
std::vector<std::uint8_t> AircraftDataMessage(std::uint32_t request, double latitude,
                                              double longitude, double altitude,
                                              double ground_altitude, const std::string& title);

}  // namespace gv::simconnect
