// Lines of any bytes: no line holds a line end, nothing but the line ends is lost, and the
// written lines read back as the same lines.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "simenv/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = gv::AsText(data, size);
  const std::vector<std::string> lines = gv::SplitLines(bytes);

  std::string concatenated;
  for (const std::string& line : lines) {
    GV_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    concatenated += line;
  }
  std::string without_line_ends(bytes);
  std::erase_if(without_line_ends, [](char c) { return c == '\r' || c == '\n'; });
  GV_FUZZ_CHECK(concatenated == without_line_ends);

  const std::string written = gv::JoinLines(lines);
  GV_FUZZ_CHECK(gv::SplitLines(written) == lines);
  // Every line ends with CR LF: line ends come only as CR LF pairs, one per line, the last
  // one at the very end.
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\r') {
      GV_FUZZ_CHECK(i + 1 < written.size() && written[i + 1] == '\n');
      ++pairs;
      ++i;
    } else {
      GV_FUZZ_CHECK(written[i] != '\n');
    }
  }
  GV_FUZZ_CHECK(pairs == lines.size());
  GV_FUZZ_CHECK(lines.empty() || written.ends_with("\r\n"));
  return 0;
}
