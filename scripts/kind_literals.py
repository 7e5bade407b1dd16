# Finds comparisons of an air system's kinds that are still unscoped enumerations (the system
# type, output ids and the preconditioning coil's stored source) with bare numbers:
# `type >= 12`, `g.SystemType() == 6`, `f_.ListedType() != 6`, `case 14:` in a
# `switch (type)`. Such codes are named once, in platform/items/airsystem/SystemKinds.h, and
# compared by name everywhere else, so that a mend made for one spelling of "a terminal-unit
# system" reaches every place that means it.
#
# A measure, not a parser: comments and literals are blanked; a kind is a call of one of the
# kind members or list readers below (compared at once or through a name), or a name whose
# last assignment before the comparison read one; a comparison is one of those against an
# integer literal. A sign test (`t < 0`: nothing selected) and a number of four digits or more
# (a width check) are passed over. Tests, the stored records and the kinds header itself are
# not scanned: they hold the stored codes on purpose. The kinds that are scoped enumerations
# (equipment class, supply terminal, plant, chiller and fan types, the tower arrangement,
# cooling and heat sources, the zone heating unit: platform/items/Kinds.h, SystemKinds.h) need
# no such measure: the compiler refuses a bare number there; their members stay listed below
# only because their stored records are read under the same names. scripts/check-layers runs
# it; `python3 scripts/kind_literals.py` lists every comparison it finds in the tree and counts
# them.
import os
import re
import subprocess
import sys

# The members of the item records (platform/items/airsystem) that hold a kind; and an output
# list's `OutputFlag(i)`, which holds an output id. `Source` is the preconditioning coil's
# stored code, a cooling or a heat source by the coil's use (its typed readers are
# PrecoolSource and PreheatSource); the other coils' `Source` is a kind the compiler keeps.
KIND_MEMBERS = (
    "SystemType", "EquipmentClass", "TerminalType", "Source",
)
# Names that hold a kind wherever they stand (parameters and members).
KIND_NAMES = (
    "systemType", "nSystemType", "sysType", "equipClass", "equipmentClass", "nEquipClass",
    "terminalType", "nTerminalType", "m_nSystemType", "m_nEquipClass",
)
# Files that may hold the codes as numbers: the kinds header, the stored records and their
# field tables, and every test (a test states the stored codes it means).
EXEMPT_PREFIXES = ("platform/items/airsystem/",)
SCANNED_EXT = (".h", ".hpp", ".cpp", ".cc", ".cpp.in", ".h.in")
SCANNED_TOPS = ("app", "engines", "platform", "project_services", "project_services_v1",
                "tools", "controls", "drawing", "bench", "fuzz", "install")

# The editor's own readers of the kind lists it shows.
KIND_READERS = ("ListedType", "ListedClass", r"GetSelectedItemData\(\s*\*?[\w.>-]*?cmbSystemType",
                r"GetSelectedItemData\(\s*\*?[\w.>-]*?cmbEquipClass")
_MEMBER = (r"\b(?:(?:%s)\s*\(\s*\)|OutputFlag\s*\([^()]*\))" % "|".join(KIND_MEMBERS))
_READER = r"\b(?:%s)" % "|".join(KIND_READERS)
# A reader of the editor's kind lists called and compared at once, with no name between.
_READ_CALL = (r"\b(?:(?:ListedType|ListedClass)\s*\(\s*\)|GetSelectedItemData\(\s*\*?"
              r"[\w.>-]*?(?:cmbSystemType|cmbEquipClass)\s*\))")
_ASSIGN = re.compile(r"\b(\w+)\s*=\s*[^;=]*?(?:" + _MEMBER + r"|" + _READER + r"[^;]*)\s*[;,)]")
_NUMBER = r"-?\d+[lLuU]*\b"
_OPS = r"(?:==|!=|<=|>=|<(?![<=])|>(?![>=]))"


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
    if "/tests/" in path or path.startswith(EXEMPT_PREFIXES):
        return False
    return True


_CHAIN = r"(?:[\w\]\)]+(?:\.|->))*"


def _kind_expr(names):
    # A kind member, with the object it is read from; or a name that holds a kind, standing
    # alone (a member of another record, `old.systemType`, holds that record's own codes).
    alts = [_CHAIN + _MEMBER, _CHAIN + _READ_CALL]
    if names:
        alts.append(r"(?<![.>\w])(?:%s)\b(?!\s*\()" % "|".join(sorted(map(re.escape, names))))
    return "(?:%s)" % "|".join(alts)


def _assignments(code):
    """(offset, name, holds a kind) of every assignment, in order."""
    out = []
    for m in re.finditer(r"\b(\w+)\s*=(?!=)", code):
        end = code.find(";", m.end())
        rhs = code[m.end():end if end >= 0 else len(code)]
        rhs = re.split(r",\s*\w+\s*=(?!=)", rhs)[0]
        out.append((m.start(), m.group(1), bool(re.search(_MEMBER + "|" + _READER, rhs))))
    return out


def _holds_kind(name, pos, assigns):
    # A name holds a kind where its last assignment before `pos` read one (a name reused in
    # the same file for a schedule or plant type is then not a kind).
    last = None
    for at, n, kind in assigns:
        if at >= pos:
            break
        if n == name:
            last = kind
    return last if last is not None else name in KIND_NAMES


def comparisons(text):
    """(line, text of the comparison) for each kind compared with a number."""
    code = strip(text)
    assigns = _assignments(code)
    names = set(KIND_NAMES) | {n for _, n, kind in assigns if kind}
    kind = _kind_expr(names)
    hits = []

    def is_kind(pos, what):
        m = re.search(_MEMBER + "|" + _READ_CALL, what)
        if m:
            return True
        name = re.search(r"[A-Za-z_]\w*", what.lstrip("-0123456789lLuU <>=!"))
        return bool(name) and _holds_kind(name.group(0), pos, assigns)

    # kind op number, number op kind (a member access on the left is part of the kind).
    pats = [
        re.compile(r"(?<![\w.>])" + kind + r"\s*" + _OPS + r"\s*" + _NUMBER),
        re.compile(r"(?<![\w.])" + _NUMBER + r"\s*" + _OPS + r"\s*" + kind),
    ]
    for pat in pats:
        for m in pat.finditer(code):
            if is_kind(m.start(), m.group(0)):
                hits.append((m.start(), m.group(0)))
    # case labels of a switch over a kind.
    for m in re.finditer(r"\bswitch\s*\(\s*(?:static_cast<\w+>\()?\s*([^;{]*?" + kind +
                         r"[^;{]*?)\)\s*\{", code):
        if not is_kind(m.start(1), m.group(1)):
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
    hits = [(p, w) for p, w in hits
            if not re.search(r"(?:<|>|<=|>=)\s*0$|(?:[<>=!]=|<|>)\s*-1$", w) and
            not re.search(r"\d{4,}", w)]
    seen = set()
    out = []
    for pos, what in sorted(hits):
        if pos in seen:
            continue
        seen.add(pos)
        out.append((code.count("\n", 0, pos) + 1, " ".join(what.split())))
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others",
                            "--exclude-standard"], check=True, capture_output=True,
                           text=True).stdout.split()
    total = 0
    for path in sorted(set(files)):
        if not scanned(path):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for line, what in comparisons(f.read()):
                print(f"{path}:{line}: {what}")
                total += 1
    print(f"{total} comparison(s) of a kind with a number")
    return 0


if __name__ == "__main__":
    sys.exit(main())
