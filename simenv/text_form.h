#pragma once
// Text files in both forms in which the simulator reads them: bytes in the system code page, and
// UTF-16 LE after its byte order mark, as aircraft tools save aircraft.cfg. The programs read and
// change the lines in the code page; a file is written back in its own form, and a line that a
// change leaves as it was keeps its bytes and its line end.
//
// UTF-16 is converted line by line through the file system's conversion, and the bytes of every
// line are kept: only the lines that a change writes are converted back, so the characters that
// the code page cannot hold stay in every other line. UTF-16 BE, and UTF-16 LE that ends in half
// a code unit, are refused (NotAnsiText). UTF-16 without a mark reads as code page text, as
// before.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"

namespace gv {

// What a change makes of one line: keeps it as it is, replaces it or drops it.
struct LineEdit {
  enum class Kind { Keep, Replace, Drop };
  Kind kind = Kind::Keep;
  std::string text;  // the new line, for Replace
};
inline LineEdit KeepLine() { return {}; }
inline LineEdit ReplaceLine(std::string text) { return {LineEdit::Kind::Replace, std::move(text)}; }
inline LineEdit DropLine() { return {LineEdit::Kind::Drop, {}}; }

using LineChange = std::function<LineEdit(std::string_view line)>;

// A text file's bytes and the lines they hold in the system code page.
class FileText {
 public:
  FileText() = default;
  // Text known to be in the code page, taken as it is: the programs' own files.
  explicit FileText(std::string bytes) : bytes_(std::move(bytes)) {}

  // Takes the bytes of a file in either form; NotAnsiText, and nothing held, for UTF-16 in a
  // form that is not taken.
  FsError Decode(FileSystem& files, std::string bytes);

  // The lines in the code page, each followed by its line end in the file: the bytes themselves
  // for code page text.
  std::string_view text() const { return utf16_ ? std::string_view(decoded_) : bytes_; }
  // The bytes as they were read.
  const std::string& bytes() const { return bytes_; }
  bool utf16() const { return utf16_; }

  // The file's bytes with `lines` in place of its own, in its form. Each line that is one of the
  // file's, found as the longest run of the file's lines in their order (MatchLines), keeps its
  // bytes and line end; every other line takes the line end that most lines of the file have
  // (CR LF when none has one or on a tie). The last line ends as the file's last line ended,
  // with or without a line end.
  std::string Encode(FileSystem& files, const std::vector<std::string>& lines) const;

  // `change` applied to each line, as Encode writes lines; a line replaced by UTF-16 text keeps
  // the characters it takes over from the line it replaces as the file held them. False, and
  // `out` left alone, when every line stays as it was.
  bool Change(FileSystem& files, const LineChange& change, std::string& out) const;

 private:
  // A line of `bytes_`: its text [begin, end), its line end [end, next).
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
  };
  // The span of the line `line` of text(), the `index`th.
  Span SpanOf(std::size_t index, std::string_view line) const;

  std::string bytes_;
  bool utf16_ = false;
  std::string decoded_;      // UTF-16 only: text()
  std::vector<Span> spans_;  // UTF-16 only: of every line
};

// Reads the file at `path` and decodes it.
FsError ReadFileText(FileSystem& files, const std::string& path, FileText& text);

// The bytes of `text` after `change` (FileText::Change): its own bytes when nothing changed.
std::string ChangeEachLine(FileSystem& files, const FileText& text, const LineChange& change);

// Which lines of `now` are lines of `old`: for each, the index of its line of `old`, or -1.
// The lines matched are a longest common subsequence of both, in order; a line that stands
// more than once is matched in order.
std::vector<int> MatchLines(const std::vector<std::string_view>& old,
                            const std::vector<std::string>& now);

}  // namespace gv
