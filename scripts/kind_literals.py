# What the compiler cannot see of the rule "a kind is compared by name". Every kind set is a
# scoped enumeration (platform/items/Kinds.h, platform/items/airsystem/SystemKinds.h,
# platform/items/plant/PlantKinds.h), so a kind compared with a bare number does not compile.
# Two things still pass the compiler:
#
# - a stored code read as a number and compared with a bare number: an editor's list reader
#   (`GetSelectedItemData(*cmbSystemType) == 6`, the row code of a kind list), a stored-record
#   reader that returns the raw code (the preconditioning coil's `Source()`, an output list's
#   `OutputFlag(i)`), or a name that holds such a code; the reader is taken for a kind compared
#   at once or through a name whose last assignment before the comparison read one, and a
#   `case 14:` in a `switch` over one;
# - a range of a kind set spelled at its use (`type >= SystemType::PackagedDXFanCoil`,
#   `term > SupplyTerminal::FanCoil`): the order of a scoped enumeration compiles, but a range
#   is one of the named questions beside its set, so that a mend of "a terminal-unit system"
#   reaches every place that means it.
#
# A measure, not a parser: comments and literals are blanked. A sign test (`t < 0`: nothing
# selected) and a number of four digits or more (a width check) are passed over. Tests are not
# scanned (a test states the stored codes it means, and walks the members in order); the stored
# records (platform/items/airsystem) read and write the codes, and the kinds headers define the
# sets and their ranges. scripts/check-layers runs it; `python3 scripts/kind_literals.py` lists
# every comparison it finds in the tree and counts them.
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The readers of stored records that return a kind's raw code: the preconditioning coil's
# `Source` (a cooling or a heat source by the coil's use; its typed readers are PrecoolSource
# and PreheatSource) and an output list's `OutputFlag(i)`, which holds an output id.
RAW_MEMBERS = ("Source",)
# Names that hold a stored code wherever they stand (parameters and members).
RAW_NAMES = (
    "systemType", "nSystemType", "sysType", "equipClass", "equipmentClass", "nEquipClass",
    "terminalType", "nTerminalType", "m_nSystemType", "m_nEquipClass",
)
# The editor's lists of kinds, whose rows carry the stored code.
KIND_LISTS = ("cmbSystemType", "cmbEquipClass")
# The headers that define the kind sets and name their ranges.
KINDS_HEADERS = ("platform/items/Kinds.h", "platform/items/airsystem/SystemKinds.h",
                 "platform/items/plant/PlantKinds.h")
# Files that may hold the codes as numbers: the stored records and their field tables.
RECORD_PREFIXES = ("platform/items/airsystem/",)
SCANNED_EXT = (".h", ".hpp", ".cpp", ".cc", ".cpp.in", ".h.in")
SCANNED_TOPS = ("app", "engines", "platform", "project_services", "project_services_v1",
                "tools", "controls", "drawing", "bench", "fuzz", "install")

_MEMBER = (r"\b(?:(?:%s)\s*\(\s*\)|OutputFlag\s*\([^()]*\))" % "|".join(RAW_MEMBERS))
# A reader of the editor's kind lists.
_READ_CALL = (r"\bGetSelectedItemData\(\s*\*?[\w.>-]*?(?:%s)\s*\)" % "|".join(KIND_LISTS))
_NUMBER = r"-?\d+[lLuU]*\b"
_OPS = r"(?:==|!=|<=|>=|<(?![<=])|>(?![>=]))"
# An ordering, not a shift or a stream.
_ORDER = r"(?:<=|>=|(?<![<-])<(?![<=])|(?<![>-])>(?![>=]))"


def kind_sets():
    """The names of the scoped enumerations the kinds headers declare."""
    names = set()
    for header in KINDS_HEADERS:
        path = os.path.join(ROOT, header)
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                # Macro bodies (the lines a backslash continues) declare no set themselves.
                text = re.sub(r"^.*\\\n", "", f.read(), flags=re.M)
            # A set declared from its member list, or an enumeration written out.
            names.update(re.findall(r"^\s*M44_KIND_SET\(\s*(\w+)\s*,", text, re.M))
            names.update(re.findall(r"^\s*enum\s+class\s+(\w+)", text, re.M))
    return sorted(names)


KIND_SETS = kind_sets()


