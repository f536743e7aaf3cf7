#!/usr/bin/env python3
"""Writes the shipped scenes (Assets/Scenes/*.scene.json) and object templates (Assets/Prefabs/*.json).

    python3 tools/make_scenes.py

The level is laid out in code here because most of it is measured: walls, shelves with the points where visitors
stop, the goods within their reach, the till and its drop points, doors with their plank slots. Edit this file and
run it again rather than editing the JSON by hand. Component types and fields that the classes do not list yet
are left out of the output and reported on stderr.

Axes: y up, the shop's entrance faces -z (the street), the yard and the supply gate lie behind it at +z.
"""
import os

from scenelib import (FULL, Catalogue, REPO, anim_state, animator, audio, bind, body, box_collider, button, clip,
                      comp, image, label, mesh, obj, panel, rect, sphere_collider, text, track, transition, ui,
                      write_json)

SCENES = os.path.join(REPO, "Assets", "Scenes")
PREFABS = os.path.join(REPO, "Assets", "Prefabs")

# Physics layers: 0 everything solid, 8 visitors and the car (the pistol's and the look ray's targets), 9 doors
# (the car's door probe tests only these).
AI_LAYER = 8
DOOR_LAYER = 9
LOOK_LAYERS = [0, AI_LAYER, DOOR_LAYER]

# The normal colour of the shop's lamps; the car's threat turns them dark red and back to exactly this.
LAMP = (1.0, 0.984, 0.729)

C_FLOOR = (0.34, 0.33, 0.3)
C_STREET = (0.11, 0.11, 0.12)
C_YARD = (0.2, 0.2, 0.19)
C_WALL = (0.42, 0.39, 0.33)
C_OUTER = (0.24, 0.22, 0.2)
C_FENCE = (0.22, 0.18, 0.13)
C_METAL = (0.45, 0.46, 0.48)
C_WOOD = (0.38, 0.24, 0.14)
C_DARK = (0.08, 0.08, 0.09)
C_MEAT = (0.45, 0.07, 0.07)
C_GHOST = (0.25, 0.95, 0.35, 0.4)
C_UI_TEXT = (0.92, 0.9, 0.85)


def solid(name, center, size, color, nav=True, tag=None, layer=None, collider=True):
    """A box-shaped piece of the level: drawn, solid, and part of the walkable-surface geometry."""
    return obj(name, pos=center, scale=size, tag=tag, layer=layer,
               comps=[mesh("box", color), box_collider(nav=nav) if collider else None])


