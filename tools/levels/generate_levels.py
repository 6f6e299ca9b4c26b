#!/usr/bin/env python3
"""Writes the track's chunk templates and level templates under assets/track/.

Regenerate after changing this script (the output is committed, so review the diff):

    python3 tools/levels/generate_levels.py

Standard library only and deterministic: the same script always writes the same files. Chunks are laid
out in their own space: the track runs along +z from the origin, five lanes one unit wide centred on x = 0,
the floor's top at y = 0. Walls are authored as a boolean table (one string per row, bottom row first,
'X' = block) and expanded into blocks the way WallsController.Generate() does it in the game. Track
volumes carry the tags the rider's stack reacts to (Cube, Wall, Lava, Platform, Ending, Boost) and zips
the tag Zip; floors and stair tops lie on the Ground layer.

Every level is laid out here as the game lays it (an endless one for a few rounds of its cycle), and the
script stops without writing when a level's scenery, or a chunk's, would reach onto the track.
tools/levels/measure_bots.py tells how the bots fare on what it writes.
"""

import bisect
import json
import math
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
TRACK = "track"
CHUNKS = TRACK + "/chunks"
LEVELS = TRACK + "/levels"

# The generation distance of the game's LevelController: an endless level lays one chunk each time the
# rider has gone this much further, so its chunks measure this much along their paths (curves a hair less:
# a longer chunk would leave the rider behind the live ones, a shorter one lets it gain on the track's end
# by that hair per chunk).
CHUNK_LENGTH = 60.0
CURVE_SHORTFALL = 1e-4
LANES = 5
FLOOR_PIECE = 10.0
STRAIGHT_TAIL = 6.0
ENDING_NAME = "C - Ending"
STEP_DEPTH = 3.0
SOLO_LEVELS = 25

TAG_CUBE = "Cube"
TAG_WALL = "Wall"
TAG_LAVA = "Lava"
TAG_PLATFORM = "Platform"
TAG_ENDING = "Ending"
TAG_BOOST = "Boost"
TAG_ZIP = "Zip"
GROUND_LAYER = "Ground"
IGNORE_RAYCAST_LAYER = 2


# ---------------------------------------------------------------------------------------------------------
# Path geometry: a chunk's path as Bézier points, sampled by arc length to place objects along it.


def vec(x, y, z):
    return [round(x, 5), round(y, 5), round(z, 5)]


def bezier(p0, p1, p2, p3, t):
    u = 1.0 - t
    return [u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3)]


GAUSS_LEGENDRE = [(-0.9061798459386640, 0.2369268850561891), (-0.5384693101056831, 0.4786286704993665),
                  (0.0, 0.5688888888888889), (0.5384693101056831, 0.4786286704993665),
                  (0.9061798459386640, 0.2369268850561891)]


def bezier_length(p0, p1, p2, p3, pieces=16):
    """Arc length of one cubic, by Gauss-Legendre quadrature of its speed (as the game measures it)."""
    total = 0.0
    for piece in range(pieces):
        a, b = piece / pieces, (piece + 1) / pieces
        for node, weight in GAUSS_LEGENDRE:
            t = (a + b) / 2 + (b - a) / 2 * node
            u = 1.0 - t
            speed = [3 * u * u * (q1 - q0) + 6 * u * t * (q2 - q1) + 3 * t * t * (q3 - q2)
                     for q0, q1, q2, q3 in zip(p0, p1, p2, p3)]
            total += (b - a) / 2 * weight * math.hypot(*speed)
    return total


def points_length(points):
    """Arc length of a path's points as they are written out (five decimals)."""
    written = [[vec(*part) for part in point] for point in points]
    return sum(bezier_length(written[i][0], written[i][2], written[i + 1][1], written[i + 1][0])
               for i in range(len(written) - 1))


class Path:
    """Points (position, handle in, handle out) and a dense polyline for placement by distance."""

    def __init__(self, points):
        self.points = points
        self.samples = []  # (distance, position, yaw degrees)
        travelled = 0.0
        previous = None
        for i in range(len(points) - 1):
            p0, _, out0 = points[i]
            p3, in3, _ = points[i + 1]
            for step in range(0 if i == 0 else 1, 201):
                at = bezier(p0, out0, in3, p3, step / 200.0)
                if previous is not None:
                    travelled += math.dist(at, previous)
                self.samples.append([travelled, at])
                previous = at
        for i, sample in enumerate(self.samples):
            a = self.samples[max(i - 1, 0)][1]
            b = self.samples[min(i + 1, len(self.samples) - 1)][1]
            sample.append(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])))
        self.distances = [sample[0] for sample in self.samples]
        self.length = points_length(points)

    def at(self, distance, lateral=0.0, height=0.0):
        """Position and yaw at `distance` along the path, `lateral` units to the right of it, interpolated
        between the two samples around it (they are unevenly spaced: the nearest alone left gaps between
        floor pieces)."""
        distance = min(max(distance, 0.0), self.distances[-1])
        after = min(max(bisect.bisect_left(self.distances, distance), 1), len(self.samples) - 1)
        (d0, p0, yaw0), (d1, p1, yaw1) = self.samples[after - 1], self.samples[after]
        f = (distance - d0) / (d1 - d0) if d1 > d0 else 0.0
        x, z = p0[0] + (p1[0] - p0[0]) * f, p0[2] + (p1[2] - p0[2]) * f
        yaw = yaw0 + ((yaw1 - yaw0 + 180.0) % 360.0 - 180.0) * f
        right_x, right_z = math.cos(math.radians(yaw)), -math.sin(math.radians(yaw))
        return vec(x + right_x * lateral, height, z + right_z * lateral), round(yaw, 4)

    def json_points(self):
        def point(position, handle_in, handle_out):
            kind = "Absent" if handle_in == position and handle_out == position else "BezierIndependant"
            return {"position": vec(*position), "controlType": kind, "handle1": vec(*handle_in),
                    "handle2": vec(*handle_out)}

        return [point(*p) for p in self.points]

    def end(self):
        """The last point and the heading the curve arrives with (from its handle when it has one)."""
        position, handle_in, _ = self.points[-1]
        if handle_in == position:
            return vec(*position), round(self.samples[-1][2], 4)
        yaw = math.degrees(math.atan2(position[0] - handle_in[0], position[2] - handle_in[2]))
        return vec(*position), round(yaw, 4)


