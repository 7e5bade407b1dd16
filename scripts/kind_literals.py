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
KIND_LISTS = ("cmbSystemType", "cmbEquipClass", "cmbZoneSupplyTerminalType", "cmbZoneHtgType",
              "cmbCoolingSource", "cmbHeatingSource", "cmbPrecoolSource", "cmbPreheatSource",
              "cmbZoneSupplyMinAirflowSpec", "cmbCoolingDesignValueSpec")
SCANNED_EXT = (".h", ".hpp", ".cpp", ".cc", ".cpp.in", ".h.in")


def _tree_files(*under):
    return subprocess.run(["git", "-C", ROOT, "ls-files", "--cached", "--others",
                           "--exclude-standard", "--", *under], check=True,
                          capture_output=True, text=True).stdout.split()


# The headers that define the kind sets and name their ranges: Kinds.h and every kinds header
# of an item (a file named ...Kinds.h beside the item's records).
KINDS_HEADERS = tuple(sorted(p for p in _tree_files("platform/items")
                             if p.endswith("Kinds.h") and "/tests/" not in p))

# The field tables of the stored records: a row `X(Name, Type, Unit, Default, Min, Max, Count)`.
_FIELD_ROW = re.compile(r"\bX\(\s*(\w+)\s*,\s*(Integer|Long)\s*,\s*[^,]+,\s*[^,]+,"
                        r"\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*,")
# A field whose range is a closed set this small holds a code, unless its name says it holds a
# position in the calendar or a number of things.
CODE_SET_WIDTH = 20
_NOT_A_CODE = re.compile(r"(Month|Day|Hour|Time|Count|Rows|Columns|Percent|Rate|Bound)"
                         r"(Start|Stop)?$")
# A window's frame, glass, gap and internal shade are stored as the position of their entry in
# the read-only library the editor lists in full (0: none): a position there is what the field
# means, so a list position and a test for none are no code held as a number.
LIBRARY_POSITIONS = ("FrameType", "GapType", "GlassType", "InternalShadeType")


# The design results' record tables: a row `X(I16, Name)` (an Integer, or MON one shown as a
# month or mode). They give no range, so what the code does with a field tells a code there.
RESULT_TABLES = ("engines/design_load/results/RecordFields.h",)
_RESULT_ROW = re.compile(r"\bX\(\s*(?:I16|MON)\s*,\s*(\w+)\s*\)")
_NO_RANGE = (float("-inf"), float("inf"))


def _integer_fields():
    """(every Integer or Long field of the records' field tables with its range, second names)."""
    fields, aliases = {}, {}
    for path in RESULT_TABLES:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            for m in _RESULT_ROW.finditer(f.read()):
                fields.setdefault(m.group(1), _NO_RANGE)
    for path in _tree_files("platform/items"):
        if not path.endswith(".h") or "/tests/" in path:
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            text = f.read()
        for m in _FIELD_ROW.finditer(text):
            fields[m.group(1)] = (float(m.group(3)), float(m.group(4)))
        for m in re.finditer(r"M44_FIELD_ALIAS\(\s*(\w+)\s*,\s*(\w+)\s*\)", text):
            aliases[m.group(1)] = m.group(2)
    return fields, aliases


def _code_uses(code):
    """The names whose reading the code treats as a code: compares for equality with a number
    other than 0, switches on by numbered cases, or takes (give or take a step) as the position
    of a list's entry, or is given a kind's stored code. What a field holds shows in what the
    code does with it, not in the width of its stored range."""
    call = r"\b(\w+)\s*\((?:[^()]|\([^()]*\))*\)"
    nonzero = r"-?(?:[1-9]\d*)[lLuU]*\b"
    names = set()
    # A field given a kind's stored code holds that code, whatever it is compared with after.
    names.update(re.findall(r"\b(\w+)\s*=(?!=)\s*(?:static_cast<[\w:]+>\s*\()?\s*ToStored\s*\(",
                            code))
    for pat in (call + r"\s*(?:==|!=)\s*" + nonzero,
                r"(?<![\w.])" + nonzero + r"\s*(?:==|!=)\s*" + _CHAIN + call,
                r"\bListIndex\s*\(\s*" + _CHAIN + call + r"\s*(?:[-+]\s*\d+\s*)?\)"):
        names.update(m.group(1) for m in re.finditer(pat, code))
    for m in re.finditer(r"\bswitch\s*\(([^;{]*?)\)\s*\{\s*case\s+\d", code):
        names.update(re.findall(r"\b(\w+)\s*\(", m.group(1)))
    return names


