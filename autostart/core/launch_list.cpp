/*
 * Scans the launch list once from front to back and records positions in it, leaving the text as
 * it is. ReadLaunchListMarkup goes from one "<" to the next, offers each first to SkipUnparsed and
 * then to ReadTag, and keeps at most one add-on element open, which it stores once its end is
 * known. FindControllerEntry cuts the names out by those positions, so it must be given the very
 * text the markup was read from. Malformed markup raises no error: broken tags are passed over and
 * an unclosed element still gets an end.
 */
#include "launch_list.h"

#include "simenv/text_lines.h"

namespace gv {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only `name` is converted, so `upper_name` must already be in capitals; "Path" as the second
// argument would match nothing.
bool SameName(std::string_view name, std::string_view upper_name) {
  return UpperCase(name) == upper_name;
}

struct Tag {
  std::size_t begin = 0;
  std::size_t end = 0;  // after its ">", or where it breaks off
  std::string_view name;
  bool closing = false;
  bool self_closing = false;
  bool complete = false;  // ended by its ">"
};

// The tag that begins with the "<" at `begin`. Quoted attribute values may hold ">"; a tag
// that meets another "<" first breaks off there and counts for nothing.
Tag ReadTag(std::string_view text, std::size_t begin) {
  Tag tag;
  tag.begin = begin;
  std::size_t i = begin + 1;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t name_begin = i;
  while (i < text.size() && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>' &&
         text[i] != '<') {
    ++i;
  }
  tag.name = text.substr(name_begin, i - name_begin);
  char quote = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '<') {
      break;
    } else if (c == '>') {
      tag.self_closing = text[i - 1] == '/';
      tag.complete = true;
      tag.end = i + 1;
      return tag;
    }
  }
  tag.end = i;
  return tag;
}

// Markup whose content is not markup: where it ends, or nothing when `begin` holds none.
std::optional<std::size_t> SkipUnparsed(std::string_view text, std::size_t begin) {
  struct Kind {
    std::string_view open, close;
  };
  static constexpr Kind kinds[] = {
      {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
  // The order counts: "<!" also begins comments and CDATA sections, so it has to come last. Tried
  // first, it would end "<!-- <x/> -->" at the ">" of "<x/>". A kind that is never closed takes
  // the whole rest of the text.
  for (const Kind& kind : kinds) {
    if (text.substr(begin, kind.open.size()) != kind.open) continue;
    const auto close = text.find(kind.close, begin + kind.open.size());
    return close == std::string_view::npos ? text.size() : close + kind.close.size();
  }
  return std::nullopt;
}

}  // namespace

LaunchListMarkup ReadLaunchListMarkup(std::string_view text) {
  LaunchListMarkup markup;
  std::optional<AddonElement> open;
  std::optional<TextSpan>* open_value = nullptr;  // a child's value that runs to the next markup
  auto close_addon = [&](std::size_t end) {
    open->element.end = end;
    markup.addons.push_back(*open);
    open.reset();
  };

  std::size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    // This has to happen before the tag is handled, because open_value points into `open`, which
    // close_addon resets. In "<Path>C:\A</Path>" the value begins at 6 and ends here at 10.
    if (open_value) {
      (*open_value)->end = i;
      open_value = nullptr;
    }
    if (const auto skipped = SkipUnparsed(text, i)) {
      i = *skipped;
      continue;
    }
    const Tag tag = ReadTag(text, i);
    // The end lies at least one past the "<", so the loop always advances. A tag broken off by
    // another "<" ends on it, and that one is read next.
    i = tag.end;
    if (!tag.complete) continue;
    if (SameName(tag.name, "LAUNCH.ADDON")) {
      if (tag.closing) {
        if (!open) continue;
        open->end_tag = tag.begin;
        close_addon(tag.end);
      } else {
        // Add-on elements do not nest here: a second start tag closes the open element, whose
        // end_tag stays empty.
        if (open) close_addon(tag.begin);
        open = AddonElement{};
        open->element.begin = tag.begin;
        if (tag.self_closing) close_addon(tag.end);
      }
    } else if (SameName(tag.name, "SIMBASE.DOCUMENT") && tag.closing) {
      if (!markup.document_end) markup.document_end = tag.begin;
      if (open) close_addon(tag.begin);
    } else if (open && !tag.closing && !tag.self_closing) {
      std::optional<TextSpan>* value = SameName(tag.name, "NAME")       ? &open->name
                                       : SameName(tag.name, "DISABLED") ? &open->disabled
                                       : SameName(tag.name, "PATH")     ? &open->path
                                                                        : nullptr;
      // The first child of a name wins; a repeated one leaves the span alone.
      if (value && !*value) {
        *value = TextSpan{tag.end, text.size()};
        open_value = value;
      }
    }
  }
  if (open) close_addon(text.size());
  return markup;
}

std::optional<AddonElement> FindControllerEntry(std::string_view text,
                                                const LaunchListMarkup& markup) {
  for (const AddonElement& addon : markup.addons) {
    if (!addon.name) continue;
    const std::string_view name =
        TrimSpace(text.substr(addon.name->begin, addon.name->end - addon.name->begin));
    if (SameName(name, "GONDIVAR")) return addon;
  }
  return std::nullopt;
}

}  // namespace gv
