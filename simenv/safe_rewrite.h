#pragma once
// The ways in which the programs rewrite a file. Each writes the new content completely into
// another file, flushes it and then puts it in place of the target in one rename, so that the
// target holds either its old or its new content at every moment. A target that cannot be
// replaced (read-only, in use) keeps its old content and the error is returned.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"

namespace gv {

inline constexpr char kScratchFileName[] = "Tarvo.tmp";

// Writes `bytes` as the new content of `path` through a file beside it.
FsError WriteFileSafely(FileSystem& files, const std::string& path, const std::string& bytes);

// A line's replacement; nothing drops the line.
using LineChange = std::function<std::optional<std::string>(const std::string& line)>;

// Rewrites `path` line by line through the scratch file "Tarvo.tmp" in `simulator_folder`.
// Every written line ends with CR LF, also when no line changes. `written`, when given,
// receives the new content.
FsError RewriteThroughScratch(FileSystem& files, const std::string& simulator_folder,
                              const std::string& path, const LineChange& change,
                              std::string* written = nullptr);

// Reads all lines of `path`, lets `change` edit them in place (insert, remove, replace) and
// writes them back through a file beside the target. Files of any length keep every line.
FsError RewriteLines(FileSystem& files, const std::string& path,
                     const std::function<void(std::vector<std::string>& lines)>& change);

// Copies `path` to `path` + ".bak" unless that copy exists; an existing copy is never
// overwritten, and a copy is never left half written.
FsError MakeBackupOnce(FileSystem& files, const std::string& path);

}  // namespace gv