def stored_code_fields():
    """The readers of the stored codes still held as plain numbers: every Integer or Long field
    of the records' field tables that the program's code treats as a code (compared with a
    number, switched on, used as a list position; see _code_uses), or whose range is a small
    closed set of codes, and the second names of those fields. A code made a kind has a kind as
    its type in its table, and leaves this list: the compiler keeps it from then on."""
    fields, aliases = _integer_fields()
    texts = []
    for path in _tree_files(*SCANNED_TOPS):
        top = path.split("/", 1)[0]
        if (top in SCANNED_TOPS and path.endswith(SCANNED_EXT) and "/tests/" not in path and
                not path.startswith(RECORD_PREFIXES)):
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                texts.append(strip(f.read()))
    used = _code_uses("\n".join(texts))
    found = set()
    for name, (lo, hi) in fields.items():
        if _NOT_A_CODE.search(name) or name in LIBRARY_POSITIONS:
            continue
        if hi - lo <= CODE_SET_WIDTH or name in used:
            found.add(name)
    return sorted(found | {a for a, f in aliases.items() if f in found})


# Files that may hold the codes as numbers: the stored records and their field tables.
RECORD_PREFIXES = ("platform/items/airsystem/",)
SCANNED_TOPS = ("app", "engines", "platform", "project_services", "project_services_v1",
                "tools", "controls", "drawing", "bench", "fuzz", "install")

CODE_FIELDS = []  # filled below, once the scanner's own pieces are defined

_MEMBER = (r"\b(?:(?:%s)\s*\(\s*\)|OutputFlag\s*\([^()]*\))" % "|".join(RAW_MEMBERS))
# A reader of the editor's kind lists.
_READ_CALL = (r"\bGetSelectedItemData\(\s*\*?[\w.>-]*?(?:%s)\s*\)" % "|".join(KIND_LISTS))
# The readers of a kind's raw code, and of a stored code still held as a number.
_KIND_READER = _MEMBER + "|" + _READ_CALL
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


_CHAIN = r"(?:[\w\]\)]+(?:\([^()]*\))?(?:\.|->))*"


def _kind_expr(names, reader):
    # A raw reader, with the object it is read from; or a name that holds a code, standing
    # alone (a member of another record, `old.systemType`, holds that record's own codes).
    alts = [_CHAIN + "(?:%s)" % reader]
    if names:
        alts.append(r"(?<![.>\w])(?:%s)\b(?!\s*\()" % "|".join(sorted(map(re.escape, names))))
    return "(?:%s)" % "|".join(alts)


def _assignments(code, reader):
    """(offset, name, holds a code) of every assignment, in order."""
    out = []
    for m in re.finditer(r"\b(\w+)\s*=(?!=)", code):
        end = code.find(";", m.end())
        rhs = code[m.end():end if end >= 0 else len(code)]
        rhs = re.split(r",\s*\w+\s*=(?!=)", rhs)[0]
        out.append((m.start(), m.group(1), bool(re.search(reader, rhs))))
    return out


def _holds_code(name, pos, assigns, raw_names):
    # A name holds a code where its last assignment before `pos` read one (a name reused in
    # the same file for a schedule or plant type is then not a kind).
    last = None
    for at, n, raw in assigns:
        if at >= pos:
            break
        if n == name:
            last = raw
    return last if last is not None else name in raw_names


def _numbers(code, reader=_KIND_READER, raw_names=RAW_NAMES):
    """(offset, text) of each stored code compared with a bare number: a code `reader` gives
    (the raw readers of the kinds by default), or a name that holds one."""
    assigns = _assignments(code, reader)
    names = set(raw_names) | {n for _, n, raw in assigns if raw}
    kind = _kind_expr(names, reader)
    hits = []

    def is_code(pos, what):
        if re.search(reader, what):
            return True
        name = re.search(r"[A-Za-z_]\w*", what.lstrip("-0123456789lLuU <>=!"))
        return bool(name) and _holds_code(name.group(0), pos, assigns, raw_names)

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


def _stored_numbers(code):
    """(offset, text) of each kind turned back into its code and compared with a number: a way
    round the enumeration that the compiler cannot refuse."""
    stored = r"\bToStored\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)"
    hits = []
    for pat in (stored + r"\s*" + _OPS + r"\s*" + _NUMBER,
                r"(?<![\w.])" + _NUMBER + r"\s*" + _OPS + r"\s*" + stored):
        for m in re.finditer(pat, code):
            hits.append((m.start(), m.group(0)))
    return hits