def straight_path(length=CHUNK_LENGTH):
    a, b = [0.0, 0.0, 0.0], [0.0, 0.0, length]
    return Path([(a, a, a), (b, b, b)])


def arc_points(start, heading_deg, turn_deg, length):
    """Cubic approximation of a circular arc; positive turns go right (clockwise seen from above)."""
    radius = length / math.radians(abs(turn_deg))
    k = 4.0 / 3.0 * math.tan(math.radians(abs(turn_deg)) / 4.0) * radius
    h0 = math.radians(heading_deg)
    h1 = math.radians(heading_deg + turn_deg)
    side = 1.0 if turn_deg > 0 else -1.0
    # The centre lies to the side the arc turns to.
    cx = start[0] + side * math.cos(h0) * radius
    cz = start[2] - side * math.sin(h0) * radius
    end = [cx - side * math.cos(h1) * radius, 0.0, cz + side * math.sin(h1) * radius]
    d0 = [math.sin(h0), 0.0, math.cos(h0)]
    d1 = [math.sin(h1), 0.0, math.cos(h1)]
    out0 = [start[i] + d0[i] * k for i in range(3)]
    in1 = [end[i] - d1[i] * k for i in range(3)]
    return out0, in1, end, d1, k


def curve_path(turns):
    """Arcs one after another, `turns` a list of (turn degrees, length), then a straight tail; the arcs are
    scaled until the chunk measures CURVE_SHORTFALL under CHUNK_LENGTH (a cubic runs slightly off its arc)."""
    wanted = CHUNK_LENGTH - CURVE_SHORTFALL
    low, high = 0.9, 1.1
    for _ in range(60):
        scale = (low + high) / 2
        if points_length(arcs_points([(turn, length * scale) for turn, length in turns])) < wanted:
            low = scale
        else:
            high = scale
    return Path(arcs_points([(turn, length * low) for turn, length in turns]))


def arcs_points(turns):
    """The arcs, then a short straight tail. The level curve replaces a chunk's last point by the next
    chunk's first one, whose incoming handle sits on the point; a straight last segment and first points
    without incoming handles make the joined curve the same as the chunks' own paths."""
    points = []
    position, heading = [0.0, 0.0, 0.0], 0.0
    handle_in = position
    for turn, length in turns:
        out0, in1, end, direction, _ = arc_points(position, heading, turn, length)
        points.append((position, handle_in, out0))
        position, heading = end, heading + turn
        handle_in = in1
    points.append((position, handle_in, position))
    tail = [position[i] + direction[i] * STRAIGHT_TAIL for i in range(3)]
    points.append((tail, tail, tail))
    return points


# ---------------------------------------------------------------------------------------------------------
# The track's shared materials: the solo palette recolours them, so every chunk draws with the same ones.

TRACK_LOOK = "track/track_look.json"
FLOOR_TOP, FLOOR_SIDE = "Track Floor Top", "Track Floor Side"
CUBE_FACE, CUBE_EDGE = "Track Cube Face", "Track Cube Edge"


def track_look():
    def material(name, colour):
        return {"type": "Material", "name": name, "settings": {"colors": {"_Color": colour}}}
    return {"assets": [material(FLOOR_TOP, "#5FA8D3"), material(FLOOR_SIDE, "#3F86B8"),
                       material(CUBE_FACE, "#FF7AC6"), material(CUBE_EDGE, "#E8479F")],
            "object": obj("Track Look")}


BUILDING_WIDTH = 3
TREE_MAX_SCALE = 1.6

# ---------------------------------------------------------------------------------------------------------
# Scene objects.


def obj(name, position=None, yaw=0.0, scale=None, tag=None, layer=None, components=None, children=None,
        active=None, template=None):
    made = {"name": name}
    if template:
        made["template"] = template
    if tag:
        made["tag"] = tag
    if layer:
        made["layer"] = layer
    if active is not None:
        made["active"] = active
    transform = {}
    if position is not None:
        transform["position"] = position
    if yaw:
        transform["rotation"] = {"euler": [0, yaw, 0]}
    if scale is not None:
        transform["scale"] = scale
    if transform:
        made["transform"] = transform
    if components:
        made["components"] = components
    if children:
        made["children"] = children
    return made


