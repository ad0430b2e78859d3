#pragma once
// The manifest resources (type 24) of the controller that name the versions of the
// simulator's client library in the side-by-side store, newest first; the list of versions
// is in this folder's CMakeLists.txt.
inline constexpr int kFirstSimConnectManifest = 101;
inline constexpr int kLastSimConnectManifest = 112;