def _lines(code, hits):
    seen = set()
    out = []
    for pos, what in sorted(hits):
        if pos in seen:
            continue
        seen.add(pos)
        out.append((code.count("\n", 0, pos) + 1, " ".join(what.split())))
    return out


def comparisons(text, path=""):
    """(line, text of the comparison) for each kind compared with a number or ordered.

    `path` (relative to the tree) tells a stored record, which may hold the codes as numbers
    but not spell a range of a set."""
    code = strip(text)
    hits = _ranges(code) + _stored_numbers(code)
    if not _records(path):
        hits += _numbers(code)
    return _lines(code, hits)


def hand_member_lists(text, path=""):
    """(line, text) of each member list of a kind written beside its enumeration by hand: a set
    is declared once, by M44_KIND_SET (platform/items/Kinds.h), from which both come, and an
    enumeration a kinds header writes out has no KindMembers of its own."""
    if path == "platform/items/Kinds.h":
        return []
    code = strip(text)
    hits = [(m.start(), m.group(0)) for m in
            re.finditer(r"\bstruct\s+(?:::)?(?:m44::)?KindMembers\s*<[^>]*>\s*\{", code)]
    return _lines(code, hits)


CODE_FIELDS = stored_code_fields()
_CODE_READER = (r"\b(?:%s)\s*\((?:[^()]|\([^()]*\))*\)" % "|".join(CODE_FIELDS)
                if CODE_FIELDS else r"(?!)")


def stored_codes(text, path=""):
    """(line, text) of each stored code of the field tables still held as a number
    (CODE_FIELDS) compared with a bare number or switched on by its numbers."""
    if _records(path):
        return []
    code = strip(text)
    return _lines(code, _numbers(code, _CODE_READER, ()))


def self_check():
    """What the scanner must see, generated from the field tables and the kinds headers: each
    stored code still held as a number compared with a number, switched on and held in a name,
    and each kind set's members ordered. The names of the probes that were missed."""
    missed = []
    for f in CODE_FIELDS:
        probes = [f"if (r.{f}() == 3) g();", f"if (7 != r.Part().{f}(2)) g();",
                  f"switch (r.{f}()) {{ case 2: break; }}",
                  f"const long c = r.{f}(); if (c == 1) g();"]
        for probe in probes:
            if not stored_codes("void f() { %s }" % probe, "app/probe.cpp"):
                missed.append(probe)
    for k in KIND_SETS:
        for probe in (f"if (t >= {k}::A) g();", f"if (ToStored(r.Get({k}::A)) == 2) g();",
                      f"if (3 != ToStored(t)) g();"):
            if not comparisons("void f() { %s }" % probe, "app/probe.cpp"):
                missed.append(probe)
    probe = "struct KindMembers<X> { static constexpr X members[] = {}; };"
    if not hand_member_lists(probe, "app/probe.h"):
        missed.append(probe)
    return missed


# The comparisons of stored codes not yet made kinds, counted by file: `--hold` writes them.
# check-layers refuses a file with more than it holds, so a new comparison of a stored code
# with a number fails where it is written; a code made a kind leaves the count.
HELD = os.path.join(ROOT, "scripts", "stored_codes.held")


def held_counts():
    counts = {}
    if os.path.isfile(HELD):
        with open(HELD, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    path, n = line.split()
                    counts[path] = int(n)
    return counts


def main():
    hold = "--hold" in sys.argv[1:]
    total, codes, counts = 0, 0, {}
    for path in sorted(set(_tree_files())):
        if not scanned(path):
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, what in comparisons(text, path):
            print(f"{path}:{line}: {what}")
            total += 1
        for line, what in stored_codes(text, path):
            print(f"{path}:{line}: stored code: {what}")
            counts[path] = counts.get(path, 0) + 1
            codes += 1
    print(f"{total} comparison(s) of a kind with a number or a range of a kind set")
    print(f"{codes} comparison(s) of a stored code not yet a kind with a number, "
          f"in {len(counts)} file(s)")
    if hold:
        with open(HELD, "w", encoding="utf-8") as f:
            f.write("# Written by `python3 scripts/kind_literals.py --hold`: the comparisons of a\n"
                    "# stored code not yet a kind with a number, by file. Make the code a kind\n"
                    "# and write the file again; never raise a count by hand.\n")
            for path in sorted(counts):
                f.write(f"{path} {counts[path]}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
