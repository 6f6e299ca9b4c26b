#!/usr/bin/env python3
"""Builds the rider's figures and the stack cube's look.

Every mode's rider (Practice, and a High and a Low figure for Common, Limited and Epic) is a low-poly figure of
the engine's built-in meshes: shoes, legs, a body, arms held out for balance, hands, a head with hair and eyes,
and the mode's own pieces (cap and scarf, visor and cape, crown and wings). The script rewrites the figures
under "Model Holder" and the rider's materials in assets/rider/rider.json, and the stack cube's face and edge
materials in assets/rider/stack_cube.json, leaving everything else in those files as it is.

Run from anywhere: python3 tools/models/make_rider.py
"""
import colorsys
import json
import pathlib

RIDER_FOLDER = pathlib.Path(__file__).resolve().parents[2] / "assets" / "rider"
RIDER = RIDER_FOLDER / "rider.json"
STACK_CUBE = RIDER_FOLDER / "stack_cube.json"
MODES = ["Practice", "Common", "Limited", "Epic"]

# Rider materials by name: colour, and whether it glows (drawn unlit).
MATERIALS = {
    "Rider Eye": ("#1B2233", False),
    "Rider Shoe": ("#2B2D42", False),
    "Rider Hair": ("#4A2C1D", False),
    # Practice wears a plain indigo suit, unlike anything on the track, so the rider reads at a glance.
    "Rider Practice Body": ("#5A3DF5", False),
    "Rider Practice Skin": ("#FFD9B8", False),
    "Rider Practice Pack": ("#F2F4F8", False),
    "Rider Common Body": ("#2F9BEA", False),
    "Rider Common Skin": ("#FFE3C7", False),
    "Rider Common Cap": ("#1565C0", False),
    "Rider Common Scarf": ("#4DE1F0", True),
    "Rider Limited Body": ("#8E5CFF", False),
    "Rider Limited Skin": ("#F3E6FF", False),
    "Rider Limited Glow": ("#FF5CE1", True),
    "Rider Limited Cape": ("#4A1FA8", False),
    "Rider Epic Body": ("#FFB627", False),
    "Rider Epic Skin": ("#FFF1D6", False),
    "Rider Epic Crown": ("#FFD84A", True),
    "Rider Epic Gem": ("#FF3B6B", True),
    "Rider Epic Wing": ("#FFF6C2", True),
    "Rider Common Aura": ("#7FF3E6", True),
    "Rider Limited Aura": ("#D59CFF", True),
    "Rider Epic Aura": ("#FFE27A", True),
}

STACK_CUBE_FACES = {"Practice": "#E040FB", "Common": "#2ED3C6", "Limited": "#7C4DFF", "Epic": "#FFC247"}

HEAD_Y = 1.42


def part(name, mesh, material, position, scale, euler=None):
    transform = {"position": [round(v, 4) for v in position], "scale": [round(v, 4) for v in scale]}
    if euler:
        transform["rotation"] = {"euler": euler}
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "settings": {"mesh": mesh, "sharedMaterials": [material]}}]}


def mirrored(name, mesh, material, position, scale, euler=None):
    """A left and a right copy of a part, the left one at -x."""
    x, y, z = position
    left_euler = [euler[0], -euler[1], -euler[2]] if euler else None
    return [part("Left " + name, mesh, material, (-x, y, z), scale, left_euler),
            part("Right " + name, mesh, material, (x, y, z), scale, euler)]


def figure(mode, hair=True):
    """The figure every mode shares, facing +z with its feet on the origin."""
    body = "Rider %s Body" % mode
    skin = "Rider %s Skin" % mode
    parts = []
    parts += mirrored("Shoe", "Cube", "Rider Shoe", (0.14, 0.06, 0.05), (0.2, 0.12, 0.32))
    parts += mirrored("Leg", "Capsule", body, (0.14, 0.32, 0.0), (0.19, 0.24, 0.19))
    parts.append(part("Body", "Capsule", body, (0.0, 0.84, 0.0), (0.52, 0.31, 0.38)))
    # Arms out and down, as for balance: each turns its hand away from the body.
    parts += mirrored("Arm", "Capsule", body, (0.38, 0.86, 0.0), (0.14, 0.23, 0.14), [0, 0, 38])
    parts += mirrored("Hand", "Sphere", skin, (0.52, 0.69, 0.0), (0.15, 0.15, 0.15))
    parts.append(part("Head", "Sphere", skin, (0.0, HEAD_Y, 0.0), (0.5, 0.5, 0.5)))
    parts += mirrored("Eye", "Sphere", "Rider Eye", (0.1, HEAD_Y + 0.04, 0.22), (0.08, 0.1, 0.06))
    if hair:
        parts.append(part("Hair", "Sphere", "Rider Hair", (0.0, HEAD_Y + 0.07, -0.05), (0.53, 0.42, 0.5)))
    return parts


def practice():
    return figure("Practice") + [
        part("Pack", "Cube", "Rider Practice Pack", (0.0, 0.9, -0.22), (0.34, 0.36, 0.14))]


def common(high):
    parts = figure("Common", hair=False) + [
        part("Cap", "Cylinder", "Rider Common Cap", (0.0, HEAD_Y + 0.17, 0.0), (0.52, 0.09, 0.52)),
        part("Cap Brim", "Cylinder", "Rider Common Cap", (0.0, HEAD_Y + 0.12, 0.17), (0.44, 0.02, 0.4)),
        part("Scarf", "Cylinder", "Rider Common Scarf", (0.0, 1.17, 0.0), (0.44, 0.06, 0.44)),
    ]
    if high:
        parts.append(part("Scarf Tail", "Cube", "Rider Common Scarf", (0.14, 1.02, -0.22), (0.12, 0.3, 0.05),
                          [20, 0, 0]))
    return parts


