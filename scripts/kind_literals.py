# Finds comparisons of an air system's kinds (equipment class, system type, supply terminal,
# zone heating unit, cooling and heat sources) with bare numbers: `type >= 12`,
# `g.EquipmentClass() == 6`, `case 14:` in a `switch (type)`. Such codes are named once, in
# platform/items/airsystem/SystemKinds.h, and compared by name everywhere else, so that a mend
# made for one spelling of "a terminal-unit system" reaches every place that means it.
#
# A measure, not a parser: comments and literals are blanked, a kind is a call of one of the
# kind members below or a name that the same file assigns from one, and a comparison is one of
# those against an integer literal. Tests, the stored records and the kinds header itself are
# not scanned: they hold the stored codes on purpose.
import re

# The members of the item records (platform/items/airsystem) that hold a kind.
KIND_MEMBERS = (
    "SystemType", "EquipmentClass", "TerminalType", "HeatingUnitType", "Source",
    "TerminalHeatSource", "TerminalCoolingSource", "ZoneUnitHeatSource",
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

_MEMBER = r"\b(?:%s)\s*\(\s*\)" % "|".join(KIND_MEMBERS)
_ASSIGN = re.compile(r"\b(\w+)\s*=\s*[^;=]*?" + _MEMBER + r"\s*[;,)]")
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


def _kind_expr(names):
    alts = [_MEMBER]
    if names:
        alts.append(r"\b(?:%s)\b(?!\s*\()" % "|".join(sorted(map(re.escape, names))))
    return "(?:%s)" % "|".join(alts)


def comparisons(text):
    """(line, text of the comparison) for each kind compared with a number."""
    code = strip(text)
    names = set(KIND_NAMES)
    for m in _ASSIGN.finditer(code):
        names.add(m.group(1))
    kind = _kind_expr(names)
    hits = []
    # kind op number, number op kind (a member access on the left is part of the kind).
    pats = [
        re.compile(r"(?<![\w.>])(?:[\w\]\)]+(?:\.|->))*" + kind + r"\s*" + _OPS + r"\s*" + _NUMBER),
        re.compile(r"(?<![\w.])" + _NUMBER + r"\s*" + _OPS + r"\s*(?:[\w\]\)]+(?:\.|->))*" + kind),
    ]
    for pat in pats:
        for m in pat.finditer(code):
            hits.append((m.start(), m.group(0)))
    # case labels of a switch over a kind.
    for m in re.finditer(r"\bswitch\s*\(\s*(?:static_cast<\w+>\()?\s*[^;{]*?" + kind +
                         r"[^;{]*?\)\s*\{", code):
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
    seen = set()
    out = []
    for pos, what in sorted(hits):
        if pos in seen:
            continue
        seen.add(pos)
        out.append((code.count("\n", 0, pos) + 1, " ".join(what.split())))
    return out