def wall(name, x0, z0, x1, z1, height=3.0, color=C_WALL, thick=0.2, y0=0.0, nav=True):
    """A straight wall between two floor points (axis-aligned), `height` high from `y0`."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) + (thick if x0 != x1 else 0) or thick
    sz = abs(z1 - z0) + (thick if z0 != z1 else 0) or thick
    return solid(name, (cx, y0 + height / 2, cz), (sx, height, sz), color, nav=nav)


def visual(name, pos, scale, color, shape="box", rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[mesh(shape, color)])


# ================================================================================================ templates

def good_template():
    return obj("Good", tag="item", scale=(0.13, 0.13, 0.13),
               comps=[mesh("box", (0.7, 0.2, 0.15)), box_collider(), body(kinematic=True, gravity=False)])


def meat_templates():
    pieces = {
        "Meat1": ([0.3, 0.16, 0.24], [visual("Chunk", (0, 0.08, 0), (0.3, 0.16, 0.24), C_MEAT),
                                      visual("Bone", (0.1, 0.12, 0), (0.18, 0.05, 0.05), (0.85, 0.8, 0.7))]),
        "Meat2": ([0.26, 0.22, 0.26], [visual("Lump", (0, 0.11, 0), (0.26, 0.22, 0.26), (0.5, 0.05, 0.06), "sphere")]),
        "Meat3": ([0.4, 0.12, 0.16], [visual("Strip", (0, 0.06, 0), (0.4, 0.12, 0.16), (0.38, 0.05, 0.05)),
                                      visual("Fat", (-0.12, 0.1, 0), (0.12, 0.05, 0.14), (0.8, 0.7, 0.6))]),
    }
    out = {}
    for name, (size, parts) in pieces.items():
        out[name] = obj(name, tag="Meet", comps=[box_collider(size, (0, size[1] / 2, 0)), body(mass=0.4)],
                        children=parts)
    return out


def blood_template():
    return obj("BloodDecal", comps=[comp("DecalProjector", size=[1.1, 1.0, 1.1], baseColor=[0.4, 0.015, 0.02, 0.95]),
                                    comp("DecalHealth")])


def cola_template():
    return obj("Cola", tag="Cola", comps=[box_collider((0.14, 0.24, 0.14), (0, 0.12, 0)), body(mass=0.35)],
               children=[visual("Can", (0, 0.12, 0), (0.12, 0.12, 0.12), (0.75, 0.06, 0.06), "cylinder"),
                         visual("Top", (0, 0.245, 0), (0.1, 0.01, 0.1), (0.8, 0.8, 0.82), "cylinder")])


def trap_templates():
    jaws = (0.55, 0.5, 0.5)
    loose = obj("Trap", tag="Trap", comps=[box_collider((0.6, 0.12, 0.6), (0, 0.06, 0)), body(mass=1.2)],
                children=[visual("Plate", (0, 0.03, 0), (0.6, 0.06, 0.6), (0.3, 0.3, 0.32)),
                          visual("JawA", (0, 0.09, 0.22), (0.56, 0.06, 0.06), jaws),
                          visual("JawB", (0, 0.09, -0.22), (0.56, 0.06, 0.06), jaws)])
    # Installed traps and their placement ghost are made turned -90 degrees about x, so they are modelled with their
    # local +z as up: thin along z, lying flat once turned.
    ghost = obj("TrapGhost", children=[visual("Plate", (0, 0, 0.03), (0.6, 0.6, 0.06), C_GHOST),
                                       visual("Jaws", (0, 0, 0.09), (0.56, 0.5, 0.04), C_GHOST)])
    snap_time = 0.12
    installed = obj("TrapInstalled", tag="TrapInstall", comps=[
        box_collider((0.6, 0.6, 0.1), (0, 0, 0.05)),
        # The trigger volume, upright once the trap is turned (another collider type: the loader merges two
        # components of one type on an object into one).
        comp("CapsuleCollider", isTrigger=True, center=[0, 0, 0.6], radius=0.45, height=1.2, direction="Z"),
        audio("trap_snap"),
        animator("Armed", [("Activate", "trigger")], [
            anim_state("Armed", [track("JawA", rotations=[(0, (0, 0, 0))]), track("JawB", rotations=[(0, (0, 0, 0))])]),
            anim_state("Snapped", [track("JawA", rotations=[(0, (0, 0, 0)), (snap_time, (-80, 0, 0))]),
                                   track("JawB", rotations=[(0, (0, 0, 0)), (snap_time, (80, 0, 0))])], length=1.5),
        ], [transition("Armed", "Snapped", [("Activate", "trigger")]),
            transition("Snapped", "Snapped", [("Activate", "trigger")]),
            transition("Snapped", "Armed", exit_time=1.0)]),
        comp("TrapTrigger", animator="/TrapInstalled", audioSource="/TrapInstalled"),
    ], children=[visual("Plate", (0, 0, 0.03), (0.6, 0.6, 0.06), (0.3, 0.3, 0.32)),
                 obj("JawA", pos=(0, 0.24, 0.06), children=[visual("Bar", (0, 0, 0.05), (0.56, 0.05, 0.1), jaws)]),
                 obj("JawB", pos=(0, -0.24, 0.06), children=[visual("Bar", (0, 0, 0.05), (0.56, 0.05, 0.1), jaws)])])
    return {"Trap": loose, "TrapGhost": ghost, "TrapInstalled": installed}


def bomb_templates():
    shell = (0.07, 0.07, 0.08)
    bomb = obj("Bomb", tag="Bomb", comps=[
        box_collider((0.32, 0.32, 0.32), (0, 0.16, 0)), body(mass=1.5),
        comp("BombSystems", prefabExplosion="Explosion", collider="/Bomb/Blast"),
    ], children=[
        obj("Blast", comps=[box_collider((1.4, 1.4, 1.4), (0, 0.7, 0), trigger=True, enabled=False)]),
        visual("Shell", (0, 0.16, 0), (0.32, 0.32, 0.32), shell, "sphere"),
        visual("Fuse", (0, 0.36, 0), (0.04, 0.06, 0.04), (0.75, 0.7, 0.55), "cylinder"),
        visual("Band", (0, 0.16, 0), (0.34, 0.05, 0.34), (0.55, 0.08, 0.06), "cylinder"),
    ])
    ghost = obj("BombGhost", children=[visual("Shell", (0, 0.16, 0), (0.32, 0.32, 0.32), C_GHOST, "sphere")])
    explosion = obj("Explosion", comps=[
        audio("explosion", play_on_awake=True),
        animator("Boom", [], [anim_state("Boom", [
            track("Fireball", scales=[(0, (0.3, 0.3, 0.3)), (0.15, (2.4, 2.4, 2.4)), (0.6, (0, 0, 0))]),
            track("Smoke", scales=[(0, (0.5, 0.5, 0.5)), (0.5, (3.0, 2.6, 3.0)), (1.4, (0, 0, 0))]),
        ])], []),
    ], children=[visual("Fireball", (0, 0.5, 0), (0.3, 0.3, 0.3), (1.0, 0.55, 0.12, 0.9), "sphere"),
                 visual("Smoke", (0, 0.8, 0), (0.5, 0.5, 0.5), (0.12, 0.11, 0.1, 0.6), "sphere")])
    return {"Bomb": bomb, "BombGhost": ghost, "Explosion": explosion}


def plank_template():
    return obj("Plank", tag="Wood", scale=(1.5, 0.15, 0.05),
               comps=[mesh("box", (0.55, 0.38, 0.2)), box_collider(), body(mass=1.0)])


def garbage_bag_template():
    # The dispenser's copy is the bag the player carries, so the dispenser itself looks like one bag.
    return obj("GarbageBag", tag="GarbageBag", scale=(0.6, 0.7, 0.6),
               comps=[mesh("sphere", (0.05, 0.05, 0.06)), sphere_collider(0.5), body(kinematic=True, gravity=False),
                      comp("Outline", color=[1, 1, 1], width=4, enabled=False)])


def coin_template():
    return obj("Coin", tag="Coin", comps=[box_collider((0.24, 0.1, 0.24), (0, 0.05, 0))],
               children=[visual("Disc", (0, 0.015, 0), (0.22, 0.015, 0.22), (0.95, 0.78, 0.25), "cylinder")])


def hinged_door_template():
    """A 1.6 x 2.2 door whose object is the hinge; the leaf runs along its local +x and swings 90 degrees about y.
    Its three plank slots sit on the local -z face, with their ghosts beside them (never inside a slot: any child
    makes a slot count as filled)."""
    slots, ghosts = [], []
    for i, y in enumerate((0.6, 1.2, 1.8), start=1):
        slots.append(obj(f"Slot{i}", pos=(0.8, y, -0.09), tag="WoodInstall",
                         comps=[box_collider((1.5, 0.15, 0.05))]))
        ghosts.append(obj(f"Ghost{i}", pos=(0.8, y, -0.09), scale=(1.5, 0.15, 0.05),
                          comps=[mesh("box", C_GHOST, enabled=False)]))
    return obj("HingedDoor", tag="Door", layer=DOOR_LAYER, comps=[
        box_collider((1.6, 2.2, 0.08), (0.8, 1.1, 0)),
        audio(),
        comp("DoorScripts", openCloseDoor="/HingedDoor", openDoor=clip("door_open"), closeDoor=clip("door_close"),
             woodCrash=clip("wood_crash"), openAngle=90, animationTime=1, rotationAxis=[0, 1, 0],
             woodInstallMeshes=[f"/HingedDoor/Slot{i}" for i in (1, 2, 3)]),
    ], children=[visual("Leaf", (0.8, 1.1, 0), (1.6, 2.2, 0.08), (0.3, 0.25, 0.2)),
                 visual("Handle", (1.45, 1.05, -0.07), (0.12, 0.04, 0.04), (0.7, 0.68, 0.6))] + slots + ghosts)


def visitor_template():
    """A visitor: tag "Ai", a kinematic body (so traps, bombs and the automatic door feel it), the capsule the look
    ray and the pistol meet, and on a child the reach sphere that goods enter while it browses (a child, so that a
    trap entered by the sphere does not count it as the visitor a second time)."""
    skin = (0.78, 0.62, 0.52)
    eyes = (0.08, 0.08, 0.1)
    remains = [obj(f"R{i}", pos=p) for i, p in enumerate(((0.6, 0.3, 0), (-0.6, 0.3, 0), (0, 0.3, 0.6),
                                                         (0, 0.3, -0.6)), start=1)]
    model = obj("Model", children=[
        visual("LegL", (-0.12, 0.4, 0), (0.16, 0.8, 0.18), (0.16, 0.16, 0.2)),
        visual("LegR", (0.12, 0.4, 0), (0.16, 0.8, 0.18), (0.16, 0.16, 0.2)),
        visual("Torso", (0, 1.1, 0), (0.5, 0.34, 0.3), (0.35, 0.35, 0.38), "capsule"),
        visual("ArmL", (-0.33, 1.1, 0), (0.12, 0.62, 0.14), (0.35, 0.35, 0.38)),
        visual("ArmR", (0.33, 1.1, 0), (0.12, 0.62, 0.14), (0.35, 0.35, 0.38)),
        visual("Head", (0, 1.62, 0), (0.26, 0.3, 0.26), skin, "sphere"),
        visual("EyeL", (-0.06, 1.65, 0.12), (0.05, 0.04, 0.03), eyes, "sphere"),
        visual("EyeR", (0.06, 1.65, 0.12), (0.05, 0.04, 0.03), eyes, "sphere"),
    ])
    return obj("Visitor", tag="Ai", layer=AI_LAYER, active=False, comps=[
        body(kinematic=True, gravity=False),
        comp("CapsuleCollider", center=[0, 0.9, 0], radius=0.32, height=1.8),
        comp("NavMeshAgent", speed=1.8, acceleration=8, angularSpeed=360, stoppingDistance=0, radius=0.4),
        animator("Idle", [("Walk", "bool")], [
            anim_state("Idle", [track("Model", positions=[(0, (0, 0, 0))])]),
            anim_state("Walk", [track("Model", positions=[(0, (0, 0, 0)), (0.25, (0, 0.04, 0)), (0.5, (0, 0, 0))])],
                       loop=True),
        ], [transition("Idle", "Walk", [("Walk", "true")]), transition("Walk", "Idle", [("Walk", "false")])]),
        comp("Enemy", meets=["Meat1", "Meat2", "Meat3"], bloodDecalPrefab="BloodDecal",
             spawnPoints=[f"/Visitor/Remains/R{i}" for i in range(1, 5)], bloodDecalCount=3, maxItemsTakeCount=3,
             aiTrigger="/Visitor/Reach"),
    ], children=[obj("Reach", comps=[sphere_collider(0.5, (0, 1.0, 0), trigger=True)]),
                 model, obj("Remains", children=remains)])


def write_templates(cat):
    templates = {"Good": good_template(), "BloodDecal": blood_template(), "Cola": cola_template(),
                 "Plank": plank_template(), "GarbageBag": garbage_bag_template(), "Coin": coin_template(),
                 "HingedDoor": hinged_door_template(), "Visitor": visitor_template()}
    templates.update(meat_templates())
    templates.update(trap_templates())
    templates.update(bomb_templates())
    for name, tree in sorted(templates.items()):
        write_json(os.path.join(PREFABS, name + ".json"), cat.filter_tree(tree))
    cat.report("templates")
    return sorted(templates)


# ================================================================================================ the level

# The people who come in, in the order of the queue. The papers of a doppelganger hold one detail that is wrong.
VISITORS = [
    ("Anna", False, (0.62, 0.2, 0.22), "Анна Соколова", "12.04.1987", "ул. Заречная, 4", "Фото совпадает."),
    ("Boris", True, (0.2, 0.3, 0.5), "Борис Лебедев", "31.02.1979", "ул. Заречная, 11", "Фото совпадает."),
    ("Vera", False, (0.3, 0.45, 0.28), "Вера Кузнецова", "03.09.1992", "пер. Тихий, 2", "Фото совпадает."),
    ("Grigory", False, (0.45, 0.36, 0.2), "Григорий Орлов", "17.11.1968", "ул. Лесная, 9", "Фото совпадает."),
    ("Dina", True, (0.5, 0.45, 0.55), "Дина Морозова", "22.06.1995", "ул. Лесная, 0", "Фото: глаза закрашены."),
    ("Egor", False, (0.22, 0.22, 0.24), "Егор Волков", "08.01.1983", "ул. Речная, 15", "Фото совпадает."),
    ("Zhanna", False, (0.6, 0.5, 0.3), "Жанна Белова", "29.07.1990", "пер. Тихий, 7", "Фото совпадает."),
    ("Ilya", True, (0.25, 0.32, 0.3), "Илья Смирнов", "14.13.1988", "ул. Речная, 3", "Фото совпадает."),
]

# Shelf points: where a visitor stops, facing the shelf, and the five goods within its reach there (0.4 towards
# the shelf at the height of the middle board); thirty goods in all, enough for every visitor of the queue. Visitors arrive 1.0 short of a point and walk the rest while browsing,
# which is when the goods enter their reach sphere (radius 0.5 at height 1).
SHELF_POINTS = [((-4.5, 1.15), 0), ((-2.5, 1.15), 0), ((2.5, 1.15), 0), ((4.5, 1.15), 0),
                ((-3.5, 2.85), 180), ((3.5, 2.85), 180)]
GOOD_LOOKS = [("box", (0.75, 0.2, 0.15)), ("cylinder", (0.85, 0.75, 0.2)), ("box", (0.2, 0.45, 0.75)),
              ("cylinder", (0.3, 0.7, 0.3)), ("box", (0.9, 0.9, 0.85)), ("cylinder", (0.6, 0.3, 0.6))]

TILL_POINT = (4.0, -4.1)
EXIT_POINT = (-3.0, -13.0)
DROP_POINTS = [(2.3, 1.1, -3.0), (2.7, 1.1, -3.0), (3.1, 1.1, -3.0), (3.5, 1.1, -3.0)]
PAPERS_AT = (4.8, 1.03, -2.9)
PLAYER_START = (4.6, 0.02, -1.5)
PLAYER_YAW = 252  # facing the shop floor: the shelves to the left, the entrance and the cola machine to the right


def floors():
    def floor(name, x0, x1, z0, z1, color):
        return obj(name, pos=((x0 + x1) / 2, -0.1, (z0 + z1) / 2), scale=(x1 - x0, 0.2, z1 - z0), tag="Floor",
                   comps=[mesh("box", color), box_collider(nav=True)])

    return obj("Floors", children=[
        floor("ShopFloor", -8, 8, -6, 6, C_FLOOR),
        floor("Street", -14, 14, -16, -6, C_STREET),
        floor("Yard", -8, 10.5, 6, 16, C_YARD),
        floor("Alley", 8, 10.5, -6, 6, C_YARD),
    ])


def walls():
    w = [
        # The shop: entrance at x -4..-2 in the front, the back door (x -7..-5.4) and the supply gate (x 2..5) in
        # the back, the staff door (z -1..0.6) in the right wall.
        wall("FrontL", -8, -6, -4, -6), wall("FrontR", -2, -6, 8, -6),
        wall("OverEntrance", -4, -6, -2, -6, height=0.5, y0=2.5, nav=False),
        wall("BackL", -8, 6, -7, 6), wall("BackM", -5.4, 6, 2, 6), wall("BackR", 5, 6, 8, 6),
        wall("OverBackDoor", -7, 6, -5.4, 6, height=0.8, y0=2.2, nav=False),
        wall("Left", -8, -6, -8, 6),
        wall("RightA", 8, -6, 8, -1), wall("RightB", 8, 0.6, 8, 6),
        wall("OverStaffDoor", 8, -1, 8, 0.6, height=0.8, y0=2.2, nav=False),
        # The street: the neighbours' blank walls and a fence across the far side.
        wall("NeighbourL", -14, -6, -8, -6, height=5, color=C_OUTER),
        wall("NeighbourR", 10.5, -6, 14, -6, height=5, color=C_OUTER),
        wall("AlleyGate", 8, -6, 10.5, -6, height=2.5, color=C_FENCE),
        wall("StreetFar", -14, -16, 14, -16, height=2, color=C_FENCE),
        wall("StreetLeft", -14, -16, -14, -6, height=2, color=C_FENCE),
        wall("StreetRight", 14, -16, 14, -6, height=2, color=C_FENCE),
        # The yard and the alley beside the shop.
        wall("YardLeft", -8, 6, -8, 16, height=2.5, color=C_FENCE),
        wall("YardBack", -8, 16, 10.5, 16, height=2.5, color=C_FENCE),
        wall("AlleyRight", 10.5, -6, 10.5, 16, height=2.5, color=C_FENCE),
        # Under the supply gate: a kerb that keeps walkers out of the gateway while goods fly over it.
        solid("GateKerb", (3.5, 0.25, 6.0), (3.0, 0.5, 0.3), (0.3, 0.3, 0.28)),
    ]
    roof = visual("Roof", (0, 3.05, 0), (16.4, 0.1, 12.4), (0.16, 0.15, 0.14))
    return obj("Walls", children=w + [roof])


def furniture():
    parts = []
    for side, x in (("A", -3.5), ("B", 3.5)):
        shelf = [visual("Frame", (0, 0.9, 0), (4.0, 1.8, 0.6), C_METAL)]
        for face, dz in (("Front", -0.45), ("Back", 0.45)):
            for level, y in enumerate((0.4, 1.0, 1.6), start=1):
                shelf.append(visual(f"{face}Board{level}", (0, y, dz), (4.0, 0.04, 0.3), (0.55, 0.56, 0.58)))
            for level, y in ((1, 0.4), (3, 1.6)):
                for k in range(4):
                    shape, color = GOOD_LOOKS[(k + level + (0 if face == "Front" else 3)) % len(GOOD_LOOKS)]
                    shelf.append(visual(f"{face}Stock{level}{k + 1}", (-1.5 + k, y + 0.14, dz),
                                        (0.7, 0.24, 0.22) if shape == "box" else (0.12, 0.12, 0.12),
                                        [c * 0.8 for c in color], shape))
        parts.append(obj(f"Shelf{side}", pos=(x, 0, 2.0), comps=[box_collider((4.0, 1.8, 0.6), (0, 0.9, 0), nav=True)],
                         children=shelf))
    parts += [
        obj("Counter", pos=(4.0, 0, -3.0), comps=[box_collider((4.0, 1.0, 0.8), (0, 0.5, 0), nav=True)], children=[
            visual("Body", (0, 0.48, 0), (4.0, 0.96, 0.8), C_WOOD),
            visual("Top", (0, 0.98, 0), (4.1, 0.04, 0.9), (0.55, 0.5, 0.42))]),
        obj("Desk", pos=(7.35, 0, -3.6), comps=[box_collider((1.1, 0.9, 1.6), (0, 0.45, 0), nav=True)],
            children=[visual("Body", (0, 0.45, 0), (1.1, 0.9, 1.6), C_WOOD)]),
        obj("GunCabinet", pos=(1.4, 0, -1.9), comps=[box_collider((0.7, 0.9, 0.6), (0, 0.45, 0), nav=True)],
            children=[visual("Body", (0, 0.45, 0), (0.7, 0.9, 0.6), (0.3, 0.3, 0.28))]),
        obj("Fridge", pos=(-7.55, 0, 0.0), comps=[box_collider((0.8, 2.0, 3.0), (0, 1.0, 0), nav=True)],
            children=[visual("Body", (0, 1.0, 0), (0.8, 2.0, 3.0), (0.7, 0.72, 0.74)),
                      visual("Glass", (0.41, 1.1, 0), (0.02, 1.6, 2.8), (0.5, 0.7, 0.8, 0.35))]),
        obj("Boxes", pos=(6.8, 0, 4.8), comps=[box_collider((1.2, 1.0, 1.2), (0, 0.5, 0), nav=True)],
            children=[visual("Low", (0, 0.3, 0), (1.2, 0.6, 1.2), (0.5, 0.4, 0.26)),
                      visual("High", (0.1, 0.8, -0.1), (0.8, 0.4, 0.8), (0.55, 0.44, 0.3))]),
    ]
    return obj("Furniture", children=parts)


def lights():
    lamps = []
    for i, (x, z) in enumerate(((-4.0, -3.0), (3.0, -3.0), (-4.0, 3.5), (4.0, 3.5)), start=1):
        lamps.append(obj(f"Ceiling{i}", pos=(x, 2.85, z), comps=[
            comp("Light", lightType="point", color=list(LAMP), intensity=0.85, range=8.5)],
            children=[visual("Tube", (0, 0.12, 0), (1.2, 0.05, 0.12), (1.0, 0.98, 0.85))]))
    lamps += [
        obj("StreetLamp", pos=(-7.0, 4.2, -10.5), comps=[
            comp("Light", lightType="point", color=[0.55, 0.65, 1.0], intensity=0.7, range=13)],
            children=[visual("Pole", (0, -2.1, 0), (0.12, 2.1, 0.12), C_DARK, "cylinder")]),
        obj("YardLamp", pos=(2.5, 3.6, 10.0), comps=[
            comp("Light", lightType="point", color=[1.0, 0.62, 0.32], intensity=0.8, range=14)]),
    ]
    return obj("Lights", children=lamps)


def progress_systems():
    tasks = "/HUD/Tasks"
    return obj("Systems", children=[
        obj("Quest", comps=[
            audio("task_complete"),
            comp("Level1Quest", **{f"level{i}Complete": f"{tasks}/Task{i}/Marker" for i in range(1, 7)},
                 levelCompleteAudio="/Systems/Quest", buyerSystems="/Systems/Queue",
                 clientCounter="/Systems/ServedCounter", gameStatistics="/Systems/Statistics",
                 goHomePanel="/HUD/GoHome", busObject="/Street/Bus", losePanel="/HUD/LosePanel")]),
        obj("Queue", comps=[comp("BuyerSystems", buyers=[f"/Visitors/{v[0]}" for v in VISITORS])]),
        obj("ServedCounter", comps=[comp("ClientCounter", clientsNeededForHorrorCar=5, buyerSystems="/Systems/Queue",
                                         horrorCar="/Shop/HorrorCarZone")]),
        obj("Statistics", comps=[comp("GameStatistics", moneyPerClient=50,
                                      normalClientsServedText="/HUD/ResultPanel/Served/Value",
                                      doppelgangersKilledText="/HUD/ResultPanel/Doppelgangers/Value",
                                      totalMoneyText="/HUD/ResultPanel/Earned/Value",
                                      doppelgangerAchievementPanel="/HUD/Achievements/KillDop")]),
        obj("Money", comps=[comp("MoneyGame", moneyText="/HUD/Status/MoneyValue",
                                 achievementPanel="/HUD/Achievements/Money")]),
        obj("Coins", comps=[audio("coin"), comp("CoinManager", coinText="/HUD/Status/CoinValue",
                                                coinAudio="/Systems/Coins",
                                                coinAchievementPanel="/HUD/Achievements/Coins")]),
        obj("Deliveries", comps=[audio("purchase"), comp(
            "ShopAndDeliverySystems", shopPanel="/HUD/OrderPanel", deliveryTruck="/Yard/Truck",
            deliveryTruckScript="/Yard/Truck", truckObject="/Yard/Truck/Body",
            deliveryTruckStartPoint="/Yard/TruckStart", leverObject="/Shop/Lever", moneyGame="/Systems/Money",
            woodPrice=50, trapPrice=100, bombPrice=150,
            woodCountText="/HUD/OrderPanel/Wood/Count", trapCountText="/HUD/OrderPanel/Trap/Count",
            bombCountText="/HUD/OrderPanel/Bomb/Count", allPriceText="/HUD/OrderPanel/Total",
            buyButton="/HUD/OrderPanel/Buy",
            woodPlusButton="/HUD/OrderPanel/Wood/Plus", woodMinusButton="/HUD/OrderPanel/Wood/Minus",
            trapPlusButton="/HUD/OrderPanel/Trap/Plus", trapMinusButton="/HUD/OrderPanel/Trap/Minus",
            bombPlusButton="/HUD/OrderPanel/Bomb/Plus", bombMinusButton="/HUD/OrderPanel/Bomb/Minus",
            purchaseSound="/Systems/Deliveries", deliveryArrivedPanel="/HUD/DeliveryArrived",
            shopButton="/HUD/ShopButton")]),
        obj("Scenes", comps=[comp("LoadLevel")]),
        obj("Pause", comps=[comp("PauseGame", pauseMenu="/HUD/PauseMenu")]),
        obj("Settings", comps=[comp("AudioControl", audioOn="Textures/sound_on.png", audioOff="Textures/sound_off.png",
                                    audioButton="/HUD/PauseMenu/Sound", mixer="Audio/Main.mixer.json",
                                    mixerParameter="MasterVolume"),
                               comp("LanguageSetiing")]),
        obj("Ads", comps=[comp("ShowADS")]),
    ])


def player_rig():
    ghosts = [f"/Shop/{door}/Ghost{i}" for door in ("BackDoor", "StaffDoor") for i in (1, 2, 3)]
    rig = obj("Player", pos=PLAYER_START, rot=(0, PLAYER_YAW, 0), tag="Player", comps=[
        comp("FirstPersonController", walkSpeed=3.0, lookSensitivity=0.15, radius=0.35, height=1.75,
             center=[0, 0.875, 0], view="/Player/View")],
        children=[obj("View", pos=(0, 1.6, 0), rot=(8, 0, 0), comps=[comp("Camera", fieldOfView=65, nearClipPlane=0.05,
                                                           farClipPlane=80)],
                      children=[obj("Hand", pos=(0.28, -0.28, 0.5))])])
    interaction = obj("Interaction", comps=[
        audio("pick"),
        comp("PlayerRaycast", raycastDistance=4, player="/Player", raycastLayer=LOOK_LAYERS,
             raycastObject="/Player/View", throwForce=5, woodInstallMeshes=ghosts, coinManager="/Systems/Coins",
             level1Quest="/Systems/Quest", takePosition="/Player/View/Hand", trapOriginal="Trap",
             trapGreen="TrapGhost", trapInstallPrefab="TrapInstalled", bombGreen="BombGhost",
             interactButton="/HUD/Mobile/Interact", dropButton="/HUD/Mobile/Drop", pickSound="/Interaction",
             trapAchievementPanel="/HUD/Achievements/Trap", cleanAchievementPanel="/HUD/Achievements/Clean")])
    return [rig, interaction]


def shop():
    s = []
    # The till: the register carries the till component and the collider the look ray meets once it is "Kassa".
    s.append(obj("Till", pos=(5.4, 1.15, -3.0), comps=[
        box_collider((0.5, 0.3, 0.4)), audio("purchase"),
        comp("KassaScript", purchaseSound="/Shop/Till", moneyGame="/Systems/Money")],
        children=[visual("Register", (0, 0, 0), (0.5, 0.3, 0.4), (0.2, 0.2, 0.22)),
                  visual("Screen", (0, 0.2, 0.1), (0.3, 0.12, 0.03), (0.3, 0.6, 0.35))]))
    s.append(obj("Bell", pos=(5.0, 1.05, -3.2), comps=[audio("bell")],
                 children=[visual("Dome", (0, 0, 0), (0.12, 0.06, 0.12), (0.85, 0.75, 0.3), "sphere")]))
    s.append(obj("Points", children=
                 [obj("TillPoint", pos=(TILL_POINT[0], 0, TILL_POINT[1]), rot=(0, 0, 0)),
                  obj("ExitPoint", pos=(EXIT_POINT[0], 0, EXIT_POINT[1]))]
                 + [obj(f"Drop{i}", pos=p) for i, p in enumerate(DROP_POINTS, start=1)]
                 + [obj(f"Shelf{i}", pos=(x, 0, z), rot=(0, yaw, 0)) for i, ((x, z), yaw) in
                    enumerate(SHELF_POINTS, start=1)]))
    goods = []
    n = 0
    for (x, z), yaw in SHELF_POINTS:
        dz = 0.4 if yaw == 0 else -0.4
        for dx in (-0.3, -0.15, 0.0, 0.15, 0.3):
            n += 1
            shape, color = GOOD_LOOKS[n % len(GOOD_LOOKS)]
            goods.append(obj(f"Good{n}", template="Good", pos=(x + dx, 1.09, z + dz), comps=[mesh(shape, color)],
                             scale=(0.12, 0.065, 0.12) if shape == "cylinder" else None))
    s.append(obj("Goods", children=goods))
    # Papers: one per visitor, all at the same place on the counter; only the one at the till is switched on.
    s.append(obj("Papers", children=[
        obj(f"{v[0]}Papers", pos=PAPERS_AT, rot=(0, 15, 0), tag="AiPasport", active=False,
            comps=[box_collider((0.3, 0.05, 0.22)), comp("AiPasport", uiInfoAi=f"/HUD/Papers/{v[0]}")],
            children=[visual("Cover", (0, 0, 0), (0.3, 0.03, 0.22), (0.55, 0.12, 0.12) if v[1] else (0.5, 0.13, 0.13))])
        for v in VISITORS]))
    # The cola machine and the coins it takes.
    s.append(obj("ColaMachine", pos=(-7.45, 0, -4.2), tag="BuyCola", comps=[
        box_collider((0.7, 2.0, 0.9), (0, 1.0, 0)), audio(),
        comp("BuyCola", spawnPoint="/Shop/ColaMachine/SpawnPoint", canvasBuy="/HUD/ColaPrompt", cola="Cola",
             colaAudio="/Shop/ColaMachine", buyAudio=clip("cola_buy"), errorAudio=clip("error"),
             level1Quest="/Systems/Quest")],
        children=[visual("Body", (0, 1.0, 0), (0.7, 2.0, 0.9), (0.6, 0.08, 0.08)),
                  visual("Sign", (0.36, 1.6, 0), (0.02, 0.4, 0.7), (0.95, 0.9, 0.85)),
                  visual("Slot", (0.36, 0.5, 0.2), (0.02, 0.2, 0.35), C_DARK),
                  obj("SpawnPoint", pos=(0.55, 0.45, 0.2))]))
    coins = [(-6.0, 3.9), (0.3, -1.0), (-1.6, 4.9), (6.4, 4.6), (-6.6, -1.8), (-0.5, -4.8), (9.3, 2.0), (-2.0, 9.0)]
    s.append(obj("Coins", children=[obj(f"Coin{i}", template="Coin", pos=(x, 0.0, z), rot=(0, i * 37, 0))
                                    for i, (x, z) in enumerate(coins, start=1)]))
    # The pistol lies in its ammo box, its component off and its collider off (the look ray meets the box).
    gun = obj("Gun", tag="Gun", comps=[
        body(kinematic=True, gravity=False), box_collider((0.08, 0.16, 0.26), (0, 0, 0.04), enabled=False),
        audio(),
        comp("PistolManager", enabled=False, raycastDistance=12, raycastLayer=LOOK_LAYERS, maxAmmo=6, reloadTime=1.5,
             uiAmmo="/HUD/Ammo", uiBullets=[f"/HUD/Ammo/Bullet{i}" for i in range(1, 7)],
             pistolAudio="/Shop/AmmoBox/Gun", shootSound=clip("pistol_shot"), reloadSound=clip("pistol_reload"),
             muzzleFlash="/Shop/AmmoBox/Gun/MuzzleFlash", pistolModel="/Shop/AmmoBox/Gun/Model",
             shootButton="/HUD/Mobile/Shoot", reloadButton="/HUD/Mobile/Reload")],
        children=[obj("Model", children=[visual("Slide", (0, 0.02, 0.05), (0.05, 0.06, 0.22), (0.12, 0.12, 0.13)),
                                         visual("Grip", (0, -0.06, -0.03), (0.045, 0.12, 0.06), (0.2, 0.14, 0.1))]),
                  # Off until a shot: the pistol's own start, which would switch it off, waits for the first take.
                  obj("MuzzleFlash", pos=(0, 0.02, 0.19), active=False,
                      children=[visual("Flash", (0, 0, 0), (0.1, 0.1, 0.14), (1.0, 0.85, 0.3), "sphere")])])
    s.append(obj("AmmoBox", pos=(1.4, 1.2, -1.9), tag="AmmoBox",
                 comps=[box_collider((0.5, 0.3, 0.35), (0, -0.15, 0))],
                 children=[visual("Crate", (0, -0.15, 0), (0.5, 0.3, 0.35), (0.3, 0.34, 0.2)), gun]))
    # Cleaning: the mop, the bags (the dispenser looks like one bag) and the bin they are emptied into.
    s.append(obj("Mop", pos=(-6.9, 0.06, 4.7), rot=(0, 90, 0), tag="Mop", comps=[
        body(kinematic=True, gravity=False), box_collider((0.32, 0.12, 1.35), (0, 0, 0.6)), comp("MopSystems")],
        children=[visual("Stick", (0, 0, 0.55), (0.04, 0.04, 1.1), (0.6, 0.5, 0.3)),
                  visual("Head", (0, -0.02, 1.15), (0.3, 0.07, 0.12), (0.75, 0.75, 0.7))]))
    s.append(obj("GarbageBags", template="GarbageBag", pos=(-7.3, 0.35, 3.4)))
    # A leftover plank by the back door, to board it up before the first delivery.
    s.append(obj("Plank1", template="Plank", pos=(-4.6, 0.03, 5.4), rot=(90, 0, 0)))
    s.append(visual("SpareBag", (-7.45, 0.3, 2.9), (0.5, 0.6, 0.5), (0.05, 0.05, 0.06), "sphere"))
    s.append(obj("GarbageBin", pos=(-7.35, 0, 1.9), tag="Garbage", comps=[
        box_collider((0.8, 1.0, 0.8), (0, 0.5, 0), nav=True)],
        children=[visual("Body", (0, 0.5, 0), (0.8, 1.0, 0.8), (0.18, 0.3, 0.2)),
                  visual("Lid", (0, 1.02, 0), (0.85, 0.05, 0.85), (0.12, 0.2, 0.14))]))
    # Last night's mess in the back aisle: the first meat pieces and stains of the level.
    mess_meat = [(-5.9, 3.7), (-4.9, 4.1), (-3.1, 3.8), (-1.1, 4.3)]
    s.append(obj("Remains", children=
                 [obj(f"Meat{i}", template=f"Meat{(i - 1) % 3 + 1}", pos=(x, 0.05, z), rot=(0, i * 50, 0),
                      scale=(0.7, 0.7, 0.7)) for i, (x, z) in enumerate(mess_meat, start=1)]
                 + [obj(f"Stain{i}", template="BloodDecal", pos=(x, 0.05, z))
                    for i, (x, z) in enumerate([(-6.4, 4.6), (-4.2, 4.7), (-2.0, 4.5), (0.2, 4.6), (-6.6, 2.9)],
                                               start=1)]))
    # The security monitors: each switches the view to its own camera.
    for name, z, cam in (("MonitorShop", -4.0, "/Cameras/Shop"), ("MonitorYard", -3.25, "/Cameras/Yard")):
        s.append(obj(name, pos=(7.45, 1.15, z), tag="Grid", comps=[box_collider((0.1, 0.4, 0.6)),
                                                                   comp("GridCamera", camera=cam)],
                     children=[visual("Case", (0, 0, 0), (0.12, 0.42, 0.62), C_DARK),
                               visual("Screen", (-0.07, 0, 0), (0.02, 0.34, 0.54), (0.25, 0.42, 0.5))]))
    # The entrance: two sliding glass leaves driven by their animation's "Open", and the zone that opens them.
    door_time = 0.5
    closed_l, open_l = (-0.5, 1.25, 0), (-1.45, 1.25, 0)
    closed_r, open_r = (0.5, 1.25, 0), (1.45, 1.25, 0)
    s.append(obj("EntranceDoors", pos=(-3.0, 0, -6.0), comps=[animator("Closed", [("Open", "bool")], [
        anim_state("Closed", [track("LeafL", positions=[(0, closed_l)]), track("LeafR", positions=[(0, closed_r)])]),
        anim_state("Opening", [track("LeafL", positions=[(0, closed_l), (door_time, open_l)]),
                               track("LeafR", positions=[(0, closed_r), (door_time, open_r)])]),
        anim_state("Closing", [track("LeafL", positions=[(0, open_l), (door_time, closed_l)]),
                               track("LeafR", positions=[(0, open_r), (door_time, closed_r)])]),
    ], [transition("Closed", "Opening", [("Open", "true")]), transition("Opening", "Closing", [("Open", "false")]),
        transition("Closing", "Opening", [("Open", "true")])])],
        children=[obj("LeafL", pos=closed_l, scale=(1.0, 2.5, 0.06),
                      comps=[mesh("box", (0.55, 0.7, 0.75, 0.3)), box_collider()]),
                  obj("LeafR", pos=closed_r, scale=(1.0, 2.5, 0.06),
                      comps=[mesh("box", (0.55, 0.7, 0.75, 0.3)), box_collider()])]))
    s.append(obj("EntranceZone", pos=(-3.0, 1.0, -6.0), comps=[
        box_collider((2.4, 2.0, 4.0), trigger=True),
        comp("DoorTrigger", animatorDoors=["/Shop/EntranceDoors"], openCloseDoor="/Shop/EntranceZone/DoorSound",
             musicDoor="/Shop/EntranceZone/Chime")],
        children=[obj("DoorSound", comps=[audio("auto_door")]), obj("Chime", comps=[audio("door_chime")])]))
    # Hinged doors to the yard and to the alley; planks board them up.
    s.append(obj("BackDoor", template="HingedDoor", pos=(-7.0, 0, 6.0)))
    s.append(obj("StaffDoor", template="HingedDoor", pos=(8.0, 0, 0.6), rot=(0, 90, 0)))
    # The supply gate in the back wall and the lever beside it.
    s.append(obj("Gate", pos=(3.5, 1.5, 6.0), comps=[box_collider((3.0, 3.0, 0.15))],
                 children=[visual("Shutter", (0, 0, 0), (3.0, 3.0, 0.15), (0.36, 0.37, 0.38))]
                 + [visual(f"Rib{i}", (0, -1.2 + i * 0.6, -0.09), (3.0, 0.06, 0.03), (0.28, 0.29, 0.3))
                    for i in range(5)]))
    s.append(obj("Lever", pos=(5.6, 1.2, 5.8), tag="Untagged", comps=[
        box_collider((0.3, 0.6, 0.25)), audio(),
        animator("Up", [("Pull", "trigger")], [
            anim_state("Up", [track("Handle", rotations=[(0, (0, 0, 0))])]),
            anim_state("Down", [track("Handle", rotations=[(0, (0, 0, 0)), (0.3, (-70, 0, 0))])]),
            anim_state("Raise", [track("Handle", rotations=[(0, (-70, 0, 0)), (0.3, (0, 0, 0))])]),
        ], [transition("Up", "Down", [("Pull", "trigger")]), transition("Down", "Raise", [("Pull", "trigger")]),
            transition("Raise", "Down", [("Pull", "trigger")])]),
        comp("LeverSystem", targetAnimator="/Shop/Lever", animationTriggerName="Pull", door="/Shop/Gate",
             moveDistance=3, animationTime=2, moveDirection=[0, 1, 0], openCloseDoor="/Shop/Lever",
             openDoor=clip("gate_open"), closeDoor=clip("gate_close"), deliveryTruck="/Yard/Truck",
             truckObject="/Yard/Truck/Body", shopSystem="/Systems/Deliveries", autoCloseDelay=9,
             truckDisableDelay=13)],
        children=[visual("Plate", (0, 0, 0.08), (0.3, 0.6, 0.04), (0.25, 0.25, 0.27)),
                  obj("Handle", pos=(0, 0, 0), children=[visual("Bar", (0, 0.2, -0.05), (0.05, 0.4, 0.05),
                                                                (0.7, 0.1, 0.08))])]))
    # The car's threat: armed by the served-visitor counter, released when the player walks in behind the till.
    s.append(obj("HorrorCarZone", pos=(4.5, 1.0, -1.0), active=False, comps=[
        box_collider((5.0, 2.0, 3.5), trigger=True),
        comp("HorrorCarTrigger", ai="/Yard/HorrorCar", horrorCarSound="/Shop/HorrorCarZone/Alarm",
             signalAudioSource="/Shop/HorrorCarZone/Signal",
             lights=[f"/Lights/Ceiling{i}" for i in range(1, 5)])],
        children=[obj("Alarm", comps=[audio("alarm", loop=True)]), obj("Signal", comps=[audio("signal", loop=True)])]))
    return obj("Shop", children=s)


def visitors():
    out = []
    start_x = [-10.0, -7.5, -5.0, -2.5, 0.0, 2.5, 5.0, 7.5]
    for i, (name, doppel, coat, *_rest) in enumerate(VISITORS):
        answers = "Doppelganger Answer" if doppel else "Visitor Answer"
        eye = [(0.5, 0.05, 0.05)] if doppel else []
        children = [visual("Coat", (0, 1.08, 0), (0.54, 0.36, 0.34), coat, "capsule")]
        if eye:
            children += [visual("GlintL", (-0.06, 1.65, 0.135), (0.02, 0.02, 0.01), eye[0], "sphere"),
                         visual("GlintR", (0.06, 1.65, 0.135), (0.02, 0.02, 0.01), eye[0], "sphere")]
        out.append(obj(name, template="Visitor", pos=(start_x[i], 0.0, -14.5), active=False, comps=[comp(
            "Enemy", isDopelganger=doppel, allShopPoints=[f"/Shop/Points/Shelf{k}" for k in range(1, 7)],
            finishPoint="/Shop/Points/TillPoint", exitPoint="/Shop/Points/ExitPoint",
            itemDropPoints=[f"/Shop/Points/Drop{k}" for k in range(1, len(DROP_POINTS) + 1)],
            pasportAi=f"/Shop/Papers/{name}Papers", kassaObject="/Shop/Till",
            dialogButtons=[f"/HUD/Questions/Q{k}" for k in range(1, 5)], bellSound="/Shop/Bell",
            dialogPanel="/HUD/Answer", dialogText="/HUD/Answer/Text", questionsPanel="/HUD/Questions",
            answer1=f"{answers} 1", answer2=f"{answers} 2", answer3=f"{answers} 3", answer4=f"{answers} 4",
            doppelgangerWarningPanel="/HUD/DoppelgangerWarning", level1Quest="/Systems/Quest")],
            children=children))
    # The queue can switch its first visitor on again after it has walked out (every later completion of tasks 1 to
    # 3 does), and the till pays the first visitor switched on in scene order: the first visitor of the queue comes
    # last in the scene, so that the one standing at the till is paid.
    return obj("Visitors", children=out[1:] + out[:1])


def yard():
    truck_start = (3.5, 0, 13.5)
    truck_stop = (3.5, 0, 9.0)
    wheels = [visual(f"Wheel{i}", (sx * 1.0, 0.4, z), (0.8, 0.15, 0.8), C_DARK, "cylinder", rot=(0, 0, 90))
              for i, (sx, z) in enumerate(((-1, 1.3), (1, 1.3), (-1, -1.2), (1, -1.2)), start=1)]
    truck_body = obj("Body", pos=truck_start, comps=[box_collider((2.1, 2.5, 4.4), (0, 1.35, 0))], children=[
        visual("Cab", (0, 1.25, 1.55), (2.0, 1.7, 1.1), (0.2, 0.32, 0.45)),
        visual("Windscreen", (0, 1.6, 2.11), (1.7, 0.6, 0.02), (0.3, 0.4, 0.45, 0.6)),
        visual("Cargo", (0, 1.45, -0.7), (2.1, 2.1, 3.0), (0.75, 0.74, 0.7)),
        visual("Door", (0, 1.45, -2.21), (1.9, 1.9, 0.02), (0.6, 0.6, 0.58)),
        obj("Spawn1", pos=(-0.4, 1.3, -2.45)), obj("Spawn2", pos=(0.4, 1.3, -2.45)),
    ] + wheels)
    truck = obj("Truck", active=False, comps=[
        animator("Parked", [("Go", "trigger")], [
            anim_state("Parked", [track("Body", positions=[(0, truck_start)])]),
            anim_state("Arrive", [track("Body", positions=[(0, truck_start), (2.0, truck_stop)])]),
        ], [transition("Parked", "Arrive", [("Go", "trigger")])]),
        audio("truck_drive"),
        comp("DeliveryTruck", truckAnimator="/Yard/Truck", hornSound="/Yard/Truck/Body/Horn",
             woodPrefab="Plank", trapPrefab="Trap", bombPrefab="Bomb", deliverySound="/Yard/Truck",
             spawnPoints=["/Yard/Truck/Body/Spawn1", "/Yard/Truck/Body/Spawn2"], ejectForce=4.0,
             ejectDirection=[0, 0.35, -1], hornDuration=3, unloadDelay=2, itemSpawnInterval=0.5, leaveDelay=3,
             level1Quest="/Systems/Quest", shopSystem="/Systems/Deliveries")],
        children=[truck_body])
    truck_body["children"].append(obj("Horn", comps=[audio("horn")]))
    car_remains = [obj(f"R{i}", pos=p) for i, p in enumerate(((0.9, 0.3, 0), (-0.9, 0.3, 0), (0, 0.3, 1.2),
                                                             (0, 0.3, -1.2)), start=1)]
    car = obj("HorrorCar", pos=(-5.0, 0.0, 12.5), rot=(0, 180, 0), tag="Ai", layer=AI_LAYER, active=False, comps=[
        body(kinematic=True, gravity=False),
        box_collider((1.0, 0.8, 1.6), (0, 0.45, 0)),
        comp("NavMeshAgent", speed=2.6, acceleration=6, angularSpeed=240, stoppingDistance=0, radius=0.5),
        comp("AiCar", player="/Player", blackScreen="/HUD/BlackScreen", deathPanel="/HUD/CarDeath",
             kickSound="/Yard/HorrorCar/KickSound", buyerSystems="/Systems/Queue", chaseDistance=2,
             raycastDistance=3, raycastHeight=0.5, doorLayer=[DOOR_LAYER], horrorCarTrigger="/Shop/HorrorCarZone",
             meets=["Meat1", "Meat2", "Meat3"], bloodDecalPrefab="BloodDecal",
             spawnPoints=[f"/Yard/HorrorCar/Remains/R{i}" for i in range(1, 5)], bloodDecalCount=4)],
        children=[visual("Chassis", (0, 0.35, 0), (1.0, 0.4, 1.6), (0.06, 0.06, 0.07)),
                  visual("Cabin", (0, 0.7, -0.15), (0.85, 0.35, 0.9), (0.04, 0.04, 0.05)),
                  visual("LampL", (-0.32, 0.4, 0.81), (0.16, 0.08, 0.02), (0.9, 0.08, 0.05)),
                  visual("LampR", (0.32, 0.4, 0.81), (0.16, 0.08, 0.02), (0.9, 0.08, 0.05)),
                  obj("KickSound", active=False, comps=[audio("kick", loop=True, play_on_awake=True)]),
                  obj("Remains", children=car_remains)])
    return obj("Yard", children=[truck, obj("TruckStart", pos=truck_start), car,
                                 solid("Dumpster", (-3.0, 0.6, 14.8), (2.0, 1.2, 1.2), (0.15, 0.25, 0.18))])


def street():
    bus = obj("Bus", pos=(5.0, 0, -12.0), rot=(0, 90, 0), tag="Bus", comps=[
        box_collider((2.6, 2.9, 9.0), (0, 1.55, 0)),
        comp("BusScript", goHomePanel="/HUD/GoHome", resultPanel="/HUD/ResultPanel", gameStatistics="/Systems/Statistics")],
        children=[visual("Hull", (0, 1.55, 0), (2.6, 2.6, 9.0), (0.85, 0.65, 0.12)),
                  visual("Windows", (0, 2.0, 0), (2.62, 0.8, 8.0), (0.2, 0.25, 0.3, 0.8)),
                  visual("Sign", (0, 2.7, 4.51), (1.8, 0.3, 0.02), (1.0, 0.95, 0.6))]
        + [visual(f"Wheel{i}", (sx * 1.2, 0.45, z), (0.9, 0.2, 0.9), C_DARK, "cylinder", rot=(0, 0, 90))
           for i, (sx, z) in enumerate(((-1, 3), (1, 3), (-1, -3), (1, -3)), start=1)])
    sign = obj("ShopSign", pos=(-3.0, 2.75, -6.15), children=[
        visual("Board", (0, 0, 0), (3.4, 0.45, 0.05), (0.12, 0.1, 0.08)),
        visual("Glow", (0, 0, -0.03), (3.0, 0.3, 0.01), (0.75, 0.2, 0.15))])
    return obj("Street", children=[bus, sign])


def cameras():
    return obj("Cameras", children=[
        obj("Shop", pos=(-7.4, 2.7, -5.4), rot=(28, 45, 0), active=False,
            comps=[comp("Camera", fieldOfView=75, nearClipPlane=0.05, farClipPlane=60, depth=1)]),
        obj("Yard", pos=(9.8, 3.4, 7.0), rot=(25, -115, 0), active=False,
            comps=[comp("Camera", fieldOfView=75, nearClipPlane=0.05, farClipPlane=60, depth=1)]),
    ])


# ---------------------------------------------------------------------------------------------------- the HUD

TASKS = ["Купить колу за монету", "Выбросить в мусор 4 куска мяса", "Отмыть 4 пятна крови",
         "Обслужить покупателя", "Принять доставку", "Убить двойника"]
QUESTIONS = ["Откуда вы?", "Что будете брать?", "Часто здесь бываете?", "Вас ждут дома?"]
DIM = (0.04, 0.04, 0.05, 0.82)


def hud():
    h = []
    h.append(ui("Crosshair", size=(6, 6), comps=[image((1, 1, 1, 0.7))]))
    h.append(panel("Status", (0, 1), (16, -16), (250, 70), DIM, pivot=(0, 1), children=[
        label("MoneyLabel", "Деньги:", (0, 1), (12, -6), (110, 30), pivot=(0, 1)),
        label("MoneyValue", "0", (0, 1), (120, -6), (120, 30), pivot=(0, 1), color=(0.6, 0.9, 0.55)),
        label("CoinLabel", "Монеты:", (0, 1), (12, -36), (110, 30), pivot=(0, 1)),
        label("CoinValue", "0", (0, 1), (120, -36), (120, 30), pivot=(0, 1), color=(0.95, 0.8, 0.35)),
    ]))
    rows = [panel("Title", (0, 1), (0, 0), (360, 34), (0, 0, 0, 0), pivot=(0, 1), children=[
        label("Text", "Задания смены", FULL, size=(-20, 0), font=20, color=(0.85, 0.8, 0.6))])]
    for i, task in enumerate(TASKS, start=1):
        rows.append(ui(f"Task{i}", (0, 1), (0, -34 - (i - 1) * 30), (360, 28), pivot=(0, 1), children=[
            panel("Marker", FULL, size=(-8, -2), color=(0.2, 0.55, 0.25, 0.55), active=False),
            label("Text", f"{i}. {task}", FULL, size=(-20, 0), font=18)]))
    h.append(panel("Tasks", (0, 1), (16, -96), (360, 34 + 6 * 30 + 8), DIM, pivot=(0, 1), children=rows))
    h.append(button("ShopButton", "Заказ", (1, 1), (-16, -16), (150, 44), pivot=(1, 1),
                    bindings=[bind("/Systems/Deliveries", "OpenCloseShop", "ShopAndDeliverySystems")]))
    h.append(button("PauseButton", "Пауза", (1, 1), (-176, -16), (120, 44), pivot=(1, 1),
                    bindings=[bind("/Systems/Pause", "PauseGameControl", "PauseGame")]))
    h.append(button("RewardMoneyButton", "+300 за рекламу", (1, 1), (-16, -66), (280, 40), pivot=(1, 1), font=18,
                    bindings=[bind("/Systems/Money", "RewardMoney", "MoneyGame")]))
    h.append(panel("Questions", (0.5, 0), (0, 120), (930, 56), (0, 0, 0, 0), active=False, children=[
        button(f"Q{k}", q, (0, 0.5), (8 + (k - 1) * 230, 0), (222, 50), pivot=(0, 0.5), font=18)
        for k, q in enumerate(QUESTIONS, start=1)]))
    h.append(panel("Answer", (0.5, 0), (0, 190), (760, 64), DIM, active=False, children=[
        label("Text", "", FULL, size=(-24, 0), align="middleCenter")]))
    papers = []
    for name, doppel, _coat, full, born, address, photo in VISITORS:
        papers.append(panel(name, (1, 0.5), (-20, 0), (380, 210), (0.86, 0.82, 0.7, 0.96), pivot=(1, 0.5),
                            active=False, children=[
            label("Title", "ПАСПОРТ", (0.5, 1), (0, -10), (340, 30), pivot=(0.5, 1), font=20, color=(0.45, 0.1, 0.1),
                  align="middleCenter"),
            label("Name", full, (0, 1), (16, -48), (350, 28), pivot=(0, 1), color=(0.1, 0.1, 0.1)),
            label("Born", "Дата рождения: " + born, (0, 1), (16, -80), (350, 28), pivot=(0, 1), font=18,
                  color=(0.1, 0.1, 0.1)),
            label("Address", "Адрес: " + address, (0, 1), (16, -110), (350, 28), pivot=(0, 1), font=18,
                  color=(0.1, 0.1, 0.1)),
            label("Photo", photo, (0, 1), (16, -140), (350, 28), pivot=(0, 1), font=18, color=(0.1, 0.1, 0.1)),
        ]))
    h.append(ui("Papers", FULL, size=(0, 0), children=papers))
    h.append(panel("ColaPrompt", (0.5, 0.5), (0, -70), (380, 44), DIM, active=False, children=[
        label("Text", "Кола — 1 монета. Купить: E", FULL, size=(-16, 0), align="middleCenter")]))
    h.append(panel("DoppelgangerWarning", (0.5, 1), (0, -150), (640, 60), (0.3, 0.02, 0.02, 0.85), pivot=(0.5, 1),
                   active=False, children=[label("Text", "Это был не человек. Двойник уходит...", FULL, size=(-16, 0),
                                                 color=(1, 0.75, 0.7), align="middleCenter")]))
    h.append(panel("GoHome", (0.5, 1), (0, -16), (560, 56), (0.1, 0.2, 0.1, 0.85), pivot=(0.5, 1), active=False,
                   children=[label("Text", "Смена окончена. Автобус ждёт на улице.", FULL, size=(-16, 0),
                                   align="middleCenter", color=(0.8, 1, 0.75))]))
    h.append(panel("DeliveryArrived", (0.5, 1), (0, -80), (600, 50), DIM, pivot=(0.5, 1), active=False, children=[
        label("Text", "Грузовик у ворот. Потяни рычаг на складе.", FULL, size=(-16, 0), align="middleCenter")]))
    h.append(panel("Ammo", (1, 0), (-20, 20), (210, 56), DIM, pivot=(1, 0), active=False, children=[
        ui(f"Bullet{i}", (0, 0.5), (12 + (i - 1) * 32, 0), (18, 38), pivot=(0, 0.5),
           comps=[image((0.95, 0.75, 0.3, 1))]) for i in range(1, 7)]))
    h.append(ui("Mobile", FULL, size=(0, 0), children=[
        button("Interact", "E", (1, 0), (-40, 170), (130, 130), pivot=(1, 0), active=False, font=32),
        button("Drop", "Q", (1, 0), (-190, 170), (110, 110), pivot=(1, 0), active=False, font=28),
        button("Shoot", "Огонь", (1, 0), (-40, 320), (130, 100), pivot=(1, 0), active=False,
               color=(0.45, 0.1, 0.08, 0.9)),
        button("Reload", "R", (1, 0), (-190, 320), (110, 100), pivot=(1, 0), active=False),
    ]))
    order_rows = []
    for k, (kind, name, price) in enumerate((("Wood", "Доски", 50), ("Trap", "Капканы", 100),
                                             ("Bomb", "Бомбы", 150))):
        order_rows.append(ui(kind, (0.5, 1), (0, -70 - k * 56), (480, 48), pivot=(0.5, 1), children=[
            label("Name", name, (0, 0.5), (10, 0), (150, 40), pivot=(0, 0.5)),
            label("Price", f"{price}", (0, 0.5), (160, 0), (80, 40), pivot=(0, 0.5), color=(0.6, 0.9, 0.55)),
            button("Minus", "–", (0, 0.5), (250, 0), (48, 44), pivot=(0, 0.5), font=26),
            label("Count", "0", (0, 0.5), (304, 0), (60, 40), pivot=(0, 0.5), align="middleCenter"),
            button("Plus", "+", (0, 0.5), (370, 0), (48, 44), pivot=(0, 0.5), font=26),
        ]))
    order = (panel("OrderPanel", (0.5, 0.5), (250, 0), (500, 380), (0.06, 0.06, 0.08, 0.95), active=False,
                   children=[label("Title", "Заказ у поставщика", (0.5, 1), (0, -14), (460, 40), pivot=(0.5, 1),
                                   font=24, align="middleCenter", color=(0.85, 0.8, 0.6))]
                   + order_rows
                   + [label("TotalLabel", "Итого:", (0, 0), (20, 86), (120, 40), pivot=(0, 0)),
                      label("Total", "0", (0, 0), (140, 86), (120, 40), pivot=(0, 0), color=(0.6, 0.9, 0.55)),
                      button("Buy", "Купить", (0, 0), (20, 20), (220, 52), pivot=(0, 0), color=(0.15, 0.35, 0.18, 0.95)),
                      button("Close", "Закрыть", (1, 0), (-20, 20), (200, 52), pivot=(1, 0),
                             bindings=[bind("/Systems/Deliveries", "OpenCloseShop", "ShopAndDeliverySystems")])]))
    # (drawn after the pause menu, see below)
    achievements = [("Money", "Достижение: накоплено 500"), ("Coins", "Достижение: 11 монет в кармане"),
                    ("KillDop", "Достижение: первый двойник"), ("Trap", "Достижение: 6 капканов"),
                    ("Clean", "Достижение: 11 пятен отмыто")]
    h.append(ui("Achievements", FULL, size=(0, 0), children=[
        panel(name, (0.5, 1), (0, -220), (520, 56), (0.3, 0.25, 0.08, 0.92), pivot=(0.5, 1), active=False,
              children=[label("Text", txt, FULL, size=(-16, 0), align="middleCenter", color=(1, 0.92, 0.6))])
        for name, txt in achievements]))
    restart = bind("/Systems/Scenes", "Restart", "LoadLevel")
    to_menu = bind("/Systems/Scenes", "ExitGame", "LoadLevel")
    h.append(panel("ResultPanel", (0.5, 0.5), (0, 0), (580, 400), (0.05, 0.07, 0.09, 0.96), active=False, children=[
        label("Title", "Итоги смены", (0.5, 1), (0, -16), (540, 44), pivot=(0.5, 1), font=28, align="middleCenter",
              color=(0.85, 0.8, 0.6))]
        + [ui(row, (0.5, 1), (0, -80 - k * 50), (520, 44), pivot=(0.5, 1), children=[
            label("Caption", caption, (0, 0.5), (0, 0), (380, 40), pivot=(0, 0.5)),
            label("Value", "0", (1, 0.5), (0, 0), (120, 40), pivot=(1, 0.5), align="middleRight",
                  color=(0.6, 0.9, 0.55), active=False)])
           for k, (row, caption) in enumerate((("Served", "Обслужено покупателей"), ("Doppelgangers", "Двойников"),
                                              ("Earned", "Заработано за смену")))]
        + [button("Again", "Ещё смена", (0, 0), (30, 24), (240, 56), pivot=(0, 0), bindings=[restart]),
           button("Menu", "В меню", (1, 0), (-30, 24), (240, 56), pivot=(1, 0), bindings=[to_menu])]))
    h.append(panel("LosePanel", FULL, size=(0, 0), color=(0.2, 0.0, 0.0, 0.9), active=False, children=[
        label("Title", "Ты убил человека.", (0.5, 0.5), (0, 120), (700, 60), font=36, align="middleCenter",
              color=(1, 0.8, 0.75)),
        label("Text", "Полиция уже едет.", (0.5, 0.5), (0, 60), (700, 40), align="middleCenter"),
        button("Continue", "Продолжить за рекламу", (0.5, 0.5), (0, -20), (360, 56),
               bindings=[bind("/Systems/Quest", "RewardReset", "Level1Quest")]),
        button("Restart", "Начать заново", (0.5, 0.5), (0, -90), (360, 56), bindings=[restart]),
        button("Menu", "В меню", (0.5, 0.5), (0, -160), (360, 56), bindings=[to_menu]),
    ]))
    h.append(panel("BlackScreen", FULL, size=(0, 0), color=(0, 0, 0, 1), active=False))
    h.append(panel("CarDeath", FULL, size=(0, 0), color=(0.05, 0, 0, 0.92), active=False, children=[
        label("Title", "Машина догнала тебя.", (0.5, 0.5), (0, 100), (700, 60), font=36, align="middleCenter",
              color=(1, 0.6, 0.55)),
        button("Restart", "Начать заново", (0.5, 0.5), (0, 0), (360, 56), bindings=[restart]),
        button("Menu", "В меню", (0.5, 0.5), (0, -70), (360, 56), bindings=[to_menu]),
    ]))
    # Left of centre, not over the whole screen: while paused the cursor is free on a desktop, and the HUD's buttons
    # (the order panel's, a visitor's questions) stay in reach.
    h.append(panel("PauseMenu", (0.5, 0.5), (-330, 80), (420, 440), (0.02, 0.02, 0.03, 0.92), active=False, children=[
        label("Title", "Пауза", (0.5, 0.5), (0, 190), (500, 60), font=36, align="middleCenter"),
        button("Resume", "Продолжить", (0.5, 0.5), (0, 110), (360, 52),
               bindings=[bind("/Systems/Pause", "PauseGameControl", "PauseGame")]),
        button("Restart", "Начать заново", (0.5, 0.5), (0, 50), (360, 52), bindings=[restart]),
        button("Wipe", "Заново, стерев сохранение", (0.5, 0.5), (0, -10), (360, 52), font=18,
               bindings=[bind("/Systems/Scenes", "RestartDelet", "LoadLevel")]),
        button("Menu", "В меню", (0.5, 0.5), (0, -70), (360, 52), bindings=[to_menu]),
        ui("Sound", (0.5, 0.5), (-60, -140), (56, 56), comps=[
            image((1, 1, 1, 1), "Textures/sound_on.png"),
            comp("Button", onClick=[bind("/Systems/Settings", "ToggleSound", "AudioControl")])]),
        button("Language", "Язык", (0.5, 0.5), (50, -140), (140, 56),
               bindings=[bind("/Systems/Settings", "SwitchLanguage", "LanguageSetiing")]),
        label("Hint", "Esc — продолжить. Курсор свободен.", (0.5, 0), (0, 14), (400, 30), font=16,
              align="middleCenter", color=(0.7, 0.7, 0.65)),
    ]))
    h.append(order)
    return obj("HUD", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=h)


RENDER = {"ambient": [0.07, 0.07, 0.08], "background": [0.01, 0.01, 0.02], "fog": "linear",
          "fogColor": [0.015, 0.015, 0.025], "fogStart": 7, "fogEnd": 30}
NAVIGATION = {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.3, "agentSlope": 40}


def game_scene(cat):
    objects = [floors(), walls(), furniture(), lights(), progress_systems()] + player_rig() + [
        shop(), visitors(), yard(), street(), cameras(), hud()]
    scene = {"name": "Game", "settings": {"render": RENDER, "navigation": NAVIGATION},
             "objects": [cat.filter_tree(o) for o in objects]}
    size = write_json(os.path.join(SCENES, "Game.scene.json"), scene)
    cat.report("Game")
    return size



# ================================================================================================ front end

def startup_scene(cat):
    """The build's first scene: starts the ad service (which then moves on to "Menu") and the analytics."""
    objects = [
        obj("Camera", comps=[comp("Camera")]),
        obj("Services", comps=[comp("RevlaneInit", appKey="gloamward-android-7f3c21"), comp("AnalyticsInit")]),
        obj("Canvas", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
            panel("Backdrop", FULL, size=(0, 0), color=(0.01, 0.01, 0.015, 1)),
            label("Title", "GLOAMWARD", (0.5, 0.5), (0, 40), (800, 90), font=64, align="middleCenter",
                  color=(0.75, 0.2, 0.15)),
            label("Status", "Загрузка…", (0.5, 0.5), (0, -40), (600, 40), font=22, align="middleCenter",
                  color=(0.6, 0.6, 0.58)),
        ]),
    ]
    scene = {"name": "Startup", "settings": {"render": {"background": [0.01, 0.01, 0.015]}},
             "objects": [cat.filter_tree(o) for o in objects]}
    write_json(os.path.join(SCENES, "Startup.scene.json"), scene)
    cat.report("Startup")


