#pragma once
// A generator of identifiers that counts: the n-th one ends in n, in lower case as the system
// writes them. Tests can make it fail.
#include <cstdio>
#include <string>

#include "ports/identifiers.h"

namespace gv {

class FakeIdentifiers : public Identifiers {
 public:
  bool fail = false;
  int made = 0;

  bool NewUuidText(std::string& text) override {
    if (fail) return false;
    char tail[16];
    std::snprintf(tail, sizeof tail, "%012x", static_cast<unsigned>(++made));
    text = std::string("9f0e8d7c-6b5a-4c3d-ae1f-") + tail;
    return true;
  }
};

}  // namespace gv
