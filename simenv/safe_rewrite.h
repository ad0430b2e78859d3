#pragma once
// The ways in which the programs rewrite a file. Each writes the new content completely into a
// new file beside the target (same folder, so the same volume), flushes it and then puts it in
// place of the target in one rename, so that the target holds either its old or its new
// content at every moment and keeps its hidden and system attributes. A target that cannot be
// replaced (read-only, in use) keeps its old content and the error is returned. A file is
// rewritten line by line in its own form (text_form.h): code page text or UTF-16 LE, each line
// that is not changed with its own bytes and line end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"
#include "simenv/text_form.h"

namespace gv {

// The scratch file's name in the target's folder; "Tarvo1.tmp", "Tarvo2.tmp", ... when a file
// of that name is already there.
inline constexpr char kScratchStem[] = "Tarvo";
inline constexpr char kScratchExtension[] = ".tmp";

// Deletes the scratch files that an earlier run of a program left in `folder` (ending in "\"),
// when it ended between writing one and putting it in place: "Tarvo.tmp", "Tarvo1.tmp", ...
// and no file of any other name.
void RemoveLeftScratchFiles(FileSystem& files, const std::string& folder);

// Creates a file that did not exist before with `bytes`: `stem` + `extension`, or when that
// name is taken, `stem` + "1" + `extension`, `stem` + "2" + `extension`, ... An entry that is
// already there is never written, so no file of anybody else's is touched. `created` receives
// the path used.
FsError WriteUnusedFile(FileSystem& files, const std::string& stem, const std::string& extension,
                        const std::string& bytes, std::string& created);

// Writes `bytes` as the new content of `path`.
FsError WriteFileSafely(FileSystem& files, const std::string& path, const std::string& bytes);

// Rewrites `path` line by line (FileText::Change). When no line changes, nothing is written; a
// read-only target is still refused with AccessDenied, told by `known_attributes` when the
// caller has just read them, else by a query.
FsError RewriteEachLine(FileSystem& files, const std::string& path, const LineChange& change,
                        const FileAttributes* known_attributes = nullptr);

// Reads all lines of `path`, lets `change` edit them in place (insert, remove, replace) and
// writes them back (FileText::Encode), unless that would write the same bytes (as
// RewriteEachLine). Files of any length keep every line.
FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change);

// Creates `path` with `bytes`, never half written; Exists, and the file stays as it is, when
// one is there already.
FsError CreateFileSafely(FileSystem& files, const std::string& path, const std::string& bytes);

// Copies `path` to `path` + ".bak" unless that copy exists (hidden or not); an existing copy is never
// overwritten, and a copy is never left half written.
FsError MakeBackupOnce(FileSystem& files, const std::string& path);

}  // namespace gv