def comp(type_name, **settings):
    made = {"type": type_name}
    if settings:
        made["settings"] = settings
    return made


def box(size, center=(0, 0, 0), trigger=True):
    return comp("BoxCollider", isTrigger=trigger, size=list(size), center=list(center))


ZIP_CONTROLLER = " Zip Controller"
ZIP_SCALE = 0.6


def zip_controller(chunk_name):
    """The zips' "get" animation: a quick swell, then it shrinks away and switches itself off."""
    swell = [ZIP_SCALE * 1.4] * 3
    return {"type": "AnimatorController", "name": chunk_name + ZIP_CONTROLLER, "settings": {"clips": [
        {"trigger": "get", "deactivateAtEnd": True,
         "scaleKeys": [{"time": 0.08, "scale": swell}, {"time": 0.25, "scale": [0, 0, 0]}]}]}}


def mesh(kind="Cube", materials=None):
    settings = {"mesh": kind}
    if materials:
        settings["sharedMaterials"] = materials
    return comp("MeshRenderer", **settings)


class Chunk:
    """One chunk template being assembled: path, floor, elements, decoration and its materials."""

    def __init__(self, name, path):
        self.name = name
        self.path = path
        self.children = []
        self.prefix = name
        self.materials = [
            {"type": "Material", "name": name + " Building A", "settings": {"colors": {"_Color": "#F4D35E"}}},
            {"type": "Material", "name": name + " Building B", "settings": {"colors": {"_Color": "#EE964B"}}},
            {"type": "Material", "name": name + " Building C", "settings": {"colors": {"_Color": "#F95738"}}},
            {"type": "Material", "name": name + " Tree", "settings": {"colors": {"_Color": "#3BB273"}}},
        ] + [{"type": "Material", "name": name + " " + part, "settings": {"colors": {"_Color": colour}}}
             for part, colour in ELEMENT_COLOURS.items()] + [zip_controller(name)]
        self.counter = 0
        self.decorations = []  # (x, z, radius) in the chunk's own space
        self._floor()

    def unique(self, base):
        self.counter += 1
        return "%s %d" % (base, self.counter)

    def place(self, distance, lateral=0.0, height=0.0):
        return self.path.at(distance, lateral, height)

    def _floor(self):
        pieces = max(1, int(round(self.path.length / FLOOR_PIECE)))
        step = self.path.length / pieces
        for i in range(pieces):
            position, yaw = self.place((i + 0.5) * step)
            # The collider stays unscaled (what the stack stands on); a child draws the slab it covers.
            self.children.append(obj(
                self.unique("Floor"), position, yaw, layer=GROUND_LAYER,
                components=[box([LANES, 1, step + 0.05], center=[0, -0.5, 0], trigger=False)],
                children=[obj("Slab", vec(0, -0.5, 0), scale=[LANES, 1, step + 0.05],
                              components=[mesh("Cube", [FLOOR_TOP, FLOOR_SIDE])])]))

    # Track elements -------------------------------------------------------------------------------------

    def cube(self, distance, lane):
        # Stands on the floor with its pivot at its base, like the rider's own cubes: the stack puts cube k
        # at height k, so a collected cube fills k to k + 1.
        position, yaw = self.place(distance, lane)
        components = [box([1, 1, 1], center=[0, 0.5, 0]), comp("RigidBody"),
                      comp("CubeController", rb=".", ignoreRaycastLayer=IGNORE_RAYCAST_LAYER,
                           collectFXContainer="Collect FX")]
        self.children.append(obj(self.unique("Cube"), position, yaw, tag=TAG_CUBE, components=components,
                                 children=[obj("Body", vec(0, 0.5, 0), components=[mesh("Cube", [CUBE_FACE, CUBE_EDGE])]),
                                           obj("Collect FX", vec(0, 0.5, 0), active=False)]))

    def cube_row(self, distance, lanes=(-2, -1, 0, 1, 2)):
        for lane in lanes:
            self.cube(distance, lane)

    def cube_column(self, start, lane, count, spacing=2.0):
        for i in range(count):
            self.cube(start + i * spacing, lane)

    def zip(self, distance, lane, height=1.0):
        position, yaw = self.place(distance, lane, height)
        components = [mesh("Sphere", [self.name + " Zip"]), comp("SphereCollider", isTrigger=True, radius=0.5),
                      comp("Animator", controller=self.name + ZIP_CONTROLLER),
                      comp("InGameZipController", playerTag="Player", animator=".")]
        self.children.append(obj(self.unique("Zip"), position, yaw, scale=[ZIP_SCALE] * 3, tag=TAG_ZIP,
                                 components=components))

    def zip_line(self, start, lane, count, spacing=2.5):
        for i in range(count):
            self.zip(start + i * spacing, lane)

    def zip_arc(self, start, count, peak, lane=0.0, sideways=False, spacing=2.0):
        """Zips over a hump (rewarding a tall stack) or, sideways, across the lanes."""
        for i in range(count):
            f = i / max(count - 1, 1)
            if sideways:
                self.zip(start + i * spacing, -2.0 + 4.0 * f)
            else:
                self.zip(start + i * spacing, lane, 1.0 + peak * math.sin(math.pi * f))

    def wall(self, distance, table, label="Wall"):
        """A wall authored from its boolean table, expanded as WallsController.Generate() does."""
        position, yaw = self.place(distance)
        blocks = []
        for row, cells in enumerate(table):
            middle = (len(cells) - 1) / 2.0
            for column, cell in enumerate(cells):
                if cell == "X":
                    blocks.append(obj("Block %d-%d" % (row, column), vec(column - middle, row + 0.5, 0),
                                      tag=TAG_WALL,
                                      components=[comp("WallController"), mesh("Cube", [self.name + " Wall"]),
                                                  box([1, 1, 0.6])]))
        container = obj("Blocks", children=blocks)
        self.children.append(obj(
            self.unique(label), position, yaw,
            components=[comp("WallsController", wallTemplate={"template": TRACK + "/wall_block.json"},
                             container="Blocks", booleanTable=list(table))],
            children=[container]))

    def lava(self, distance, lanes, depth=3.0):
        """A lava strip over the given lanes (contiguous), one block that costs the bottom cube."""
        low, high = min(lanes), max(lanes)
        position, yaw = self.place(distance, (low + high) / 2.0, 0.05)
        width = high - low + 1
        self.children.append(obj(self.unique("Lava"), position, yaw, tag=TAG_LAVA,
                                 components=[comp("WallController"), box([width, 0.4, depth], center=[0, 0.15, 0])],
                                 children=[obj("Surface", vec(0, 0.0, 0), scale=[width, 0.1, depth],
                                               components=[mesh("Cube", [self.name + " Lava"])])]))

    def boost(self, distance, lane, amount=10):
        position, yaw = self.place(distance, lane, 0.02)
        components = [mesh("Quad", [self.name + " Boost"]), box([1, 0.5, 2], center=[0, 0.25, 0]),
                      comp("Boost_Cube", Speed_Amount=amount)]
        self.children.append(obj(self.unique("Boost"), position, yaw, tag=TAG_BOOST, components=components))

    def raised_floor(self, start, length, level):
        """A floor `level` cubes high: entering it costs `level` cubes, its top is ground at y = level."""
        position, yaw = self.place(start + length / 2.0)
        self.children.append(platform(self.unique("Raised Floor"), position, yaw, level, length, LANES))

    # Decoration ----------------------------------------------------------------------------------------

    def decorate(self, rng):
        for side in (-1, 1):
            distance = 6.0
            while distance < self.path.length - 4.0:
                if rng.random() < 0.55:
                    self.building(distance, side * (LANES / 2.0 + 4.0 + rng.random() * 3.0), rng)
                else:
                    self.tree(distance, side * (LANES / 2.0 + 2.0 + rng.random() * 2.0))
                distance += 8.0 + rng.random() * 6.0

    def footprint(self, position, radius):
        """Keeps where a decoration may reach (centre and radius seen from above) for the corridor check."""
        self.decorations.append((position[0], position[2], radius))

    def building(self, distance, lateral, rng):
        position, yaw = self.place(distance, lateral)
        self.footprint(position, math.hypot(BUILDING_WIDTH, BUILDING_WIDTH) / 2 + math.hypot(0.5, 0.5))
        height = round(3.0 + rng.random() * 9.0, 2)
        position[1] = round(height / 2.0, 3)
        self.children.append(obj(
            self.unique("Building"), position, yaw, scale=[BUILDING_WIDTH, height, BUILDING_WIDTH],
            components=[mesh("Cube", [self.name + " Building A"]),
                        comp("BuildingController", meshRenderers=["."],
                             materials=[self.name + " Building A", self.name + " Building B",
                                        self.name + " Building C"]),
                        comp("RandomTransform", randomPosition=True, randomRotation=True, randomScale=False,
                             positionOffsets=[0.5, 0, 0.5], rotationOffsets=[0, 8, 0])]))

    def tree(self, distance, lateral):
        position, yaw = self.place(distance, lateral, 1.0)
        self.footprint(position, TREE_MAX_SCALE / 2 + math.hypot(0.4, 0.4))
        self.children.append(obj(
            self.unique("Tree"), position, yaw,
            components=[mesh("Sphere", [self.name + " Tree"]),
                        comp("RandomTransform", randomPosition=True, randomRotation=True, randomScale=True,
                             positionOffsets=[0.4, 0, 0.4], rotationOffsets=[0, 180, 0], minScale=0.8,
                             maxScale=TREE_MAX_SCALE),
                        comp("MaterialRandomProperties", materialIndex=0,
                             colorProperties=[{"name": "_Color",
                                               "values": ["#3BB273", "#2E8B57", "#6CC551", "#98C93C"]}])]))

    # Output --------------------------------------------------------------------------------------------

    def template(self):
        end_position, end_yaw = self.path.end()
        # The shared look comes first, so its materials exist when the floor and the cubes name them.
        children = [obj("Look", template=TRACK_LOOK), obj("End", end_position, end_yaw)] + self.children
        root = obj(self.name, components=[
            comp("BezierPath", points=self.path.json_points()),
            comp("BezierPathMath", curve="."),
            comp("PathController", curve=".", curveMath="."),
            comp("ChunkController", end="End"),
        ], children=children)
        return {"assets": self.materials, "object": root}


