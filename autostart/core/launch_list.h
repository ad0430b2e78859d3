#pragma once
// The simulator's add-on launch list "exe.xml", read as markup as far as the controller's entry
// needs it: where each Launch.Addon element stands and where the values of its Name, Disabled
// and Path elements stand. Comments, processing instructions, CDATA sections and declarations
// are passed over, so that nothing in them counts as an entry; element names are compared
// without letter case. Nothing is changed or normalised: the spans index the text as it is.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace gv {

struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct AddonElement {
  // From its start tag to the end of its end tag; an element without an end tag ends where the
  // next Launch.Addon element or the document's end tag begins, or with the text.
  TextSpan element;
  std::optional<std::size_t> end_tag;  // where its end tag begins, when it has one
  // The text of each child element up to the next markup.
  std::optional<TextSpan> name, disabled, path;
};

struct LaunchListMarkup {
  std::vector<AddonElement> addons;
  std::optional<std::size_t> document_end;  // where the first SimBase.Document end tag begins
};

LaunchListMarkup ReadLaunchListMarkup(std::string_view text);

// The controller's own entry: the first element whose Name value, trimmed, is "Gondivar" in
// any letter case.
std::optional<AddonElement> FindControllerEntry(std::string_view text,
                                                const LaunchListMarkup& markup);

}  // namespace gv