LANGUAGES = ["English", "Русский", "Français", "Deutsch", "Español", "Türkçe"]


def menu_scene(cat):
    to = lambda scene: bind("/Menu", "LoadLevelNext", "LoadLevel", scene)
    main_menu = panel("MainMenu", FULL, size=(0, 0), color=(0, 0, 0, 0), children=[
        label("Title", "GLOAMWARD", (0.5, 1), (0, -90), (900, 100), font=72, align="middleCenter",
              color=(0.75, 0.2, 0.15), pivot=(0.5, 1)),
        label("Subtitle", "Ночная смена в лавке на окраине", (0.5, 1), (0, -180), (900, 40), font=24,
              align="middleCenter", color=(0.7, 0.68, 0.62), pivot=(0.5, 1)),
        button("Play", "Играть", (0.5, 0.5), (0, 40), (360, 64), font=28, color=(0.35, 0.08, 0.06, 0.95)),
        button("Achievements", "Достижения", (0.5, 0.5), (0, -40), (360, 52),
               bindings=[to("Achievements")]),
        button("Language", "Сменить язык", (0.5, 0.5), (0, -104), (360, 52),
               bindings=[bind("/Menu", "SwitchLanguage", "LanguageSetiing")]),
        ui("Languages", (0.5, 0.5), (0, -168), (6 * 130, 44), children=[
            button(f"Lang{i}", name, (0, 0.5), (i * 130, 0), (124, 40), pivot=(0, 0.5), font=16,
                   bindings=[bind("/Menu", "SetLanguageByIndex", "LanguageSetiing", i)])
            for i, name in enumerate(LANGUAGES)]),
        button("News", "Новости студии", (0.5, 0.5), (0, -232), (360, 52),
               bindings=[bind("/Menu", "OpenChannel", "TGChannel")]),
        ui("Sound", (1, 0), (-24, 24), (64, 64), pivot=(1, 0), comps=[
            image((1, 1, 1, 1), "Textures/sound_on.png"),
            comp("Button", onClick=[bind("/Menu", "ToggleSound", "AudioControl")])]),
        button("VideoPause", "Фон: пауза", (0, 0), (24, 24), (170, 40), pivot=(0, 0), font=16,
               bindings=[bind("/Video", "PauseVideo", "VideoPlayerController")]),
        button("VideoPlay", "Фон: играть", (0, 0), (204, 24), (170, 40), pivot=(0, 0), font=16,
               bindings=[bind("/Video", "PlayVideo", "VideoPlayerController")]),
        button("VideoStop", "Фон: стоп", (0, 0), (384, 24), (170, 40), pivot=(0, 0), font=16,
               bindings=[bind("/Video", "StopVideo", "VideoPlayerController")]),
    ])
    loading = panel("Loading", FULL, size=(0, 0), color=(0.01, 0.01, 0.015, 1), active=False, children=[
        label("Step", "", (0.5, 0.5), (0, 60), (800, 50), font=30, align="middleCenter"),
        label("Percent", "0%", (0.5, 0.5), (0, 0), (300, 50), font=30, align="middleCenter",
              color=(0.75, 0.2, 0.15)),
        button("EnterGame", "Войти в смену", (0.5, 0.5), (0, -90), (360, 64), font=28, active=False,
               color=(0.35, 0.08, 0.06, 0.95)),
    ])
    objects = [
        obj("Camera", comps=[comp("Camera")]),
        obj("Menu", comps=[
            comp("MenuManager", mainMenuPanel="/Canvas/MainMenu", playButton="/Canvas/MainMenu/Play",
                 loadingPanel="/Canvas/Loading", loadingText="/Canvas/Loading/Step",
                 percentageText="/Canvas/Loading/Percent", enterGameButton="/Canvas/Loading/EnterGame",
                 totalLoadingTime=10),
            comp("AudioControl", audioOn="Textures/sound_on.png", audioOff="Textures/sound_off.png",
                 audioButton="/Canvas/MainMenu/Sound", mixer="Audio/Main.mixer.json", mixerParameter="MasterVolume"),
            comp("LanguageSetiing"), comp("TGChannel"), comp("LoadLevel"), comp("ShowADS")]),
        obj("Music", comps=[audio("door_chime", volume=0.4, play_on_awake=True)]),
        # The menu's backdrop is a looping film from the read-only data folder, dimmed by its image's colour.
        obj("Video", comps=[comp("VideoPlayer", targetImage="/Canvas/Backdrop", isLooping=True),
                            comp("VideoPlayerController", videoPlayer="/Video", videoName="menu.mp4")]),
        obj("Canvas", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
            panel("Backdrop", FULL, size=(0, 0), color=(0.4, 0.36, 0.38, 1)), main_menu, loading]),
    ]
    scene = {"name": "Menu", "settings": {"render": {"background": [0.01, 0.01, 0.015]}},
             "objects": [cat.filter_tree(o) for o in objects]}
    write_json(os.path.join(SCENES, "Menu.scene.json"), scene)
    cat.report("Menu")