def platform(name, position, yaw, level, length, width, tag=TAG_PLATFORM):
    """A step or raised floor: the body is the trigger volume, its top child the ground at y = level."""
    return obj(name, position, yaw, tag=tag, components=[comp("PlatformController", Level=level)], children=[
        obj("Body", vec(0, level / 2.0, 0), scale=[width, level, length], tag=tag,
            components=[mesh("Cube", [FLOOR_SIDE, FLOOR_TOP]), box([1, 1, 1])]),
        obj("Top", vec(0, level, 0), layer=GROUND_LAYER,
            components=[box([width, 0.2, length], center=[0, -0.1, 0], trigger=False)]),
    ])


# ---------------------------------------------------------------------------------------------------------
# The chunk library.

# Colours of the track elements, so each reads at a glance (the rider's own cubes are violet).
ELEMENT_COLOURS = {"Zip": "#FFD54F", "Wall": "#90A4AE", "Lava": "#FF3D00", "Boost": "#00E676"}

FULL = "XXXXX"
OPEN = "....."
# The zigzag's walls, the toll floors and the World Cup's first column: with them the World Cup's cycle
# takes more cubes than a rider that steers well gathers, after a start that gives it some minutes.
ZIGZAG_HEIGHT = 10
TOLL_LEVEL = 8
WORLD_CUP_START_CUBES = 25