def strip(text):
    """Blanks comments, string and character literals, keeping newlines and offsets."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                if text[j] == "\\":
                    j += 1
                j += 1
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def scanned(path):
    top = path.split("/", 1)[0]
    if top not in SCANNED_TOPS or not path.endswith(SCANNED_EXT):
        return False
    if "/tests/" in path or path in KINDS_HEADERS:
        return False
    return True


def _records(path):
    return path.startswith(RECORD_PREFIXES)


_CHAIN = r"(?:[\w\]\)]+(?:\.|->))*"


def _kind_expr(names):
    # A raw reader, with the object it is read from; or a name that holds a code, standing
    # alone (a member of another record, `old.systemType`, holds that record's own codes).
    alts = [_CHAIN + _MEMBER, _CHAIN + _READ_CALL]
    if names:
        alts.append(r"(?<![.>\w])(?:%s)\b(?!\s*\()" % "|".join(sorted(map(re.escape, names))))
    return "(?:%s)" % "|".join(alts)


def _assignments(code):
    """(offset, name, holds a code) of every assignment, in order."""
    out = []
    for m in re.finditer(r"\b(\w+)\s*=(?!=)", code):
        end = code.find(";", m.end())
        rhs = code[m.end():end if end >= 0 else len(code)]
        rhs = re.split(r",\s*\w+\s*=(?!=)", rhs)[0]
        out.append((m.start(), m.group(1), bool(re.search(_MEMBER + "|" + _READ_CALL, rhs))))
    return out


def _holds_code(name, pos, assigns):
    # A name holds a code where its last assignment before `pos` read one (a name reused in
    # the same file for a schedule or plant type is then not a kind).
    last = None
    for at, n, raw in assigns:
        if at >= pos:
            break
        if n == name:
            last = raw
    return last if last is not None else name in RAW_NAMES


def _numbers(code):
    """(offset, text) of each stored code compared with a bare number."""
    assigns = _assignments(code)
    names = set(RAW_NAMES) | {n for _, n, raw in assigns if raw}
    kind = _kind_expr(names)
    hits = []

    def is_code(pos, what):
        if re.search(_MEMBER + "|" + _READ_CALL, what):
            return True
        name = re.search(r"[A-Za-z_]\w*", what.lstrip("-0123456789lLuU <>=!"))
        return bool(name) and _holds_code(name.group(0), pos, assigns)

    # code op number, number op code (a member access on the left is part of the reader).
    pats = [
        re.compile(r"(?<![\w.>])" + kind + r"\s*" + _OPS + r"\s*" + _NUMBER),
        re.compile(r"(?<![\w.])" + _NUMBER + r"\s*" + _OPS + r"\s*" + kind),
    ]
    for pat in pats:
        for m in pat.finditer(code):
            if is_code(m.start(), m.group(0)):
                hits.append((m.start(), m.group(0)))
    # case labels of a switch over a code.
    for m in re.finditer(r"\bswitch\s*\(\s*(?:static_cast<\w+>\()?\s*([^;{]*?" + kind +
                         r"[^;{]*?)\)\s*\{", code):
        if not is_code(m.start(1), m.group(1)):
            continue
        depth, i = 1, m.end()
        while i < len(code) and depth:
            ch = code[i]
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
            elif depth == 1 and code.startswith("case", i):
                c = re.match(r"case\s+(" + _NUMBER + r")\s*:", code[i:])
                if c:
                    hits.append((i, c.group(0)))
            i += 1
    # A sign test (`t < 0`, `type > 0`) asks whether a list has an entry selected (-1 when
    # none), not which kind it is: no kind has a negative code.
    # A number of four digits or more is a range test of the value's width, not a kind.
    return [(p, w) for p, w in hits
            if not re.search(r"(?:<|>|<=|>=)\s*0$|(?:[<>=!]=|<|>)\s*-1$", w) and
            not re.search(r"\d{4,}", w)]


def _ranges(code):
    """(offset, text) of each member of a kind set ordered against something."""
    if not KIND_SETS:
        return []
    member = r"\b(?:%s)::\w+\b" % "|".join(KIND_SETS)
    hits = []
    for pat in (member + r"\s*" + _ORDER + r"\s*[\w(]+",
                r"[\w\])]+\s*" + _ORDER + r"\s*" + member):
        for m in re.finditer(pat, code):
            hits.append((m.start(), m.group(0)))
    return hits


def comparisons(text, path=""):
    """(line, text of the comparison) for each kind compared with a number or ordered.

    `path` (relative to the tree) tells a stored record, which may hold the codes as numbers
    but not spell a range of a set."""
    code = strip(text)
    hits = _ranges(code)
    if not _records(path):
        hits += _numbers(code)
    seen = set()
    out = []
    for pos, what in sorted(hits):
        if pos in seen:
            continue
        seen.add(pos)
        out.append((code.count("\n", 0, pos) + 1, " ".join(what.split())))
    return out


def main():
    files = subprocess.run(["git", "-C", ROOT, "ls-files", "--cached", "--others",
                            "--exclude-standard"], check=True, capture_output=True,
                           text=True).stdout.split()
    total = 0
    for path in sorted(set(files)):
        if not scanned(path):
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            for line, what in comparisons(f.read(), path):
                print(f"{path}:{line}: {what}")
                total += 1
    print(f"{total} comparison(s) of a kind with a number or a range of a kind set")
    return 0


if __name__ == "__main__":
    sys.exit(main())
