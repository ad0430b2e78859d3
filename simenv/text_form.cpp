#include "simenv/text_form.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr std::string_view kUtf16LeMark("\xFF\xFE", 2);
constexpr std::string_view kUtf16BeMark("\xFE\xFF", 2);

char16_t UnitAt(std::string_view bytes, std::size_t at) {
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::u16string UnitsOf(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = UnitAt(bytes, 2 * i);
  return units;
}

void AppendUnits(std::u16string_view units, std::string& out) {
  for (const char16_t unit : units) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
}

// How long the line end is that follows a line ending at `end` of `text`.
std::size_t LineEndSize(std::string_view text, std::size_t end) {
  if (end >= text.size()) return 0;
  return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
}

// The line end that most lines of `text` have; CR LF on a tie or when none has one.
std::string_view CommonLineEnd(std::string_view text) {
  std::size_t crlf = 0;
  std::size_t lf = 0;
  std::size_t cr = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = FindLineEnd(text.data(), end); at < end; at = FindLineEnd(at, end)) {
    if (*at == '\n') {
      ++lf;
    } else if (at + 1 < end && at[1] == '\n') {
      ++crlf;
      ++at;
    } else {
      ++cr;
    }
    ++at;
  }
  if (lf > crlf && lf >= cr) return "\n";
  if (cr > crlf && cr > lf) return "\r";
  return "\r\n";
}

// The characters of UTF-16 text, a pair of surrogates as one.
std::vector<std::u16string_view> Characters(std::u16string_view units) {
  std::vector<std::u16string_view> characters;
  for (std::size_t i = 0; i < units.size();) {
    const bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() &&
                      units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
    const std::size_t size = pair ? 2 : 1;
    characters.push_back(units.substr(i, size));
    i += size;
  }
  return characters;
}

// The UTF-16 of `line`, a line that a change wrote, with the characters it takes over from the
// line it replaces (`old`) as that line holds them. From the end of `line`, each character of
// `old`, before the one matched after it, is matched where `line` reads as it does in the code
// page: a title taken out of its quotes keeps the characters that the code page cannot hold.
// The bytes between those matched are converted. Unless the whole reads back as `line` (a
// character of two bytes split, in an East Asian code page), `line` is converted alone.
std::u16string Carried(FileSystem& files, std::string_view line, std::u16string_view old) {
  std::u16string converted = files.TextToUtf16(line);
  // Without such characters the old line has nothing that the conversion does not give back.
  if (std::all_of(old.begin(), old.end(), [](char16_t unit) { return unit < 0x80; })) {
    return converted;
  }
  const std::vector<std::u16string_view> old_characters = Characters(old);
  std::vector<std::string> old_forms;
  for (const std::u16string_view c : old_characters) old_forms.push_back(files.TextFromUtf16(c));
  std::vector<std::u16string> pieces;  // from the end
  std::size_t at = line.size();
  std::size_t run_end = at;  // the bytes [at, run_end) are matched with no character
  std::size_t before = old_characters.size();
  const auto take_run = [&] {
    if (run_end > at) pieces.push_back(files.TextToUtf16(line.substr(at, run_end - at)));
  };
  while (at > 0) {
    std::size_t k = before;
    while (k > 0 && (old_forms[k - 1].empty() || !line.substr(0, at).ends_with(old_forms[k - 1]))) {
      --k;
    }
    if (k == 0) {
      --at;
      continue;
    }
    take_run();
    before = k - 1;
    pieces.emplace_back(old_characters[before]);
    at -= old_forms[before].size();
    run_end = at;
  }
  take_run();
  std::u16string out;
  out.reserve(converted.size());
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) out += *piece;
  return files.TextFromUtf16(out) == line ? out : converted;
}

// Builds the bytes of a file in the form of the file it replaces, one line after the other.
class LineWriter {
 public:
  LineWriter(FileSystem& files, std::string_view old_bytes, std::string_view old_text,
             bool utf16)
      : files_(files),
        old_bytes_(old_bytes),
        old_text_(old_text),
        utf16_(utf16),
        unit_(utf16 ? 2 : 1) {
    const char last = old_text.empty() ? '\n' : old_text.back();
    final_end_ = last == '\r' || last == '\n';
    out_.reserve(old_bytes.size() + old_bytes.size() / 16);
    if (utf16_) out_.assign(kUtf16LeMark);
  }