def table(*rows):
    """Wall rows bottom first, padded to the default six rows."""
    rows = list(rows)
    return rows + [OPEN] * (6 - len(rows))


def chunk_library():
    """Every chunk template by file stem: (name, builder)."""
    library = {}

    def add(stem, path, build):
        chunk = Chunk(stem.replace("_", " ").title(), path)
        build(chunk)
        chunk.decorate(random.Random(stem))
        library[stem] = chunk

    straight = straight_path
    arc = CHUNK_LENGTH - STRAIGHT_TAIL
    left = lambda: curve_path([(-45.0, arc)])
    right = lambda: curve_path([(45.0, arc)])
    s_left = lambda: curve_path([(-30.0, arc / 2), (30.0, arc / 2)])
    s_right = lambda: curve_path([(30.0, arc / 2), (-30.0, arc / 2)])

    add("start", straight(), lambda c: (c.cube_column(20, 0, 3), c.zip_line(36, 0, 6)))
    # The endless level's start: a column of cubes to go in with, for the cycle takes more than it gives.
    add("world_cup_start", straight(), lambda c: c.cube_column(5, 0, WORLD_CUP_START_CUBES))
    add("straight_cubes_row", straight(), lambda c: (c.cube_row(15), c.cube_row(35), c.zip_line(45, 0, 5)))
    add("straight_cubes_columns", straight(),
        lambda c: (c.cube_column(10, -2, 6), c.cube_column(10, 2, 6), c.zip_line(12, 0, 8)))
    add("curve_left", left(), lambda c: (c.cube_column(10, -1, 5), c.zip_line(35, 1, 6)))
    add("curve_right", right(), lambda c: (c.cube_column(10, 1, 5), c.zip_line(35, -1, 6)))
    add("s_bend_left", s_left(), lambda c: (c.zip_arc(10, 9, 0, sideways=True), c.cube_column(35, -2, 4)))
    add("s_bend_right", s_right(), lambda c: (c.zip_arc(10, 9, 0, sideways=True), c.cube_column(35, 2, 4)))
    add("zip_arc", straight(), lambda c: (c.cube_row(8), c.zip_arc(25, 9, 3.0), c.zip_line(48, -2, 4)))
    add("boost_pads", straight(),
        lambda c: (c.cube_column(8, 1, 3), c.boost(25, 0), c.boost(25, -2), c.zip_line(32, 0, 8, 3.0)))
    add("wall_low", straight(), lambda c: (c.cube_column(8, -1, 4), c.wall(35, table(FULL)), c.zip_line(42, 1, 5)))
    add("wall_low_narrow", straight(),
        lambda c: (c.cube_column(8, 2, 3), c.wall(30, table("XXX..")), c.zip_line(36, 2, 6)))
    add("wall_mid", straight(),
        lambda c: (c.cube_row(8), c.cube_row(14), c.wall(40, table(FULL, FULL)), c.zip_line(46, 0, 5)))
    add("wall_mid_gap", straight(),
        lambda c: (c.cube_column(6, 0, 4), c.wall(34, table("XX.XX", "XX.XX")), c.zip_line(40, 0, 6)))
    add("wall_high", straight(),
        lambda c: (c.cube_row(6), c.cube_row(12), c.cube_row(18), c.wall(42, table(FULL, FULL, ".XXX.")),
                   c.zip_arc(47, 5, 2.0)))
    # Two towers in the centre lane: only a rider that steers around them keeps its stack.
    add("wall_towers", straight(),
        lambda c: (c.cube_column(6, -2, 4), c.cube_column(6, 2, 4), c.wall(22, table(*["..X.."] * 6)),
                   c.wall(44, table(*["..X.."] * 6)), c.zip_line(30, -2, 5)))
    add("wall_steps", straight(),
        lambda c: (c.cube_column(6, -2, 5), c.wall(34, table(FULL, "XXX..", "X....")), c.zip_line(42, -2, 6)))
    add("curve_left_wall", left(), lambda c: (c.cube_row(10), c.wall(38, table(FULL)), c.zip_line(45, 0, 5)))
    add("curve_right_wall", right(),
        lambda c: (c.cube_row(10), c.cube_row(18), c.wall(40, table("X.XXX", "X.XXX")), c.zip_line(46, -1, 5)))
    add("lava_side", straight(), lambda c: (c.cube_column(8, 0, 3), c.lava(30, [-2, -1]), c.lava(42, [1, 2]),
                                            c.zip_line(28, 0, 8)))
    add("lava_strip", straight(),
        lambda c: (c.cube_row(10), c.lava(32, [-2, -1, 0, 1, 2]), c.zip_line(38, 1, 6)))
    add("lava_curve", right(), lambda c: (c.cube_column(8, -2, 4), c.lava(34, [-1, 0, 1, 2]),
                                          c.zip_line(30, -2, 6)))
    add("raised_floor_low", straight(),
        lambda c: (c.cube_row(8), c.raised_floor(25, 20, 1), c.zip_line(28, 0, 6, 3.0)))
    add("raised_floor_high", straight(),
        lambda c: (c.cube_row(6), c.cube_row(12), c.raised_floor(25, 22, 2), c.zip_arc(28, 7, 1.5, 0, False, 3.0)))
    # Cubes down the middle: what a rider that never steers lives on.
    add("centre_cubes", straight(), lambda c: (c.cube_column(8, 0, 6), c.zip_arc(24, 9, 0, sideways=True),
                                               c.cube_column(44, 0, 3)))
    # A wall three high with the way through at one edge, cubes leading to it.
    add("gate_left", straight(), lambda c: (c.cube_column(8, -2, 5), c.wall(34, table(*[".XXXX"] * 3)),
                                            c.zip_line(40, -2, 6)))
    add("gate_right", straight(), lambda c: (c.cube_column(8, 2, 5), c.wall(34, table(*["XXXX."] * 3)),
                                             c.zip_line(40, 2, 6)))
    # Lava down the middle lanes, cubes and zips on the edges.
    add("lava_centre", straight(), lambda c: (c.cube_column(6, -2, 4), c.cube_column(6, 2, 4),
                                              c.lava(24, [-1, 0, 1], 8.0), c.lava(44, [-1, 0, 1], 8.0),
                                              c.zip_line(22, 2, 6), c.zip_line(42, -2, 6)))
    # Two walls four high whose gaps lie on opposite sides: a swerve one way, then the other.
    add("slalom", straight(), lambda c: (c.cube_column(4, 2, 4), c.wall(20, table(*["XXX.."] * 4)),
                                         c.cube_column(26, -2, 4), c.wall(42, table(*["..XXX"] * 4)),
                                         c.zip_line(46, -1, 5)))
    # A wall five high with one way through, at the edge the cubes lead away from.
    add("narrow_gap", straight(), lambda c: (c.cube_column(6, -2, 4), c.cube_column(16, 0, 3),
                                             c.wall(40, table(*["XXXX."] * 5)), c.zip_line(44, 2, 6)))
    # Cubes across the track, then a wall that no lane escapes.
    add("toll_wall", straight(), lambda c: (c.cube_row(8), c.cube_row(14), c.cube_row(20),
                                            c.wall(40, table(FULL, FULL, FULL)), c.zip_arc(46, 6, 2.0)))
    # A toll floor three cubes high after cubes on the edges.
    add("toll_floor", straight(), lambda c: (c.cube_column(4, -2, 4), c.cube_column(4, 2, 4),
                                             c.raised_floor(24, 24, 3), c.zip_line(28, 0, 8, 2.5)))
    # Tall walls every eight units, their gaps alternating between the edges: at speed the swerves come
    # faster than a finger can follow, and a wall missed takes a cube at every height it stands.
    add("zigzag", straight(), lambda c: (c.cube_column(4, -2, 3), c.cube_column(4, 2, 3),
                                         [c.wall(14 + 8 * i, [("XXXX." if i % 2 else ".XXXX")] * ZIGZAG_HEIGHT)
                                          for i in range(5)],
                                         [c.cube(18 + 8 * i, 2 if i % 2 else -2) for i in range(4)]))
    # A floor across the whole track that every stack pays for, after a row of cubes.
    add("toll_floor_high", straight(), lambda c: (c.cube_row(6), c.raised_floor(20, 30, TOLL_LEVEL),
                                                  c.zip_arc(24, 9, 1.5, 0, False, 3.0)))
    # Cube lines on the edges only, then a full wall two high: the middle pays without being paid.
    add("side_lines", s_left(), lambda c: (c.cube_column(6, -2, 5), c.cube_column(6, 2, 5),
                                           c.wall(40, table(FULL, FULL)), c.zip_line(44, 0, 5)))
    return library