def limited(high):
    parts = figure("Limited") + [
        part("Belt", "Cylinder", "Rider Limited Glow", (0.0, 0.7, 0.0), (0.5, 0.05, 0.4)),
        part("Visor", "Cube", "Rider Limited Glow", (0.0, HEAD_Y + 0.06, 0.2), (0.4, 0.1, 0.12)),
        part("Cape", "Cube", "Rider Limited Cape", (0.0, 0.8, -0.24), (0.5, 0.72, 0.05), [-12, 0, 0]),
    ]
    if high:
        parts += mirrored("Shoulder", "Sphere", "Rider Limited Glow", (0.3, 1.06, 0.0), (0.18, 0.18, 0.18))
        parts += [part("Antenna", "Cylinder", "Rider Limited Glow", (0.0, HEAD_Y + 0.36, 0.0), (0.05, 0.1, 0.05)),
                  part("Antenna Tip", "Sphere", "Rider Limited Glow", (0.0, HEAD_Y + 0.5, 0.0), (0.13, 0.13, 0.13))]
    return parts


def epic(high):
    crown_y = HEAD_Y + 0.25
    parts = figure("Epic") + [
        part("Crown Band", "Cylinder", "Rider Epic Crown", (0.0, crown_y, 0.0), (0.42, 0.06, 0.42)),
        part("Crown Gem", "Sphere", "Rider Epic Gem", (0.0, crown_y + 0.01, 0.21), (0.1, 0.1, 0.06)),
        part("Sash", "Cylinder", "Rider Epic Crown", (0.0, 0.76, 0.0), (0.5, 0.05, 0.4)),
    ]
    for i, (x, z) in enumerate([(0.0, 0.18), (0.17, 0.055), (0.105, -0.145), (-0.105, -0.145), (-0.17, 0.055)]):
        parts.append(part("Crown Point %d" % i, "Cube", "Rider Epic Crown", (x, crown_y + 0.1, z),
                          (0.08, 0.14, 0.08), [0, 45, 0]))
    parts += mirrored("Wing", "Sphere", "Rider Epic Wing", (0.36, 1.0, -0.3), (0.32, 0.7, 0.05), [0, -25, -40])
    if high:
        parts += mirrored("Lower Wing", "Sphere", "Rider Epic Wing", (0.3, 0.68, -0.28), (0.22, 0.46, 0.05),
                          [0, -25, -70])
        parts.append(part("Halo", "Cylinder", "Rider Epic Crown", (0.0, HEAD_Y + 0.52, 0.0), (0.46, 0.015, 0.46)))
    return parts


FIGURES = [("Practice Model", practice()), ("Common High Model", common(True)), ("Common Low Model", common(False)),
           ("Limited High Model", limited(True)), ("Limited Low Model", limited(False)),
           ("Epic High Model", epic(True)), ("Epic Low Model", epic(False))]


def material(name, colour, glows):
    settings = {"colors": {"_Color": colour}}
    if glows:
        settings["shader"] = "Unlit/Color"
    return {"type": "Material", "name": name, "settings": settings}


def darken_and_intensify(colour, amount):
    """The edge colour of a cube face: more saturated, a little darker (as the solo palette makes its edges)."""
    r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    r, g, b = colorsys.hsv_to_rgb(h, min(s + amount, 1.0), max(v - amount * 0.5, 0.0))
    return "#%02X%02X%02X" % tuple(round(c * 255) for c in (r, g, b))


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found is not None:
            return found
    return None


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def write_rider():
    rider = json.loads(RIDER.read_text())
    ours = {name: material(name, colour, glows) for name, (colour, glows) in MATERIALS.items()}
    kept = [asset for asset in rider["assets"] if asset["type"] != "Material" or asset["name"] in ours]
    rider["assets"] = [ours.pop(asset["name"], asset) for asset in kept] + list(ours.values())
    holder = find(rider["object"], "Model Holder")
    holder["children"] = [{"name": name, "active": name == "Practice Model",
                           "components": [{"type": "Animator", "settings": {"controller": "Rider"}}],
                           "children": parts} for name, parts in FIGURES]
    write_json(RIDER, rider)


def write_stack_cube():
    cube = json.loads(STACK_CUBE.read_text())
    cube["assets"] = []
    for mode, face in STACK_CUBE_FACES.items():
        cube["assets"].append(material("Stack Cube " + mode, face, False))
        cube["assets"].append(material("Stack Cube %s Edge" % mode, darken_and_intensify(face, 0.1), False))
    # The faces and the edges each follow the mode: material 0 and material 1 of the body.
    appliers = [{"type": "ModeMaterialApplier",
                 "settings": {**{"%sMaterial" % mode.lower(): "Stack Cube " + mode + suffix for mode in MODES},
                              "meshRenderer": "Body", "materialIndex": index}}
                for index, suffix in enumerate(["", " Edge"])]
    components = cube["object"]["components"]
    at = next(i for i, c in enumerate(components) if c["type"] == "ModeMaterialApplier")
    others = [c for c in components if c["type"] != "ModeMaterialApplier"]
    cube["object"]["components"] = others[:at] + appliers + others[at:]
    body = find(cube["object"], "Body")
    body["components"][0]["settings"]["sharedMaterials"] = ["Stack Cube Practice", "Stack Cube Practice Edge"]
    write_json(STACK_CUBE, cube)


def main():
    write_rider()
    write_stack_cube()


if __name__ == "__main__":
    main()
