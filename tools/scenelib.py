"""Small helpers for writing scene and template files: object and component builders, a readable JSON layout,
and a check of every component type and field against the Reflect lists in the sources.

Used by tools/make_scenes.py. A component type or field that the code does not (yet) list is left out of the
written file and reported, so that the files always load with the classes as they stand.
"""
import glob
import json
import os
import re
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


# ---------------------------------------------------------------------------------------------- what the code lists

def _matching_brace(text, start):
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def scan_sources():
    """Returns ({type: (fields, operations, bases)}, registered types)."""
    types = {}
    registered = set()
    files = glob.glob(os.path.join(REPO, "engine", "**", "*.cpp"), recursive=True)
    files += glob.glob(os.path.join(REPO, "Assets", "Scripts", "**", "*.cpp"), recursive=True)
    headers = glob.glob(os.path.join(REPO, "Assets", "Scripts", "**", "*.h"), recursive=True)
    headers += glob.glob(os.path.join(REPO, "platform", "*.h"))

    def read_body(name, body):
        fields = re.findall(r'r\.(?:Field|Enum|EnumField)\(\s*"(\w+)"', body)
        ops = re.findall(r'r\.Operation\(\s*"(\w+)"', body)
        bases = [b for b in re.findall(r'(\w+)::Reflect\(r\)', body) if b != name]
        old = types.get(name, ([], [], []))
        types[name] = (old[0] + fields, old[1] + ops, old[2] + bases)

    for f in files:
        with open(f, encoding="utf-8") as fh:
            text = fh.read()
        registered.update(re.findall(r'r\.Add<(\w+)>\(\)', text))
        for m in re.finditer(r'void (\w+)::Reflect\(Reflector& r\)\s*\{', text):
            end = _matching_brace(text, m.end() - 1)
            read_body(m.group(1), text[m.end():end])
    for f in headers:
        with open(f, encoding="utf-8") as fh:
            text = fh.read()
        for m in re.finditer(r'void Reflect\(Reflector& r\) override\s*\{', text):
            owners = re.findall(r'GW_COMPONENT\((\w+)\)', text[:m.start()])
            if owners:
                end = _matching_brace(text, m.end() - 1)
                read_body(owners[-1], text[m.end():end])
    return types, registered


class Catalogue:
    """Which component types are registered and which settings each lists."""

    def __init__(self):
        self.types, self.registered = scan_sources()
        self.dropped = []

    def fields(self, type_name):
        out = set()
        seen = set()

        def walk(t):
            if t in seen or t not in self.types:
                return
            seen.add(t)
            f, _, bases = self.types[t]
            out.update(f)
            for b in bases:
                walk(b)

        walk(type_name)
        return out

    def has(self, type_name):
        return type_name in self.registered

    def filter_component(self, comp, where):
        t = comp["type"]
        if not self.has(t):
            self.dropped.append(f"{where}: component {t} (not registered yet)")
            return None
        known = self.fields(t)
        out = {}
        for k, v in comp.items():
            if k in ("type", "enabled") or k in known:
                out[k] = v
            else:
                self.dropped.append(f"{where}: {t}.{k} (not listed by the class yet)")
        return out

    def filter_tree(self, node, parent=""):
        path = parent + "/" + node["name"]
        if "components" in node:
            types = [c["type"] for c in node["components"]]
            twice = sorted({t for t in types if types.count(t) > 1})
            if twice and "template" not in node:
                # The loader reads a second component of a type already on the object as settings for the first.
                raise ValueError(f"{path}: more than one {', '.join(twice)}: the loader would merge them")
            comps = [self.filter_component(c, path) for c in node["components"]]
            node["components"] = [c for c in comps if c is not None]
            if not node["components"]:
                del node["components"]
        for ch in node.get("children", []):
            self.filter_tree(ch, path)
        return node

    def report(self, label):
        if self.dropped:
            print(f"{label}: left out until the classes list them:", file=sys.stderr)
            for d in self.dropped:
                print("  " + d, file=sys.stderr)
        self.dropped = []


# ---------------------------------------------------------------------------------------------- builders

def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None, id=None, template=None,
        comps=None, children=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = [c for c in comps if c]
    if children:
        o["children"] = [c for c in children if c]
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    for k, v in fields.items():
        if v is None:
            continue
        if isinstance(v, tuple):
            v = list(v)
        c[k] = v
    return c


def mesh(shape="box", color=(1, 1, 1), enabled=None):
    c = comp("MeshRenderer", shape=shape, color=r3(color) if len(color) == 3 else [round(x, 4) for x in color])
    if enabled is not None:
        c["enabled"] = enabled
    return c


def box_collider(size=None, center=None, trigger=None, nav=None, enabled=None):
    c = comp("BoxCollider", size=r3(size) if size else None, center=r3(center) if center else None,
             isTrigger=trigger, navigationStatic=nav)
    if enabled is not None:
        c["enabled"] = enabled
    return c


def sphere_collider(radius=None, center=None, trigger=None, enabled=None):
    c = comp("SphereCollider", radius=radius, center=r3(center) if center else None, isTrigger=trigger)
    if enabled is not None:
        c["enabled"] = enabled
    return c


def body(kinematic=False, gravity=True, mass=None):
    return comp("Rigidbody", isKinematic=kinematic, useGravity=gravity, mass=mass)


MIXER = "Audio/Main.mixer.json#Effects"


