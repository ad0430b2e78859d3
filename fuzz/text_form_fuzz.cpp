// A file of any bytes, in the code page or in UTF-16, read as lines, edited (lines inserted,
// removed, replaced, copied from elsewhere in the file) and written back: the written file is in
// the form of the old one and reads as exactly the new lines; each line found as one of the old
// file's (a longest common subsequence of the two, in order) keeps its bytes and line end, every
// other line takes the line end most lines had; and the file ends as it ended. Where an empty
// line's LF would follow a lone CR, the line takes CR LF; an empty last line keeps its end.
#include <algorithm>
#include <string>
#include <vector>

#include "fake/fake_file_system.h"
#include "fuzz_check.h"
#include "simenv/text_form.h"
#include "simenv/text_lines.h"

namespace {

struct RawLine {
  std::u16string text;  // code units; for code page text, one per byte
  std::u16string end;
};

bool IsUtf16Le(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" && bytes.size() % 2 == 0;
}

// The lines of a file's bytes, split here on their own rather than by the decoder.
std::vector<RawLine> RawLines(std::string_view bytes) {
  std::u16string units;
  if (IsUtf16Le(bytes)) {
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
  } else {
    for (const char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  std::vector<RawLine> lines;
  for (std::size_t start = 0; start < units.size();) {
    std::size_t stop = units.find_first_of(u"\r\n", start);
    if (stop == std::u16string::npos) stop = units.size();
    std::size_t next = stop;
    if (stop < units.size()) next += units.compare(stop, 2, u"\r\n") == 0 ? 2 : 1;
    lines.push_back({units.substr(start, stop - start), units.substr(stop, next - stop)});
    start = next;
  }
  return lines;
}

std::u16string CommonEnd(const std::vector<RawLine>& lines) {
  std::size_t crlf = 0, lf = 0, cr = 0;
  for (const RawLine& line : lines) {
    crlf += line.end == u"\r\n";
    lf += line.end == u"\n";
    cr += line.end == u"\r";
  }
  if (lf > crlf && lf >= cr) return u"\n";
  if (cr > crlf && cr > lf) return u"\r";
  return u"\r\n";
}

// The length of a longest common subsequence, the slow way.
std::size_t CommonLength(const std::vector<std::string_view>& a,
                         const std::vector<std::string>& b) {
  std::vector<std::vector<std::size_t>> length(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      length[i][j] = a[i] == b[j] ? length[i + 1][j + 1] + 1
                                  : std::max(length[i + 1][j], length[i][j + 1]);
    }
  }
  return length[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t edits = std::min<std::size_t>(data[0] % 8, size - 1);
  const std::string_view plan = gv::AsText(data + 1, edits);
  const std::string bytes(gv::AsText(data + 1 + edits, size - 1 - edits));

  gv::FakeFileSystem files;
  gv::FileText text;
  const gv::FsError decoded = text.Decode(files, bytes);
  if (gv::IsUtf16Text(bytes) && !IsUtf16Le(bytes)) {
    GV_FUZZ_CHECK(decoded == gv::FsError::NotAnsiText);
    return 0;
  }
  GV_FUZZ_CHECK(decoded == gv::FsError::Ok);
  const bool utf16 = IsUtf16Le(bytes);
  const std::vector<RawLine> old_raw = RawLines(bytes);
  const std::vector<std::string> old_lines = gv::SplitLines(text.text());
  GV_FUZZ_CHECK(old_lines.size() == old_raw.size());
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    const std::u16string& raw = old_raw[i].text;
    GV_FUZZ_CHECK(old_lines[i] == (utf16 ? files.TextFromUtf16(raw) : std::string(raw.begin(),
                                                                                   raw.end())));
  }

  std::vector<std::string> lines = old_lines;
  for (std::size_t k = 0; k < plan.size(); ++k) {
    const auto step = static_cast<unsigned char>(plan[k]);
    const std::size_t at = (step / 4) % (lines.size() + 1);
    // A line of its own, a line of the file again (which a match must not take twice), or one
    // with letters beyond ASCII.
    const std::string line = step % 8 < 4 ? "new " + std::to_string(k)
                             : lines.empty() ? std::string("caf\xE9 \x80")
                                             : lines[(at + k) % lines.size()];
    switch (step % 4) {
      case 0: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
      case 1:
        if (at < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 2:
        if (at < lines.size()) lines[at] = line;
        break;
      default: break;
    }
  }

  const std::string written = text.Encode(files, lines);
  if (lines == old_lines) GV_FUZZ_CHECK(written == bytes);
  // Code page text whose new first line begins with a byte order mark reads as UTF-16: the
  // lines say so, not the writer.
  if (!utf16 && gv::IsUtf16Text(written)) return 0;
  GV_FUZZ_CHECK(IsUtf16Le(written) == utf16);
  gv::FileText again;
  GV_FUZZ_CHECK(again.Decode(files, written) == gv::FsError::Ok);
  GV_FUZZ_CHECK(gv::SplitLines(again.text()) == lines);

  std::vector<std::string_view> old_views(old_lines.begin(), old_lines.end());
  const std::vector<int> match = gv::MatchLines(old_views, lines);
  std::size_t matched = 0;
  int last = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (match[i] < 0) continue;
    GV_FUZZ_CHECK(match[i] > last && old_lines[static_cast<std::size_t>(match[i])] == lines[i]);
    last = match[i];
    ++matched;
  }
  if (old_lines.size() * lines.size() <= 4096) {
    GV_FUZZ_CHECK(matched == CommonLength(old_views, lines));
  }

  const std::vector<RawLine> new_raw = RawLines(written);
  GV_FUZZ_CHECK(new_raw.size() == lines.size());
  const bool ended = old_raw.empty() || !old_raw.back().end.empty();
  const std::u16string common = CommonEnd(old_raw);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int m = match[i];
    std::u16string end = m >= 0 && !old_raw[static_cast<std::size_t>(m)].end.empty()
                             ? old_raw[static_cast<std::size_t>(m)].end
                             : common;
    // An empty line's LF right after a lone CR would read as one line end with it.
    if (lines[i].empty() && end == u"\n" && i > 0 && new_raw[i - 1].end == u"\r") end = u"\r\n";
    // The file ends as it ended, but an empty last line needs its line end.
    if (i + 1 == lines.size() && !ended && !lines[i].empty()) end.clear();
    GV_FUZZ_CHECK(new_raw[i].end == end);
    if (m >= 0) GV_FUZZ_CHECK(new_raw[i].text == old_raw[static_cast<std::size_t>(m)].text);
  }
  return 0;
}