  // A line of the old file kept: its bytes [begin, next), its line end from `end` on. Lines kept
  // one after the other are copied in one piece.
  void Keep(std::size_t begin, std::size_t end, std::size_t next) {
    const bool empty = begin == end;
    if (missing_end_) {
      Flush();
      AppendLineEnd(CommonEnd());
    }
    // An LF right after a lone CR would read as one line end with it: an empty line that ends in
    // LF takes CR LF there (and so does an empty line written anew).
    const bool own_lf = next - end == unit_ && old_bytes_[end] == '\n';
    if (empty && own_lf && after_lone_cr_) {
      Flush();
      AppendLineEnd("\r\n");
      last_empty_ = true;
      return;
    }
    if (begin != run_end_) {
      Flush();
      run_begin_ = begin;
    }
    run_end_ = next;
    last_end_ = next - end;
    missing_end_ = next == end;
    after_lone_cr_ = next - end == unit_ && old_bytes_[end] == '\r';
    last_empty_ = empty;
  }

  // A line written anew; `replaced`, the bytes of the line it replaces, gives a UTF-16 line the
  // characters it takes over.
  void Write(std::string_view line, std::string_view replaced = {}) {
    Flush();
    if (missing_end_) AppendLineEnd(CommonEnd());
    if (utf16_) {
      AppendUnits(Carried(files_, line, UnitsOf(replaced)), out_);
    } else {
      out_ += line;
    }
    const bool empty = line.empty();
    AppendLineEnd(empty && after_lone_cr_ && CommonEnd() == "\n" ? "\r\n" : CommonEnd());
    last_empty_ = empty;
  }

  std::string Finish() {
    Flush();
    // The file ends as it ended: a last line without a line end stays so. An empty one needs
    // its line end to be a line at all.
    if (!final_end_ && !last_empty_) out_.resize(out_.size() - last_end_);
    return std::move(out_);
  }

 private:
  void Flush() {
    out_.append(old_bytes_.substr(run_begin_, run_end_ - run_begin_));
    run_begin_ = run_end_ = 0;
  }

  std::string_view CommonEnd() {
    if (common_end_.empty()) common_end_ = CommonLineEnd(old_text_);
    return common_end_;
  }

  // Appends a line end, given in the code page.
  void AppendLineEnd(std::string_view end) {
    const std::size_t before = out_.size();
    for (const char c : end) {
      out_ += c;
      if (utf16_) out_ += '\0';
    }
    last_end_ = out_.size() - before;
    missing_end_ = false;
    after_lone_cr_ = end == "\r";
  }

  FileSystem& files_;
  std::string_view old_bytes_;
  std::string_view old_text_;
  bool utf16_;
  std::size_t unit_;  // bytes of a code unit
  bool final_end_ = true;
  std::string_view common_end_;  // once a line needs it
  std::string out_;
  std::size_t run_begin_ = 0;  // the old bytes kept and not yet copied
  std::size_t run_end_ = 0;
  std::size_t last_end_ = 0;  // the size of the line end that the last line got
  bool missing_end_ = false;  // the last line kept had none
  bool after_lone_cr_ = false;  // the last line ends in a lone CR
  bool last_empty_ = false;
};