def stair_steps_for(stack):
    """Steps enough that no stack of `stack` cubes or fewer reaches the top: step k takes k cubes and
    needs more than k, so climbing all K takes more than K (K + 1) / 2 cubes."""
    steps = 1
    while steps * (steps + 1) // 2 < stack:
        steps += 1
    return steps


def ending_chunk(steps):
    """The finish line, the stairs (step k is `Level` k) and the second finish volume at their top, out of
    reach: the multiplier counts the steps climbed, and the top would only give x1."""
    length = 10.0 + steps * STEP_DEPTH + 25.0
    # A chunk's last point is left to the next chunk, and the ending has none: its path goes on past its end
    # so that the level curve still runs over the stairs and the top floor.
    a, b, beyond = [0.0, 0.0, 0.0], [0.0, 0.0, length], [0.0, 0.0, length + 20.0]
    chunk = Chunk(ENDING_NAME, Path([(a, a, a), (b, b, b), (beyond, beyond, beyond)]))
    chunk.children.append(obj("Finish Line", vec(0, 3, 6), tag=TAG_ENDING, components=[box([LANES, 6, 0.5])]))
    for k in range(1, steps + 1):
        chunk.children.append(platform("Step %d" % k, vec(0, 0, 10 + (k - 0.5) * STEP_DEPTH), 0.0, k, STEP_DEPTH,
                                       LANES))
    top = 10 + steps * STEP_DEPTH + 4.0
    chunk.children.append(obj("Top Finish", vec(0, steps + 3, top), tag=TAG_ENDING,
                              components=[box([LANES, steps + 8, 0.5])]))
    chunk.children.append(obj("Top Floor", vec(0, steps, top + 8), layer=GROUND_LAYER,
                              components=[box([LANES, 0.2, 18], center=[0, -0.1, 0], trigger=False)]))
    chunk.decorate(random.Random("ending"))
    return chunk


