# Independent reading of a rewritten drawing with ezdxf: layer colours and visibility,
# entity counts and a clean audit. Argument: a list file of lines
# "mode<TAB>input<TAB>output<TAB>layer<TAB>colour".
import sys
import ezdxf

def check(mode, src, out, layer, colour):
  layer = layer.upper()
  colour = int(colour)
  a = ezdxf.readfile(src)
  b = ezdxf.readfile(out)
  errors = []
  auditor = b.audit()
  if auditor.has_errors:
      errors.append("audit: %s" % [e.message for e in auditor.errors])
  def table_names(path):
      # The layers the file's own table holds: ezdxf adds "0" and "Defpoints" when absent.
      lines = [l.strip() for l in open(path, encoding="cp1252").read().splitlines()]
      return {lines[i + 3].upper() for i in range(len(lines) - 3)
              if lines[i] == "0" and lines[i + 1] == "LAYER" and lines[i + 2] == "2"}
  def layers(doc, path):
      names = table_names(path)
      return {l.dxf.name.upper(): l.dxf.color for l in doc.layers if l.dxf.name.upper() in names}
  def entities(doc):
      return [e.dxf.layer.upper() for e in doc.modelspace()]
  la, lb = layers(a, src), layers(b, out)
  ea, eb = entities(a), entities(b)
  if mode in ("hide", "show"):
      for name, c in la.items():
          listed = name == layer
          want = (colour if listed else abs(c)) * (-1 if listed == (mode == "hide") else 1)
          if lb.get(name) != want:
              errors.append("layer %s colour %s, want %s" % (name, lb.get(name), want))
      if ea != eb:
          errors.append("entities changed")
  else:
      keep = mode == "keep"
      want_layers = {n for n in la if (n == layer) == keep}
      got_layers = set(lb)
      if got_layers != want_layers:
          errors.append("layers %s, want %s" % (sorted(got_layers), sorted(want_layers)))
      want_entities = [e for e in ea if (e == layer) == keep]
      if eb != want_entities:
          errors.append("entities %d, want %d" % (len(eb), len(want_entities)))
  if errors:
      print(out + ": " + "; ".join(errors))
      return False
  return True


ok = True
for row in open(sys.argv[1]).read().splitlines():
    ok = check(*row.split("\t")) and ok
sys.exit(0 if ok else 1)