// Matches the lines of a[a0, a1) and b[b0, b1) by a longest common subsequence: Myers' middle
// snake, found from both ends at once so that it takes memory for one path of each.
void MatchRange(const std::vector<int>& a, int a0, int a1, const std::vector<int>& b, int b0,
                int b1, std::vector<int>& match) {
  while (a0 < a1 && b0 < b1 && a[a0] == b[b0]) match[b0++] = a0++;
  while (a0 < a1 && b0 < b1 && a[a1 - 1] == b[b1 - 1]) match[--b1] = --a1;
  const int n = a1 - a0;
  const int m = b1 - b0;
  if (n == 0 || m == 0) return;
  const int max_d = (n + m + 1) / 2;
  const int offset = max_d;
  const int size = 2 * max_d + 2;
  std::vector<int> forward(size, -1);
  std::vector<int> backward(size, -1);
  forward[offset + 1] = 0;
  backward[offset + 1] = 0;
  const int delta = n - m;
  // With an odd difference the paths meet on a forward step, else on a backward one.
  const bool meet_forward = delta % 2 != 0;
  int k1_start = 0;
  int k1_end = 0;
  int k2_start = 0;
  int k2_end = 0;
  auto split = [&](int x, int y) {
    // A split that leaves one half the whole would not end: it cannot come, but stop then.
    if ((x == 0 && y == 0) || (x == n && y == m)) return;
    MatchRange(a, a0, a0 + x, b, b0, b0 + y, match);
    MatchRange(a, a0 + x, a1, b, b0 + y, b1, match);
  };
  for (int d = 0; d < max_d; ++d) {
    for (int k1 = -d + k1_start; k1 <= d - k1_end; k1 += 2) {
      const int at = offset + k1;
      int x1 = (k1 == -d || (k1 != d && forward[at - 1] < forward[at + 1])) ? forward[at + 1]
                                                                             : forward[at - 1] + 1;
      int y1 = x1 - k1;
      while (x1 < n && y1 < m && a[a0 + x1] == b[b0 + y1]) {
        ++x1;
        ++y1;
      }
      forward[at] = x1;
      if (x1 > n) {
        k1_end += 2;
      } else if (y1 > m) {
        k1_start += 2;
      } else if (meet_forward) {
        const int other = offset + delta - k1;
        if (other >= 0 && other < size && backward[other] != -1 && x1 >= n - backward[other]) {
          return split(x1, y1);
        }
      }
    }
    for (int k2 = -d + k2_start; k2 <= d - k2_end; k2 += 2) {
      const int at = offset + k2;
      int x2 = (k2 == -d || (k2 != d && backward[at - 1] < backward[at + 1]))
                   ? backward[at + 1]
                   : backward[at - 1] + 1;
      int y2 = x2 - k2;
      while (x2 < n && y2 < m && a[a1 - x2 - 1] == b[b1 - y2 - 1]) {
        ++x2;
        ++y2;
      }
      backward[at] = x2;
      if (x2 > n) {
        k2_end += 2;
      } else if (y2 > m) {
        k2_start += 2;
      } else if (!meet_forward) {
        const int other = offset + delta - k2;
        if (other >= 0 && other < size && forward[other] != -1) {
          const int x1 = forward[other];
          const int y1 = offset + x1 - other;
          if (x1 >= n - x2) return split(x1, y1);
        }
      }
    }
  }
  // Nothing in common.
}

}  // namespace

FsError FileText::Decode(FileSystem& files, std::string bytes) {
  *this = FileText();
  if (StartsWith(bytes, kUtf16BeMark)) return FsError::NotAnsiText;
  if (!StartsWith(bytes, kUtf16LeMark)) {
    bytes_ = std::move(bytes);
    return FsError::Ok;
  }
  if (bytes.size() % 2 != 0) return FsError::NotAnsiText;
  utf16_ = true;
  bytes_ = std::move(bytes);
  const std::u16string units = UnitsOf(std::string_view(bytes_).substr(kUtf16LeMark.size()));
  decoded_.reserve(units.size());
  // Byte offsets in the file of the units from `i` on.
  auto at = [](std::size_t i) { return kUtf16LeMark.size() + 2 * i; };
  for (std::size_t start = 0; start < units.size();) {
    std::size_t stop = start;
    while (stop < units.size() && units[stop] != u'\r' && units[stop] != u'\n') ++stop;
    std::string line = files.TextFromUtf16(std::u16string_view(units).substr(start, stop - start));
    // No conversion makes a line end, but a line must stay one line whatever it gives.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    std::size_t next = stop;
    if (stop < units.size()) {
      next = stop + (units[stop] == u'\r' && stop + 1 < units.size() && units[stop + 1] == u'\n'
                         ? 2
                         : 1);
    }
    decoded_ += line;
    for (std::size_t i = stop; i < next; ++i) decoded_ += static_cast<char>(units[i]);
    spans_.push_back({at(start), at(stop), at(next)});
    start = next;
  }
  return FsError::Ok;
}