def audio(clip=None, loop=None, volume=None, play_on_awake=None):
    return comp("AudioSource", clip=f"Audio/{clip}.wav" if clip else None, loop=loop, volume=volume,
                playOnAwake=play_on_awake, output=MIXER)


def clip(name):
    return f"Audio/{name}.wav"


# ---- UI

FULL = (0, 0, 1, 1)


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100)):
    """`anchor` is a point (x, y) or a span (minx, miny, maxx, maxy)."""
    if len(anchor) == 2:
        amin, amax = anchor, anchor
    else:
        amin, amax = anchor[:2], anchor[2:]
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax),
                pivot=list(pivot) if pivot else None, anchoredPosition=list(pos), sizeDelta=list(size))


def ui(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), comps=None, children=None, active=None, id=None,
       pivot=None):
    return obj(name, active=active, id=id, comps=[rect(anchor, pivot, pos, size)] + list(comps or []),
               children=children)


def text(value, size=22, color=(0.92, 0.9, 0.85), align="middleLeft"):
    return comp("Text", text=value, fontSize=size, color=r3(color), alignment=align)


def image(color=(0, 0, 0, 0.6), sprite=None):
    return comp("Image", color=[round(x, 4) for x in color] + ([] if len(color) == 4 else [1]), sprite=sprite)


def bind(target, operation, component=None, argument=None):
    """A scene-data click listener; `argument` is an int, float or string."""
    b = {"target": target, "operation": operation}
    if component:
        b["component"] = component
    if isinstance(argument, bool) or argument is None:
        pass
    elif isinstance(argument, int):
        b["argument"], b["intArgument"] = "int", argument
    elif isinstance(argument, float):
        b["argument"], b["floatArgument"] = "float", argument
    elif isinstance(argument, str):
        b["argument"], b["stringArgument"] = "string", argument
    return b


def button(name, label, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 50), bindings=None, active=None,
           color=(0.2, 0.2, 0.24, 0.92), font=22, interactable=None, pivot=None):
    c = comp("Button", onClick=bindings, interactable=interactable)
    return ui(name, anchor, pos, size, [image(color), c], active=active, pivot=pivot,
              children=[ui("Label", FULL, size=(0, 0), comps=[text(label, font, align="middleCenter")])])


def label(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(300, 40), font=22, color=(0.92, 0.9, 0.85),
          align="middleLeft", active=None, pivot=None):
    return ui(name, anchor, pos, size, [text(value, font, color, align)], active=active, pivot=pivot)


def panel(name, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 300), color=(0.05, 0.05, 0.07, 0.88), children=None,
          active=None, pivot=None, comps=None):
    return ui(name, anchor, pos, size, [image(color)] + list(comps or []), children=children, active=active,
              pivot=pivot)


# ---- animation

def anim_state(name, tracks, length=None, loop=None, speed=None):
    s = {"name": name}
    if length is not None:
        s["length"] = length
    if loop is not None:
        s["loop"] = loop
    if speed is not None:
        s["speed"] = speed
    s["tracks"] = tracks
    return s


def track(path="", positions=None, rotations=None, scales=None):
    t = {"path": path}
    if positions:
        t["positionKeys"] = [{"time": tm, "value": r3(v)} for tm, v in positions]
    if rotations:
        t["rotationKeys"] = [{"time": tm, "value": {"euler": r3(v)}} for tm, v in rotations]
    if scales:
        t["scaleKeys"] = [{"time": tm, "value": r3(v)} for tm, v in scales]
    return t


def transition(frm, to, conditions=(), exit_time=None):
    t = {"from": frm, "to": to, "conditions": [{"parameter": p, "mode": m} for p, m in conditions]}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def animator(default, parameters, states, transitions, enabled=None):
    c = comp("Animator", defaultState=default,
             parameters=[{"name": n, "kind": k} for n, k in parameters], states=states, transitions=transitions)
    if enabled is not None:
        c["enabled"] = enabled
    return c


# ---------------------------------------------------------------------------------------------- writing

WIDTH = 118


def _flat(value):
    return json.dumps(value, ensure_ascii=False)


def dumps(value, indent=0):
    """JSON laid out for reading: whatever fits on a line stays on it, and short entries share lines; scene
    objects (entries with a "name") each start a line of their own."""
    flat = _flat(value)
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    lines, current = [], ""

    def put(piece, alone=False):
        nonlocal current
        if not alone and current and len(pad) + len(current) + 2 + len(piece) <= WIDTH:
            current += ", " + piece
        else:
            if current:
                lines.append(current)
            current = piece
        if alone:
            lines.append(current)
            current = ""

    if isinstance(value, dict):
        for k, v in value.items():
            piece = f"{_flat(k)}: {_flat(v)}"
            if len(pad) + len(piece) <= WIDTH:
                put(piece)
            else:
                put(f"{_flat(k)}: {dumps(v, indent + 2)}", alone=True)
        open_, close = "{", "}"
    else:
        for v in value:
            piece = _flat(v)
            is_object = isinstance(v, dict) and "name" in v
            if len(pad) + len(piece) <= WIDTH and not is_object:
                put(piece)
            else:
                put(dumps(v, indent + 2), alone=True)
        open_, close = "[", "]"
    if current:
        lines.append(current)
    return open_ + "\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * indent + close


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dumps(value) + "\n"
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)
    return len(text)
