#include "win32/win32_letter_case.h"

#include "win32/win32_api.h"

namespace gv {

std::string Win32LetterCase::Upper(std::string_view text) {
  std::string upper(text);
  // In place and byte for byte: in a code page of two-byte characters the call changes whole
  // characters only, so the text keeps its length.
  if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}

}  // namespace gv