# ---------------------------------------------------------------------------------------------------------
# Levels.

# Cube chunks, the first ones feeding the middle lane.
CUBES_MIDDLE = ["centre_cubes", "straight_cubes_row", "zip_arc"]
CUBES_EDGES = ["straight_cubes_columns", "curve_left", "curve_right", "s_bend_left", "s_bend_right",
               "boost_pads"]
# Obstacles by what they ask: the first cost the middle lane a cube or two, the second a few cubes or a
# swerve, the third steering or the run.
GENTLE = ["wall_low", "wall_low_narrow", "lava_side", "raised_floor_low", "curve_left_wall", "wall_mid_gap"]
STEER = ["wall_mid", "lava_strip", "lava_curve", "gate_left", "gate_right", "lava_centre", "wall_steps",
         "curve_right_wall", "side_lines"]
DEADLY = ["wall_towers", "slalom", "narrow_gap", "toll_wall", "toll_floor", "wall_high", "raised_floor_high"]


def solo_sequence(index):
    """Chunk stems of solo level `index`, a cube chunk before each obstacle: longer as the index rises,
    with obstacles that ask more of the stack and of the steering."""
    rng = random.Random("solo %d" % index)
    difficulty = index / (SOLO_LEVELS - 1)
    pairs = 2 + index // 4
    deadly_share = max(0.0, difficulty * 1.2 - 0.25)
    steer_share = min(0.2 + difficulty, 1.0 - deadly_share)
    middle_share = max(0.8 - difficulty, 0.15)
    stems = []
    for _ in range(pairs):
        stems.append(rng.choice(CUBES_MIDDLE if rng.random() < middle_share else CUBES_EDGES))
        roll = rng.random()
        pool = DEADLY if roll < deadly_share else STEER if roll < deadly_share + steer_share else GENTLE
        stems.append(rng.choice(pool))
    # From the middle levels on, the last stretch asks for steering whatever the draws gave.
    if index >= 8:
        stems.append(rng.choice(CUBES_EDGES))
        stems.append("wall_towers" if index < 16 else "zigzag")
    return stems


def world_cup_sequence():
    """The endless cycle: cubes on the edges, walls and lava across the middle, swerves that come faster
    as the speed rises; as many left as right turns, so the track never comes back on itself."""
    return ["centre_cubes", "gate_left", "curve_left", "lava_centre", "straight_cubes_columns", "slalom",
            "toll_floor_high", "curve_right", "toll_wall", "s_bend_right", "zigzag", "toll_floor_high",
            "boost_pads", "narrow_gap", "s_bend_left", "side_lines", "toll_floor_high", "straight_cubes_row",
            "toll_floor", "curve_right", "gate_right", "toll_floor_high", "curve_left", "zigzag", "toll_floor_high",
            "s_bend_right", "wall_towers"]


# ---------------------------------------------------------------------------------------------------------
# Scenery, kept clear of the track.

# How far from the centre line the track and its elements reach, and the gap scenery keeps to it.
CORRIDOR_HALF_WIDTH = LANES / 2.0
SCENERY_GAP = 1.0
MOUNTAIN_WIDTH = 30.0
MOUNTAIN_SHIFT = 10.0
WORLD_CUP_LAPS = 3


def chunk_placements(stems, library):
    """Where each chunk of a level lies: (chunk, origin x, origin z, yaw degrees), laid end to end from the
    origin along +z as the game lays them."""
    placements = []
    x, z, yaw = 0.0, 0.0, 0.0
    for stem in stems:
        chunk = library[stem]
        placements.append((chunk, x, z, yaw))
        (end_x, _, end_z), end_yaw = chunk.path.end()
        wx, wz = to_world(end_x, end_z, x, z, yaw)
        x, z, yaw = wx, wz, yaw + end_yaw
    return placements