# The achievements screen tests the player-data store only; of the flags the game writes, "moneys" lives there,
# the other four in the device's own preferences.
ACHIEVEMENTS = [("moneys", "Копилка", "Накопить 500 денег"), ("killdop", "Охотник", "Убить первого двойника"),
                ("coins", "Звон в кармане", "Собрать 11 монет"), ("clean", "Чистюля", "Отмыть 11 пятен за смену"),
                ("trap", "Капканщик", "Поставить 6 капканов за смену")]


def achievements_scene(cat):
    rows = []
    for k, (key, title, what) in enumerate(ACHIEVEMENTS):
        rows.append(panel(f"Entry{k + 1}", (0.5, 1), (0, -150 - k * 86), (760, 76), (0.75, 0.62, 0.3, 1),
                          pivot=(0.5, 1), children=[
            label("Title", title, (0, 1), (90, -6), (600, 36), pivot=(0, 1), font=24, color=(0.95, 0.9, 0.75)),
            label("What", what, (0, 0), (90, 6), (600, 30), pivot=(0, 0), font=18, color=(0.8, 0.76, 0.66)),
            panel("Icon", (0, 0.5), (14, 0), (60, 60), (0.95, 0.85, 0.3, 1), pivot=(0, 0.5), active=False,
                  children=[label("Mark", "есть", FULL, size=(0, 0), font=18, align="middleCenter",
                                  color=(0.2, 0.4, 0.15))]),
        ]))
    objects = [
        obj("Camera", comps=[comp("Camera")]),
        obj("Screen", comps=[
            comp("AchievementsSystems", achievements=[
                {"image": f"/Canvas/Entry{k + 1}", "iconObject": f"/Canvas/Entry{k + 1}/Icon",
                 "achievementNamePrefsKey": key} for k, (key, _t, _w) in enumerate(ACHIEVEMENTS)]),
            comp("LoadLevel")]),
        obj("Canvas", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
            panel("Backdrop", FULL, size=(0, 0), color=(0.015, 0.012, 0.018, 1)),
            label("Title", "Достижения", (0.5, 1), (0, -40), (800, 70), pivot=(0.5, 1), font=44,
                  align="middleCenter", color=(0.85, 0.8, 0.6))] + rows + [
            button("Back", "Назад", (0.5, 0), (0, 40), (300, 56), pivot=(0.5, 0),
                   bindings=[bind("/Screen", "LoadLevelNext", "LoadLevel", "Menu")])]),
    ]
    scene = {"name": "Achievements", "objects": [cat.filter_tree(o) for o in objects]}
    write_json(os.path.join(SCENES, "Achievements.scene.json"), scene)
    cat.report("Achievements")


def main():
    cat = Catalogue()
    names = write_templates(cat)
    size = game_scene(cat)
    startup_scene(cat)
    menu_scene(cat)
    achievements_scene(cat)
    print(f"{len(names)} templates; Game.scene.json {size // 1024} KB")


if __name__ == "__main__":
    main()
