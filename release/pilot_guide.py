#!/usr/bin/env python3
"""The pilot's guide README.txt from README.md: its title, introduction and pilot section as
plain text for Notepad (CR LF line ends, UTF-8 with a byte order mark, which every Notepad
reads), so that the guide in the release is never a second hand-kept copy.

    release/pilot_guide.py README.md VERSION OUT
"""
import re
import sys
import textwrap

WIDTH = 100
PILOT_SECTION_END = "## For developers"


def inline(text):
    """Markdown's inline marks off: code spans and bold text read as they are."""
    text = re.sub(r"`([^`]*)`", r"\1", text)
    return re.sub(r"\*\*([^*]+)\*\*", r"\1", text)


def cells(row):
    return [inline(cell.strip()) for cell in row.strip().strip("|").split("|")]


def table(rows):
    """A table as two columns: the first cell, then the second with every further one after it
    in parentheses under its heading ("(default: 1)"), wrapped under itself."""
    header, body = cells(rows[0]), [cells(row) for row in rows[2:]]
    def text(row):
        if row is header:
            extra = [f"({name})" for name in header[2:]]
        else:
            extra = [f"({name}: {value})" for name, value in zip(header[2:], row[2:])]
        return " ".join(row[1:2] + extra)
    first = min(max(len(row[0]) for row in [header] + body), 32)
    rule = ["-" * first + "  " + "-" * (WIDTH - first - 2)]
    lines = []
    for row in [header] + body:
        wrapped = textwrap.wrap(text(row), WIDTH - first - 2) or [""]
        if len(row[0]) > first:
            lines.append(row[0])
            lines += [" " * (first + 2) + part for part in wrapped]
        else:
            lines.append(row[0].ljust(first) + "  " + wrapped[0])
            lines += [" " * (first + 2) + part for part in wrapped[1:]]
        if row is header:
            lines += rule
    return lines


def guide(markdown, version):
    source = markdown.split("\n")
    source = source[: source.index(PILOT_SECTION_END)] if PILOT_SECTION_END in source else source
    out = []
    i = 0
    while i < len(source):
        line = source[i].rstrip()
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            level, title = len(heading.group(1)), inline(heading.group(2))
            if level == 1:
                title = f"{title} {version}"
            out += [title, ("=" if level <= 2 else "-") * len(title)]
        elif line.startswith("|"):
            rows = []
            while i < len(source) and source[i].startswith("|"):
                rows.append(source[i])
                i += 1
            out += table(rows)
            continue
        else:
            out.append(inline(line))
        i += 1
    while out and not out[-1]:
        out.pop()
    return "\r\n".join(out) + "\r\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[-1].strip())
    source, version, target = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        text = guide(f.read(), version)
    with open(target, "w", encoding="utf-8-sig", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