def to_world(local_x, local_z, x, z, yaw):
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x + local_x * c + local_z * s, z - local_x * s + local_z * c


def corridor(placements):
    """The level's centre line, densely sampled from above."""
    return [to_world(p[0], p[2], x, z, yaw) for chunk, x, z, yaw in placements for _, p, _ in chunk.path.samples]


def clearance(centre, radius, line):
    """How far a footprint stays from the corridor's edge (negative when it reaches onto the track)."""
    nearest = min(math.hypot(centre[0] - px, centre[1] - pz) for px, pz in line)
    return nearest - radius - CORRIDOR_HALF_WIDTH


def mountains(rng, line, count=6):
    """Mountains to either side of the track, each placed again until its reach is clear of it."""
    reach = MOUNTAIN_WIDTH / 2.0 + math.hypot(MOUNTAIN_SHIFT, MOUNTAIN_SHIFT)
    made = []
    while len(made) < count:
        px, pz = line[rng.randrange(len(line) // 8, len(line))]
        centre = (px + rng.choice((-1, 1)) * rng.uniform(40, 120), pz + rng.uniform(-40, 40))
        if clearance(centre, reach, line) < SCENERY_GAP:
            continue
        made.append(obj("Mountain %d" % len(made), vec(centre[0], -2, centre[1]),
                        scale=[MOUNTAIN_WIDTH, rng.uniform(15, 40), MOUNTAIN_WIDTH],
                        components=[mesh("Sphere"),
                                    comp("RandomTransform", randomPosition=True, randomRotation=True,
                                         randomScale=False, positionOffsets=[MOUNTAIN_SHIFT, 0, MOUNTAIN_SHIFT],
                                         rotationOffsets=[0, 180, 0])]))
    return made, reach


def check_scenery(name, placements, scenery, reach):
    """Refuses a level whose decoration (the chunks' and its own) reaches onto the track's corridor."""
    line = corridor(placements)
    for chunk, x, z, yaw in placements:
        for dx, dz, radius in chunk.decorations:
            centre = to_world(dx, dz, x, z, yaw)
            if clearance(centre, radius, line) < 0.0:
                raise SystemExit("%s: decoration of %s at %.1f, %.1f reaches onto the track" %
                                 (name, chunk.name, *centre))
    for mountain in scenery:
        position = mountain["transform"]["position"]
        if clearance((position[0], position[2]), reach, line) < SCENERY_GAP:
            raise SystemExit("%s: %s reaches onto the track" % (name, mountain["name"]))


def chunk_ref(stem):
    return {"template": "%s/%s.json" % (CHUNKS, stem)}


def level_template(name, stems, ending, library):
    """The level's template; its layout (with laps of an endless cycle) is checked for scenery first."""
    first = "start" if ending else "world_cup_start"
    laid = [first] + stems * (1 if ending else WORLD_CUP_LAPS) + (["ending"] if ending else [])
    placements = chunk_placements(laid, library)
    scenery, reach = mountains(random.Random(name), corridor(placements))
    check_scenery(name, placements, scenery, reach)
    chunks = [chunk_ref(s) for s in stems] + ([chunk_ref("ending")] if ending else [])
    return {"object": obj(name, components=[
        comp("BezierPath"),
        comp("BezierPathMath", curve="."),
        comp("LevelController", firstChunkTemplate=chunk_ref(first), chunks=chunks, curve=".", curveMath="."),
    ], children=[obj("Scenery", children=scenery)])}


def track_cubes(chunk):
    return sum(1 for child in chunk.children if child.get("tag") == TAG_CUBE)


def write(relative, document):
    path = ASSETS / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1, sort_keys=False) + "\n", encoding="utf-8")


def main():
    library = chunk_library()
    solo = [solo_sequence(index) for index in range(SOLO_LEVELS)]
    # The largest stack a solo level can bring to the stairs: the one cube of the start and every cube on it.
    biggest = max(1 + sum(track_cubes(library[stem]) for stem in ["start"] + stems) for stems in solo)
    library["ending"] = ending_chunk(stair_steps_for(biggest))
    # Every level is made (and its scenery checked) before anything is written.
    documents = {TRACK_LOOK: track_look(),
                 TRACK + "/wall_block.json": {"object": obj("Block", tag=TAG_WALL, components=[
                     comp("WallController"), mesh("Cube"), box([1, 1, 0.6])])}}
    for stem, chunk in library.items():
        documents["%s/%s.json" % (CHUNKS, stem)] = chunk.template()
    for index, stems in enumerate(solo):
        documents["%s/solo_%02d.json" % (LEVELS, index)] = level_template("Solo %02d" % index, stems, True, library)
    documents["%s/world_cup.json" % LEVELS] = level_template("World Cup", world_cup_sequence(), False, library)
    for stale in list((ASSETS / CHUNKS).glob("*.json")) + list((ASSETS / LEVELS).glob("*.json")):
        stale.unlink()
    for relative, document in documents.items():
        write(relative, document)


if __name__ == "__main__":
    main()