FileText::Span FileText::SpanOf(std::size_t index, std::string_view line) const {
  if (utf16_) return spans_[index];
  const std::string_view text = bytes_;
  const auto begin = static_cast<std::size_t>(line.data() - text.data());
  const std::size_t end = begin + line.size();
  return {begin, end, end + LineEndSize(text, end)};
}

std::string FileText::Encode(FileSystem& files, const std::vector<std::string>& lines) const {
  std::vector<std::string_view> old_lines;
  std::vector<Span> spans;
  ForEachLine(text(), [&](std::string_view line) {
    spans.push_back(SpanOf(old_lines.size(), line));
    old_lines.push_back(line);
    return true;
  });
  const std::vector<int> match = MatchLines(old_lines, lines);
  LineWriter writer(files, bytes_, text(), utf16_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (match[i] < 0) {
      writer.Write(lines[i]);
    } else {
      const Span& span = spans[static_cast<std::size_t>(match[i])];
      writer.Keep(span.begin, span.end, span.next);
    }
  }
  return writer.Finish();
}

bool FileText::Change(FileSystem& files, const LineChange& change, std::string& out) const {
  std::optional<LineWriter> writer;  // from the first line that changes on
  Span kept;                         // the lines before it
  kept.begin = kept.end = kept.next = utf16_ ? kUtf16LeMark.size() : 0;
  std::size_t index = 0;
  ForEachLine(text(), [&](std::string_view line) {
    const Span span = SpanOf(index++, line);
    LineEdit edit = change(line);
    // A line replaced by itself is a line kept, with its bytes and its line end.
    if (edit.kind == LineEdit::Kind::Replace && edit.text == line) edit.kind = LineEdit::Kind::Keep;
    if (!writer) {
      if (edit.kind == LineEdit::Kind::Keep) {
        kept.end = span.end;
        kept.next = span.next;
        return true;
      }
      writer.emplace(files, bytes_, text(), utf16_);
      if (kept.next > kept.begin) writer->Keep(kept.begin, kept.end, kept.next);
    }
    switch (edit.kind) {
      case LineEdit::Kind::Keep: writer->Keep(span.begin, span.end, span.next); break;
      case LineEdit::Kind::Replace:
        writer->Write(edit.text,
                      std::string_view(bytes_).substr(span.begin, span.end - span.begin));
        break;
      case LineEdit::Kind::Drop: break;
    }
    return true;
  });
  if (!writer) return false;
  out = writer->Finish();
  return true;
}

FsError ReadFileText(FileSystem& files, const std::string& path, FileText& text) {
  std::string bytes;
  if (FsError error = files.ReadFile(path, bytes); error != FsError::Ok) return error;
  return text.Decode(files, std::move(bytes));
}

std::string ChangeEachLine(FileSystem& files, const FileText& text, const LineChange& change) {
  std::string out;
  return text.Change(files, change, out) ? out : text.bytes();
}

std::vector<int> MatchLines(const std::vector<std::string_view>& old,
                            const std::vector<std::string>& now) {
  // Lines compared by number: equal lines have one, and a line of `now` that `old` does not
  // have gets one of its own.
  std::unordered_map<std::string_view, int> numbers;
  std::vector<int> a;
  a.reserve(old.size());
  for (const std::string_view line : old) {
    a.push_back(numbers.try_emplace(line, static_cast<int>(numbers.size())).first->second);
  }
  std::vector<int> b;
  b.reserve(now.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    const auto found = numbers.find(now[i]);
    b.push_back(found == numbers.end() ? -1 - static_cast<int>(i) : found->second);
  }
  std::vector<int> match(now.size(), -1);
  MatchRange(a, 0, static_cast<int>(a.size()), b, 0, static_cast<int>(b.size()), match);
  return match;
}

}  // namespace gv
