#!/usr/bin/env python3
"""Writes the rider's rig and every skin's content files, deterministically.

Outputs (paths under assets/):
  meshes/Rider/<Name>.json        the body mesh and the skinned outfits (pieces weighted to the rig)
  clips/Rider/<State>.json        the animator states' clips
  templates/RiderFigure.json      the figure alone (rig, body, hardpoints, animator) for the podium
  templates/PlayerDefault.json    the figure objects under PitchRoot and the animator's states
                                  (every other object of the file is kept as it is)
  Resources/Skins/Rider/*.json    rider part templates (hardpoint 0 parts are skinned)
  Resources/Skins/Stick/*.json    stick middle ornaments
  Resources/Skins/Wings/*.json    fever wing pieces (one piece of length 1 along +x)
  materials/Skins/*.json          body palettes per rider product, part colours, stick and wing
                                  materials per stick-length step
  sprites/skins/*.png             the palette and stick pattern textures

Rig space: y up, z the way the rider faces, x to its right; the hands grip the stick at the origin.
Every bone's bind rotation is identity, so a bone's bind pose is its head position alone.
Usage: tools/riggen/riggen.py [assets folder] [--no-looks]  (--no-looks: leave tools/riggen/looks.json)
"""

import json
import math
import os
import struct
import sys
import zlib

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ASSETS = ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
WRITE_LOOKS = "--no-looks" not in sys.argv

# ---------------------------------------------------------------- rig

# name, parent, head, tail (rig space)
BONES = [
    ("Hips", None, (0, -1.50, 0), (0, -1.28, 0)),
    ("Spine", "Hips", (0, -1.28, 0), (0, -1.00, 0)),
    ("Chest", "Spine", (0, -1.00, 0), (0, -0.80, 0)),
    ("Neck", "Chest", (0, -0.80, 0), (0, -0.72, 0)),
    ("Head", "Neck", (0, -0.72, 0), (0, -0.32, 0)),
    ("UpperArmL", "Chest", (-0.24, -0.86, 0), (-0.28, -0.48, 0)),
    ("LowerArmL", "UpperArmL", (-0.28, -0.48, 0), (-0.30, -0.12, 0)),
    ("HandL", "LowerArmL", (-0.30, -0.12, 0), (-0.30, 0.02, 0)),
    ("UpperArmR", "Chest", (0.24, -0.86, 0), (0.28, -0.48, 0)),
    ("LowerArmR", "UpperArmR", (0.28, -0.48, 0), (0.30, -0.12, 0)),
    ("HandR", "LowerArmR", (0.30, -0.12, 0), (0.30, 0.02, 0)),
    ("UpperLegL", "Hips", (-0.13, -1.60, 0), (-0.13, -2.00, 0)),
    ("LowerLegL", "UpperLegL", (-0.13, -2.00, 0), (-0.13, -2.36, 0)),
    ("FootL", "LowerLegL", (-0.13, -2.36, 0), (-0.13, -2.44, 0.16)),
    ("UpperLegR", "Hips", (0.13, -1.60, 0), (0.13, -2.00, 0)),
    ("LowerLegR", "UpperLegR", (0.13, -2.00, 0), (0.13, -2.36, 0)),
    ("FootR", "LowerLegR", (0.13, -2.36, 0), (0.13, -2.44, 0.16)),
]
BONE = {b[0]: b for b in BONES}
HEAD_CENTRE = (0, -0.52, 0)
HEAD_HARDPOINT = ("HeadHardpoint", "Head", HEAD_CENTRE)
BACK_HARDPOINT = ("BackHardpoint", "Chest", (0, -0.98, -0.25))
FEET_DEPTH = 2.46  # the figure's height below the grip


def bone_path(name):
    parts = []
    while name is not None:
        parts.append(name)
        name = BONE[name][1]
    return "/".join(reversed(parts))


def sub(a, b):
    return tuple(round(x - y, 4) for x, y in zip(a, b))


def mirror(p):
    return (-p[0], p[1], p[2])


# ---------------------------------------------------------------- palettes

# Palette roles: cell i of a 4 x 4 palette texture (16 x 16 pixels, 4 per cell).
ROLES = ["skin", "suit", "accent", "pants", "shoes", "gloves", "belt", "eyes",
         "sleeve", "legs", "sole", "trim", "c12", "c13", "c14", "c15"]


def uv(role):
    i = ROLES.index(role)
    return [round((i % 4 + 0.5) / 4, 4), round(1 - (i // 4 + 0.5) / 4, 4)]


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


SKIN_TONE = rgb("FFC79A")
DARK = rgb("1F1F29")

# Body palettes per rider product. sleeve and legs default to suit and pants.
RIDER_LOOKS = {
    "Default_Rider": dict(suit=(1, 0.42, 0.08), accent=(1, 0.85, 0.1), pants=(0.16, 0.2, 0.42),
                          shoes=(0.95, 0.15, 0.25), gloves=(0.12, 0.12, 0.16), belt=(0.12, 0.12, 0.16)),
    "Rider_Scout": dict(suit=rgb("5E8C31"), accent=rgb("F2D16B"), pants=rgb("C9A86A"), legs=SKIN_TONE,
                        shoes=rgb("6B4226"), gloves=rgb("8A5A2B"), belt=rgb("6B4226"), sleeve=SKIN_TONE),
    "Rider_Marlin": dict(suit=rgb("F4F6FA"), accent=rgb("1E3A8A"), pants=rgb("1E3A8A"), shoes=rgb("22252E"),
                         gloves=rgb("F4F6FA"), belt=rgb("D62839"), trim=rgb("1E3A8A")),
    "Rider_Cobalt": dict(suit=rgb("1F4FE0"), accent=rgb("FFFFFF"), pants=rgb("13266B"), shoes=rgb("FFFFFF"),
                         gloves=rgb("13266B"), belt=rgb("FFFFFF")),
    "Rider_Ember": dict(suit=rgb("E5391B"), accent=rgb("FFC23D"), pants=rgb("3A3A44"), shoes=rgb("FFC23D"),
                        gloves=rgb("3A3A44"), belt=rgb("FFC23D"), sleeve=SKIN_TONE),
    "Rider_Moss": dict(suit=rgb("3F6E2E"), accent=rgb("A7D36B"), pants=rgb("6B4A2B"), shoes=rgb("3B2A1A"),
                       gloves=rgb("A7D36B"), belt=rgb("3B2A1A")),
    "Rider_Dune": dict(suit=rgb("E0BE7E"), accent=rgb("B5562C"), pants=rgb("8C5A32"), shoes=rgb("5C3A1E"),
                       gloves=rgb("E0BE7E"), belt=rgb("B5562C")),
    "Rider_Frost": dict(suit=rgb("8FD3FF"), accent=rgb("FFFFFF"), pants=rgb("EAF6FF"), shoes=rgb("2D5F8A"),
                        gloves=rgb("2D5F8A"), belt=rgb("FFFFFF")),
    "Rider_Phantom": dict(suit=rgb("1B1B26"), accent=rgb("8E3CF0"), pants=rgb("1B1B26"), shoes=rgb("2A2A38"),
                          gloves=rgb("8E3CF0"), belt=rgb("8E3CF0")),
    "Rider_Aurora": dict(suit=rgb("F5EEFF"), accent=rgb("3FE0C5"), pants=rgb("B98CFF"), shoes=rgb("3FE0C5"),
                         gloves=rgb("FFFFFF"), belt=rgb("FFD24A")),
    "Rider_Titan": dict(suit=rgb("7C8496"), accent=rgb("FFC83D"), pants=rgb("4A5060"), shoes=rgb("2E323C"),
                        gloves=rgb("FFC83D"), belt=rgb("FFC83D")),
    "Rider_Nova": dict(suit=rgb("F2F4F8"), accent=rgb("FF7A1A"), pants=rgb("F2F4F8"), shoes=rgb("9AA3B5"),
                       gloves=rgb("FF7A1A"), belt=rgb("9AA3B5")),
    "Rider_Comet": dict(suit=rgb("5B2BC9"), accent=rgb("38E1FF"), pants=rgb("26145C"), shoes=rgb("38E1FF"),
                        gloves=rgb("26145C"), belt=rgb("38E1FF")),
}


def full_palette(look):
    colours = {"skin": SKIN_TONE, "eyes": DARK, "sole": (0.95, 0.95, 0.95)}
    colours.update(look)
    colours.setdefault("sleeve", colours["suit"])
    colours.setdefault("legs", colours["pants"])
    colours.setdefault("trim", colours["accent"])
    return [colours.get(role, (1, 1, 1)) for role in ROLES]


# ---------------------------------------------------------------- files

def png_bytes(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, round(r * 255))), max(0, min(255, round(g * 255))),
                           max(0, min(255, round(b * 255))), 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


WRITTEN = []


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)
    WRITTEN.append(relative)


def num(x):
    x = round(float(x), 4)
    return int(x) if x == int(x) else x


def clean(value):
    if isinstance(value, float):
        return num(value)
    if isinstance(value, (list, tuple)):
        return [clean(v) for v in value]
    if isinstance(value, dict):
        return {k: clean(v) for k, v in value.items()}
    return value


def dumps_lines(head, items_key, items):
    """A JSON object whose list `items_key` has one item per line (the rest of head compact)."""
    head = clean(head)
    lines = [json.dumps(clean(item), separators=(", ", ": ")) for item in items]
    body = ",\n    ".join(lines)
    prefix = ", ".join(json.dumps(k) + ": " + json.dumps(v, separators=(", ", ": ")) for k, v in head.items())
    return "{\n  " + (prefix + ",\n  " if prefix else "") + json.dumps(items_key) + ": [\n    " + body + "\n  ]\n}\n"


def material_file(name, colour=(1, 1, 1), texture=None, shader="Palomir/LitOutline", emission=None, outline=30):
    doc = {"shader": shader, "color": [colour[0], colour[1], colour[2], 1]}
    props = []
    if shader == "Palomir/LitOutline":
        props.append({"name": "_Outline", "value": [outline, 0, 0, 0]})
    if emission is not None:
        props.append({"name": "_EmissionColor", "value": [emission[0], emission[1], emission[2], 1]})
    if props:
        doc["properties"] = props
    if texture:
        doc["texture"] = texture
    write("materials/Skins/" + name + ".json", json.dumps(clean(doc), indent=2) + "\n")
    return "materials/Skins/" + name


def palette_texture(name, palette):
    def pixel(x, y):
        return palette[(y // 4) * 4 + x // 4]
    write("sprites/skins/" + name + ".png", png_bytes(16, 16, pixel))
    return "sprites/skins/" + name


# ---------------------------------------------------------------- skinned pieces

def capsule(a, b, r, role, bones, segments=12):
    return {"shape": "Capsule", "from": list(a), "to": list(b), "radius": r, "segments": segments,
            "bones": bones, "uv": uv(role)}


def blob(centre, size, role, bones, rotation=(0, 0, 0), segments=12):
    piece = {"shape": "Sphere", "center": list(centre), "size": list(size), "segments": segments,
             "bones": bones, "uv": uv(role)}
    if any(rotation):
        piece["rotation"] = list(rotation)
    return piece


def box(centre, size, role, bones, rotation=(0, 0, 0)):
    piece = {"shape": "Box", "center": list(centre), "size": list(size), "bones": bones, "uv": uv(role)}
    if any(rotation):
        piece["rotation"] = list(rotation)
    return piece


def both_sides(make):
    """make(side, sx) for side L (x negative) and R (x positive)."""
    return make("L", -1) + make("R", 1)


def body_pieces():
    pieces = [
        capsule((0, -1.36, 0), (0, -1.02, 0), 0.25, "suit", ["Hips", "Spine", "Chest"], 16),
        capsule((-0.17, -0.9, 0), (0.17, -0.9, 0), 0.13, "suit", ["Chest", "UpperArmL", "UpperArmR"]),
        blob((0, -1.1, 0.22), (0.17, 0.17, 0.06), "accent", ["Chest", "Spine"]),
        blob((0, -1.42, 0), (0.53, 0.12, 0.51), "belt", ["Hips"], segments=14),
        blob((0, -1.53, 0), (0.46, 0.3, 0.42), "pants", ["Hips"]),
        capsule((0, -0.88, 0), (0, -0.72, 0), 0.085, "skin", ["Chest", "Neck", "Head"]),
        blob(HEAD_CENTRE, (0.44, 0.46, 0.44), "skin", ["Head"], segments=16),
        blob((-0.08, -0.53, 0.195), (0.06, 0.085, 0.04), "eyes", ["Head"], segments=8),
        blob((0.08, -0.53, 0.195), (0.06, 0.085, 0.04), "eyes", ["Head"], segments=8),
        blob((0, -0.6, 0.205), (0.09, 0.03, 0.03), "eyes", ["Head"], segments=8),
    ]

    def arm(side, sx):
        s = lambda p: sided(side, sx, p)
        return [
            capsule(s((0.24, -0.86, 0)), s((0.28, -0.48, 0)), 0.085, "suit",
                    ["Chest", "UpperArm" + side, "LowerArm" + side]),
            capsule(s((0.28, -0.48, 0)), s((0.30, -0.15, 0)), 0.075, "sleeve",
                    ["UpperArm" + side, "LowerArm" + side, "Hand" + side]),
            blob(s((0.30, -0.04, 0)), (0.2, 0.22, 0.2), "gloves", ["Hand" + side]),
        ]

    def leg(side, sx):
        s = lambda p: sided(side, sx, p)
        return [
            capsule(s((0.13, -1.58, 0)), s((0.13, -2.0, 0)), 0.11, "pants",
                    ["Hips", "UpperLeg" + side, "LowerLeg" + side]),
            capsule(s((0.13, -2.0, 0)), s((0.13, -2.33, 0)), 0.095, "legs",
                    ["UpperLeg" + side, "LowerLeg" + side, "Foot" + side]),
            blob(s((0.13, -2.4, 0.05)), (0.2, 0.15, 0.34), "shoes", ["Foot" + side]),
            blob(s((0.13, -2.455, 0.05)), (0.205, 0.04, 0.345), "sole", ["Foot" + side]),
        ]

    return pieces + both_sides(arm) + both_sides(leg)


def mesh_doc(pieces):
    bones = [{"name": n, "head": list(h), "tail": list(t)} for n, _, h, t in BONES]
    doc = {"$comment": "Written by tools/riggen/riggen.py.", "bones": bones}
    return dumps_lines(doc, "pieces", pieces)


def sided(side, sx, p):
    return (abs(p[0]) * sx, p[1], p[2])


# Skinned outfits for the Body hardpoint: pieces over the body, on a palette of their own.
def outfit_pieces(name):
    arms = lambda r1, r2, role1, role2: both_sides(lambda side, sx: [
        capsule(sided(side, sx, (0.24, -0.86, 0)), sided(side, sx, (0.28, -0.5, 0)), r1, role1,
                ["Chest", "UpperArm" + side, "LowerArm" + side]),
        capsule(sided(side, sx, (0.28, -0.48, 0)), sided(side, sx, (0.3, -0.17, 0)), r2, role2,
                ["UpperArm" + side, "LowerArm" + side, "Hand" + side])])
    legs = lambda r1, r2, role1, role2: both_sides(lambda side, sx: [
        capsule(sided(side, sx, (0.13, -1.6, 0)), sided(side, sx, (0.13, -1.98, 0)), r1, role1,
                ["Hips", "UpperLeg" + side, "LowerLeg" + side]),
        capsule(sided(side, sx, (0.13, -2.02, 0)), sided(side, sx, (0.13, -2.3, 0)), r2, role2,
                ["UpperLeg" + side, "LowerLeg" + side, "Foot" + side])])
    if name == "SuitRacer":
        return [capsule((0, -1.36, 0), (0, -1.02, 0), 0.265, "suit", ["Hips", "Spine", "Chest"], 16),
                box((0, -1.18, 0.2), (0.09, 0.5, 0.14), "accent", ["Spine", "Chest"]),
                blob((0, -0.8, 0), (0.3, 0.08, 0.28), "trim", ["Chest", "Neck"])] + \
            arms(0.095, 0.085, "suit", "accent") + legs(0.12, 0.105, "suit", "accent")
    if name == "JacketFrost":
        return [blob((0, -1.3, 0), (0.62, 0.22, 0.6), "suit", ["Hips", "Spine"]),
                blob((0, -1.12, 0), (0.64, 0.24, 0.62), "suit", ["Spine", "Chest"]),
                blob((0, -0.95, 0), (0.6, 0.22, 0.58), "suit", ["Chest"]),
                blob((0, -0.8, 0), (0.36, 0.12, 0.34), "accent", ["Chest", "Neck"]),
                blob((0, -1.42, 0), (0.58, 0.1, 0.56), "accent", ["Hips"])] + \
            arms(0.11, 0.1, "suit", "suit") + both_sides(lambda side, sx: [
                blob(sided(side, sx, (0.3, -0.16, 0)), (0.2, 0.08, 0.2), "accent", ["Hand" + side])])
    if name == "SuitPhantom":
        return [capsule((0, -1.36, 0), (0, -1.02, 0), 0.262, "suit", ["Hips", "Spine", "Chest"], 16),
                blob((0, -1.4, 0), (0.56, 0.1, 0.54), "accent", ["Hips"]),
                box((0.18, -1.5, 0.16), (0.08, 0.22, 0.04), "accent", ["Hips"], rotation=(0, 0, 20)),
                capsule((-0.2, -0.86, 0.18), (0.22, -1.34, 0.2), 0.03, "accent", ["Spine", "Chest"])] + \
            arms(0.092, 0.082, "suit", "suit") + legs(0.118, 0.102, "suit", "suit")
    if name == "ArmorTitan":
        return [box((0, -1.08, 0.1), (0.46, 0.4, 0.34), "suit", ["Spine", "Chest"]),
                box((0, -1.08, 0.2), (0.1, 0.3, 0.18), "accent", ["Spine", "Chest"]),
                box((0, -1.08, -0.1), (0.44, 0.38, 0.3), "suit", ["Spine", "Chest"]),
                blob((0, -1.42, 0), (0.56, 0.12, 0.54), "accent", ["Hips"])] + \
            both_sides(lambda side, sx: [
                blob(sided(side, sx, (0.27, -0.84, 0)), (0.28, 0.2, 0.28), "suit", ["UpperArm" + side, "Chest"]),
                blob(sided(side, sx, (0.27, -0.78, 0)), (0.2, 0.08, 0.2), "accent", ["UpperArm" + side]),
                capsule(sided(side, sx, (0.29, -0.34, 0)), sided(side, sx, (0.3, -0.18, 0)), 0.095, "suit",
                        ["LowerArm" + side]),
                capsule(sided(side, sx, (0.13, -2.06, 0)), sided(side, sx, (0.13, -2.3, 0)), 0.115, "suit",
                        ["LowerLeg" + side]),
                blob(sided(side, sx, (0.13, -2.02, 0.08)), (0.14, 0.12, 0.08), "accent", ["LowerLeg" + side])])
    if name == "SuitNova":
        return [capsule((0, -1.38, 0), (0, -1.02, 0), 0.29, "suit", ["Hips", "Spine", "Chest"], 16),
                box((0, -1.12, 0.27), (0.2, 0.14, 0.06), "trim", ["Chest", "Spine"]),
                box((-0.05, -1.1, 0.3), (0.04, 0.04, 0.02), "accent", ["Chest"]),
                box((0.05, -1.1, 0.3), (0.04, 0.04, 0.02), "c12", ["Chest"]),
                blob((0, -0.8, 0), (0.38, 0.1, 0.36), "trim", ["Chest", "Neck"])] + \
            arms(0.11, 0.1, "suit", "suit") + legs(0.135, 0.125, "suit", "suit") + both_sides(lambda side, sx: [
                blob(sided(side, sx, (0.28, -0.48, 0)), (0.2, 0.07, 0.2), "accent", ["LowerArm" + side]),
                blob(sided(side, sx, (0.13, -2.38, 0.04)), (0.26, 0.2, 0.38), "trim", ["Foot" + side])])
    if name == "RobeDune":
        return [capsule((0, -1.5, 0), (0, -1.0, 0), 0.28, "suit", ["Hips", "Spine", "Chest"], 16),
                capsule((0, -1.55, 0), (0, -1.95, 0), 0.27, "suit", ["Hips", "UpperLegL", "UpperLegR"], 16),
                blob((0, -2.02, 0), (0.56, 0.1, 0.5), "accent", ["UpperLegL", "UpperLegR", "LowerLegL", "LowerLegR"]),
                blob((0, -1.42, 0), (0.6, 0.12, 0.58), "accent", ["Hips"]),
                capsule((-0.2, -0.86, 0.16), (0.2, -1.38, 0.24), 0.035, "accent", ["Spine", "Chest"])] + \
            arms(0.1, 0.095, "suit", "suit")
    raise KeyError(name)


OUTFIT_LOOKS = {
    "SuitRacer": dict(suit=rgb("1F4FE0"), accent=rgb("FFFFFF"), trim=rgb("13266B")),
    "JacketFrost": dict(suit=rgb("8FD3FF"), accent=rgb("FFFFFF")),
    "SuitPhantom": dict(suit=rgb("15151E"), accent=rgb("8E3CF0")),
    "ArmorTitan": dict(suit=rgb("9AA2B4"), accent=rgb("FFC83D")),
    "SuitNova": dict(suit=rgb("F2F4F8"), accent=rgb("FF7A1A"), trim=rgb("9AA3B5"), c12=rgb("38E1FF")),
    "RobeDune": dict(suit=rgb("E8D3A6"), accent=rgb("B5562C")),
}

# ---------------------------------------------------------------- rigid parts

COLOURS = {
    "Red": rgb("E8283C"), "White": rgb("F4F6FA"), "Black": rgb("1B1B24"), "Gold": rgb("FFC83D"),
    "Khaki": rgb("C9A86A"), "Olive": rgb("5E8C31"), "Navy": rgb("1E3A8A"), "Blue": rgb("1F4FE0"),
    "Sky": rgb("8FD3FF"), "Orange": rgb("FF7A1A"), "Flame": rgb("FF4A1C"), "Yellow": rgb("FFD23F"),
    "Moss": rgb("3F6E2E"), "Lime": rgb("A7D36B"), "Brown": rgb("6B4226"), "Sand": rgb("E0BE7E"),
    "Rust": rgb("B5562C"), "Purple": rgb("8E3CF0"), "Violet": rgb("5B2BC9"), "Teal": rgb("3FE0C5"),
    "Cyan": rgb("38E1FF"), "Steel": rgb("7C8496"), "Silver": rgb("C4CAD6"), "Pink": rgb("FF6FAE"),
    "Glass": rgb("7FE3FF"),
}


def colour_material(name):
    return "materials/Skins/Colour" + name


# A rigid part: (name, shape, colour, position, rotation euler, scale, fields)
def sphere(name, colour, pos, scale=(1, 1, 1), rot=(0, 0, 0), r=0.5):
    return (name, "Sphere", colour, pos, rot, scale, {"radius": r})


def cube(name, colour, pos, size, rot=(0, 0, 0)):
    return (name, "Box", colour, pos, rot, (1, 1, 1), {"size": list(size)})


def tube(name, colour, pos, radius, height, rot=(0, 0, 0), scale=(1, 1, 1)):
    return (name, "Capsule", colour, pos, rot, scale, {"radius": radius, "height": height})


# Head parts sit on HeadHardpoint at the head's centre (head radius about 0.22, face towards +z).
HEAD_PARTS = {
    "HelmetClassic": [sphere("Shell", "Red", (0, 0.07, -0.03), (0.5, 0.44, 0.52)),
                      sphere("Stripe", "White", (0, 0.072, -0.03), (0.14, 0.455, 0.535)),
                      cube("Peak", "Red", (0, 0.03, 0.2), (0.3, 0.03, 0.12), rot=(-10, 0, 0))],
    "CapScout": [sphere("Crown", "Olive", (0, 0.1, -0.02), (0.47, 0.34, 0.49)),
                 cube("Brim", "Olive", (0, 0.06, 0.24), (0.34, 0.025, 0.2), rot=(-8, 0, 0)),
                 sphere("Badge", "Yellow", (0, 0.16, 0.19), (0.08, 0.08, 0.03))],
    "HatSailor": [tube("Band", "White", (0, 0.13, 0), 0.24, 0.12, scale=(1, 1, 1)),
                  sphere("Top", "White", (0, 0.2, 0), (0.5, 0.14, 0.5)),
                  tube("Ribbon", "Navy", (0, 0.1, 0), 0.245, 0.05)],
    "HelmetRacer": [sphere("Shell", "Blue", (0, 0.02, -0.01), (0.54, 0.54, 0.56)),
                    sphere("Visor", "Glass", (0, 0.0, 0.1), (0.4, 0.18, 0.4)),
                    sphere("Stripe", "White", (0, 0.025, -0.01), (0.1, 0.55, 0.57))],
    "HairFlame": [sphere("Base", "Flame", (0, 0.1, -0.04), (0.47, 0.3, 0.48)),
                  tube("SpikeA", "Flame", (0, 0.24, -0.02), 0.06, 0.26, rot=(-15, 0, 0)),
                  tube("SpikeB", "Orange", (-0.1, 0.22, -0.05), 0.05, 0.22, rot=(-20, 0, 25)),
                  tube("SpikeC", "Orange", (0.1, 0.22, -0.05), 0.05, 0.22, rot=(-20, 0, -25)),
                  tube("SpikeD", "Yellow", (0, 0.2, -0.14), 0.05, 0.22, rot=(-45, 0, 0))],
    "BeanieMoss": [sphere("Knit", "Moss", (0, 0.09, -0.02), (0.49, 0.38, 0.5)),
                   tube("Cuff", "Lime", (0, 0.05, -0.01), 0.245, 0.09, rot=(-8, 0, 0))],
    "HatDune": [tube("Brim", "Sand", (0, 0.1, 0), 0.38, 0.03, scale=(1, 0.5, 1)),
                sphere("Crown", "Sand", (0, 0.16, -0.01), (0.44, 0.3, 0.44)),
                tube("Band", "Rust", (0, 0.13, -0.01), 0.2, 0.05)],
    "BeanieFrost": [sphere("Knit", "Sky", (0, 0.09, -0.02), (0.49, 0.4, 0.5)),
                    tube("Cuff", "White", (0, 0.05, -0.01), 0.248, 0.09, rot=(-8, 0, 0)),
                    sphere("Pompom", "White", (0, 0.3, -0.04), (0.14, 0.14, 0.14))],
    "MaskPhantom": [sphere("Hood", "Black", (0, 0.02, -0.02), (0.5, 0.5, 0.5)),
                    sphere("Slit", "Purple", (0, 0.0, 0.19), (0.3, 0.07, 0.1)),
                    tube("TailA", "Purple", (0.05, 0.08, -0.28), 0.025, 0.3, rot=(-60, 0, 10))],
    "HaloAurora": [tube("Ring", "Gold", (0, 0.34, 0), 0.2, 0.02, scale=(1, 0.4, 1)),
                   sphere("Glow", "Teal", (0, 0.3, 0), (0.06, 0.06, 0.06))],
    "HelmetTitan": [sphere("Shell", "Steel", (0, 0.03, -0.01), (0.52, 0.52, 0.54)),
                    cube("Visor", "Black", (0, -0.01, 0.2), (0.3, 0.05, 0.06)),
                    cube("Crest", "Gold", (0, 0.26, -0.02), (0.05, 0.12, 0.36))],
    "HelmetNova": [sphere("Bubble", "White", (0, 0.02, 0), (0.58, 0.58, 0.58)),
                   sphere("Visor", "Gold", (0, 0.0, 0.12), (0.44, 0.3, 0.36)),
                   tube("Antenna", "Silver", (0.16, 0.28, -0.08), 0.015, 0.2, rot=(0, 0, -15)),
                   sphere("Tip", "Orange", (0.19, 0.38, -0.08), (0.05, 0.05, 0.05))],
    "VisorComet": [tube("Band", "Violet", (0, 0.04, 0), 0.235, 0.06, rot=(-5, 0, 0)),
                   sphere("Lens", "Cyan", (0, 0.03, 0.17), (0.38, 0.1, 0.14)),
                   sphere("Hair", "Violet", (0, 0.12, -0.04), (0.46, 0.3, 0.48))],
}

# Back parts sit on BackHardpoint behind the chest (the back faces -z).
BACK_PARTS = {
    "BackpackScout": [cube("Pack", "Olive", (0, -0.05, -0.13), (0.34, 0.42, 0.22)),
                      cube("Pocket", "Khaki", (0, -0.14, -0.25), (0.24, 0.16, 0.05)),
                      tube("Roll", "Brown", (0, 0.19, -0.13), 0.07, 0.42, rot=(0, 0, 90))],
    "TankMarlin": [tube("TankL", "Yellow", (-0.09, -0.05, -0.1), 0.085, 0.5),
                   tube("TankR", "Yellow", (0.09, -0.05, -0.1), 0.085, 0.5),
                   tube("Valve", "Silver", (0, 0.22, -0.1), 0.03, 0.22, rot=(0, 0, 90))],
    "BackpackMoss": [sphere("Pack", "Moss", (0, -0.06, -0.13), (0.38, 0.46, 0.26)),
                     sphere("Flap", "Lime", (0, 0.08, -0.16), (0.3, 0.14, 0.22))],
    "SwordsPhantom": [tube("BladeA", "Silver", (0, -0.05, -0.06), 0.025, 0.9, rot=(0, 0, 35)),
                      tube("BladeB", "Silver", (0, -0.05, -0.08), 0.025, 0.9, rot=(0, 0, -35)),
                      tube("HiltA", "Purple", (-0.22, 0.27, -0.06), 0.035, 0.18, rot=(0, 0, 35)),
                      tube("HiltB", "Purple", (0.22, 0.27, -0.08), 0.035, 0.18, rot=(0, 0, -35))],
    "WingsAurora": [sphere("WingL", "White", (-0.28, 0.06, -0.1), (0.5, 0.24, 0.06), rot=(0, 20, 25)),
                    sphere("WingR", "White", (0.28, 0.06, -0.1), (0.5, 0.24, 0.06), rot=(0, -20, -25)),
                    sphere("TipL", "Teal", (-0.46, 0.15, -0.16), (0.2, 0.1, 0.05), rot=(0, 20, 25)),
                    sphere("TipR", "Teal", (0.46, 0.15, -0.16), (0.2, 0.1, 0.05), rot=(0, -20, -25))],
    "ShieldTitan": [tube("Shield", "Steel", (0, -0.06, -0.07), 0.26, 0.06, rot=(90, 0, 0), scale=(1, 1, 1)),
                    tube("Boss", "Gold", (0, -0.06, -0.1), 0.08, 0.06, rot=(90, 0, 0))],
    "JetpackNova": [tube("TankL", "Silver", (-0.1, -0.04, -0.12), 0.09, 0.44),
                    tube("TankR", "Silver", (0.1, -0.04, -0.12), 0.09, 0.44),
                    sphere("FlameL", "Orange", (-0.1, -0.32, -0.12), (0.1, 0.16, 0.1)),
                    sphere("FlameR", "Orange", (0.1, -0.32, -0.12), (0.1, 0.16, 0.1))],
    "CapeComet": [cube("Cape", "Violet", (0, -0.34, -0.06), (0.44, 0.8, 0.03), rot=(-8, 0, 0)),
                  cube("Hem", "Cyan", (0, -0.73, -0.12), (0.44, 0.05, 0.035), rot=(-8, 0, 0)),
                  tube("Clasp", "Cyan", (0, 0.06, 0.0), 0.04, 0.46, rot=(0, 0, 90))],
    "CapeEmber": [cube("Cape", "Flame", (0, -0.34, -0.06), (0.44, 0.8, 0.03), rot=(-8, 0, 0)),
                  cube("Hem", "Yellow", (0, -0.73, -0.12), (0.44, 0.05, 0.035), rot=(-8, 0, 0)),
                  tube("Clasp", "Yellow", (0, 0.06, 0.0), 0.04, 0.46, rot=(0, 0, 90))],
}

# Stick middle ornaments on StickMid (the stick runs along x, radius 0.1).
ORNAMENTS = {
    "OrnamentBolt": [cube("BoltA", "Yellow", (0, 0.12, 0), (0.08, 0.22, 0.05), rot=(0, 0, 25)),
                     cube("BoltB", "Yellow", (0, -0.08, 0), (0.08, 0.22, 0.05), rot=(0, 0, 25)),
                     tube("Ring", "Blue", (0, 0, 0), 0.14, 0.08, rot=(0, 0, 90))],
    "OrnamentDragon": [sphere("Head", "Red", (0, 0.2, 0.05), (0.24, 0.2, 0.3)),
                       sphere("Snout", "Red", (0, 0.16, 0.2), (0.14, 0.1, 0.16)),
                       tube("HornL", "Gold", (-0.08, 0.34, -0.04), 0.025, 0.16, rot=(-30, 0, 20)),
                       tube("HornR", "Gold", (0.08, 0.34, -0.04), 0.025, 0.16, rot=(-30, 0, -20)),
                       sphere("EyeL", "Yellow", (-0.08, 0.24, 0.15), (0.04, 0.04, 0.04)),
                       sphere("EyeR", "Yellow", (0.08, 0.24, 0.15), (0.04, 0.04, 0.04)),
                       tube("Ring", "Gold", (0, 0, 0), 0.13, 0.1, rot=(0, 0, 90))],
    "OrnamentCrystal": [sphere("Gem", "Cyan", (0, 0.2, 0), (0.16, 0.3, 0.16)),
                        sphere("GemL", "Glass", (-0.12, 0.14, 0), (0.1, 0.18, 0.1), rot=(0, 0, 25)),
                        sphere("GemR", "Glass", (0.12, 0.14, 0), (0.1, 0.18, 0.1), rot=(0, 0, -25)),
                        tube("Ring", "Silver", (0, 0, 0), 0.13, 0.08, rot=(0, 0, 90))],
    "OrnamentMeteor": [sphere("Rock", "Black", (0, 0.2, 0), (0.26, 0.24, 0.24)),
                       sphere("Glow", "Orange", (0.04, 0.22, 0.08), (0.14, 0.12, 0.12)),
                       sphere("Trail", "Flame", (-0.16, 0.26, 0), (0.2, 0.08, 0.08))],
    "OrnamentTrident": [tube("Shaft", "Gold", (0, 0.18, 0), 0.025, 0.36),
                        tube("ProngL", "Gold", (-0.08, 0.36, 0), 0.02, 0.16),
                        tube("ProngR", "Gold", (0.08, 0.36, 0), 0.02, 0.16),
                        tube("ProngM", "Gold", (0, 0.4, 0), 0.02, 0.2),
                        cube("Bar", "Gold", (0, 0.28, 0), (0.2, 0.03, 0.03)),
                        tube("Ring", "Teal", (0, 0, 0), 0.13, 0.08, rot=(0, 0, 90))],
    "OrnamentKnot": [tube("Knot", "Lime", (0, 0, 0), 0.13, 0.1, rot=(0, 0, 90)),
                     sphere("Leaf", "Moss", (0, 0.16, 0.04), (0.08, 0.2, 0.03), rot=(20, 0, 0))],
    "OrnamentShell": [sphere("Shell", "Pink", (0, 0.16, 0), (0.22, 0.18, 0.08)),
                      sphere("Ridge", "White", (0, 0.17, 0.03), (0.06, 0.17, 0.06)),
                      tube("Ring", "Pink", (0, 0, 0), 0.12, 0.08, rot=(0, 0, 90))],
}

# Wing pieces: one piece of length 1 along +x from its root (the wing's own material recolours it).
WINGS = {
    "WingFeather": ("Default_Stick", [sphere("Vane", None, (0.5, 0, 0), (1.0, 0.05, 0.42)),
                                      sphere("Quill", None, (0.5, 0.02, 0.0), (1.0, 0.06, 0.06))]),
    "WingBolt": ("Stick_Lightning", [cube("Vane", None, (0.5, 0, 0), (1.0, 0.05, 0.3), rot=(0, 18, 0)),
                                     cube("Spur", None, (0.75, 0, -0.12), (0.4, 0.05, 0.16), rot=(0, -30, 0))]),
    "WingDragon": ("Stick_Dragon", [sphere("Membrane", None, (0.5, 0, -0.06), (1.0, 0.04, 0.55)),
                                    tube("Bone", None, (0.5, 0.02, 0.16), 0.03, 1.0, rot=(0, 0, 90))]),
    "WingCrystal": ("Stick_Crystal", [sphere("Shard", None, (0.5, 0, 0), (1.0, 0.12, 0.28), rot=(0, 10, 0)),
                                      sphere("ShardB", None, (0.35, 0.04, -0.12), (0.6, 0.1, 0.18), rot=(0, -15, 0))]),
    "WingFlame": ("Stick_Meteor", [sphere("Flame", None, (0.5, 0, 0), (1.0, 0.08, 0.36)),
                                   sphere("Core", None, (0.4, 0.03, 0), (0.6, 0.07, 0.2))]),
    "WingTrident": ("Stick_Trident", [tube("Shaft", None, (0.5, 0, 0), 0.04, 1.0, rot=(0, 0, 90)),
                                      cube("FinA", None, (0.7, 0, 0.12), (0.5, 0.04, 0.16), rot=(0, -20, 0)),
                                      cube("FinB", None, (0.7, 0, -0.12), (0.5, 0.04, 0.16), rot=(0, 20, 0))]),
}

# ---------------------------------------------------------------- stick skins

# product: (base colour, band colour, pattern, wing piece, ornament)
STICKS = {
    "Default_Stick": (rgb("FFD91A"), rgb("FFB000"), "plain", "WingFeather", None),
    "Stick_Birch": (rgb("F2EEE4"), rgb("3A332C"), "birch", "WingFeather", None),
    "Stick_Bamboo": (rgb("8CC63F"), rgb("4E7F1E"), "rings", "WingFeather", "OrnamentKnot"),
    "Stick_Copper": (rgb("D4813F"), rgb("8F4A1F"), "bands", "WingFeather", None),
    "Stick_Coral": (rgb("FF7F7F"), rgb("FFFFFF"), "rings", "WingFeather", "OrnamentShell"),
    "Stick_Slate": (rgb("5D6B7A"), rgb("A9B4C2"), "lines", "WingFeather", None),
    "Stick_Lime": (rgb("C6F03C"), rgb("4FA02A"), "spiral", "WingFeather", None),
    "Stick_Ivory": (rgb("FFF8E6"), rgb("E0B341"), "bands", "WingFeather", None),
    "Stick_Lightning": (rgb("2F5BFF"), rgb("FFE33D"), "zigzag", "WingBolt", "OrnamentBolt"),
    "Stick_Dragon": (rgb("C7162B"), rgb("FFB12B"), "scales", "WingDragon", "OrnamentDragon"),
    "Stick_Crystal": (rgb("6FE7FF"), rgb("E9FBFF"), "facets", "WingCrystal", "OrnamentCrystal"),
    "Stick_Meteor": (rgb("2B2530"), rgb("FF6A1A"), "cracks", "WingFlame", "OrnamentMeteor"),
    "Stick_Trident": (rgb("E8B83A"), rgb("1FB7A6"), "spiral", "WingTrident", "OrnamentTrident"),
}


def stick_pattern(kind, base, band):
    """A 16 x 32 texture; v (rows) runs along the stick, so the pattern repeats with its length."""
    def pixel(x, y):
        u, v = (x + 0.5) / 16.0, (y + 0.5) / 32.0
        t = 0.0
        if kind == "rings":
            t = 1.0 if (y % 16) in (0, 1) else 0.0
        elif kind == "bands":
            t = 1.0 if (y % 32) < 6 else 0.0
        elif kind == "birch":
            t = 1.0 if ((x * 7 + y * 13) % 23 == 0 or (y % 11 == 0 and x % 5 < 3)) else 0.0
        elif kind == "lines":
            t = 1.0 if y % 8 == 0 else 0.0
        elif kind == "spiral":
            t = 1.0 if ((x + y) % 16) < 4 else 0.0
        elif kind == "zigzag":
            t = 1.0 if abs(((y % 16) - 8) - (x - 8) * 0.5) < 1.6 else 0.0
        elif kind == "scales":
            cy = (y // 6) * 6 + 3
            cx = ((x + (3 if (y // 6) % 2 else 0)) // 6) * 6 + 3
            t = 1.0 if (x - cx) ** 2 + (y - cy) ** 2 > 7 else 0.0
        elif kind == "facets":
            t = 0.6 if ((x // 4 + y // 4) % 2) else 0.0
        elif kind == "cracks":
            t = 1.0 if abs(math.sin(u * 9 + v * 20) + math.sin(v * 37)) < 0.18 else 0.0
        return tuple(base[i] * (1 - t) + band[i] * t for i in range(3))
    return pixel


# ---------------------------------------------------------------- clips

def clip_doc(length, loop, curves):
    items = []
    for path, kind, keys in curves:
        items.append({"path": path, kind: [[round(t, 3), *[num(v) for v in value]] for t, value in keys]})
    merged = {}
    for item in items:
        merged.setdefault(item["path"], {"path": item["path"]}).update(item)
    doc = {"$comment": "Written by tools/riggen/riggen.py.", "length": length, "loop": loop}
    return dumps_lines(doc, "curves", list(merged.values()))


def wave(length, steps, fn):
    return [(length * i / steps, fn(2 * math.pi * i / steps)) for i in range(steps + 1)]


def rig(name):
    return "Rig/" + bone_path(name)


def clips():
    out = {}
    L = 2.4
    out["HangIdle"] = clip_doc(L, True, [
        (rig("UpperLegL"), "rotation", wave(L, 8, lambda a: (-6 * math.sin(a) - 3, 0, 0))),
        (rig("UpperLegR"), "rotation", wave(L, 8, lambda a: (6 * math.sin(a) - 3, 0, 0))),
        (rig("LowerLegL"), "rotation", wave(L, 8, lambda a: (8 + 4 * math.sin(a + 0.8), 0, 0))),
        (rig("LowerLegR"), "rotation", wave(L, 8, lambda a: (8 - 4 * math.sin(a + 0.8), 0, 0))),
        (rig("Spine"), "rotation", wave(L, 8, lambda a: (1.5 * math.sin(a), 0, 0))),
        (rig("Head"), "rotation", wave(L, 8, lambda a: (3 * math.sin(2 * a), 8 * math.sin(a), 0))),
    ])
    L = 1.2
    out["HangSwing"] = clip_doc(L, True, [
        (rig("UpperLegL"), "rotation", wave(L, 8, lambda a: (-24 * math.sin(a) - 6, 0, 0))),
        (rig("UpperLegR"), "rotation", wave(L, 8, lambda a: (-20 * math.sin(a + 0.4) - 6, 0, 0))),
        (rig("LowerLegL"), "rotation", wave(L, 8, lambda a: (22 + 14 * math.sin(a + 1.2), 0, 0))),
        (rig("LowerLegR"), "rotation", wave(L, 8, lambda a: (22 + 14 * math.sin(a + 1.6), 0, 0))),
        (rig("Spine"), "rotation", wave(L, 8, lambda a: (-5 * math.sin(a), 0, 0))),
        (rig("Head"), "rotation", wave(L, 8, lambda a: (6 * math.sin(a + 0.5), 0, 0))),
    ])
    L = 0.8
    hips = BONE["Hips"][2]
    out["Dance"] = clip_doc(L, True, [
        (rig("Hips"), "position", wave(L, 8, lambda a: (0.04 * math.sin(a), hips[1] + 0.08 * abs(math.sin(a)), 0))),
        (rig("Hips"), "rotation", wave(L, 8, lambda a: (0, 12 * math.sin(a), 6 * math.sin(a)))),
        (rig("UpperLegL"), "rotation", wave(L, 8, lambda a: (-35 * max(0.0, math.sin(a)), 0, 0))),
        (rig("UpperLegR"), "rotation", wave(L, 8, lambda a: (-35 * max(0.0, -math.sin(a)), 0, 0))),
        (rig("LowerLegL"), "rotation", wave(L, 8, lambda a: (50 * max(0.0, math.sin(a)), 0, 0))),
        (rig("LowerLegR"), "rotation", wave(L, 8, lambda a: (50 * max(0.0, -math.sin(a)), 0, 0))),
        (rig("Head"), "rotation", wave(L, 8, lambda a: (0, 0, 10 * math.sin(a)))),
    ])
    L = 1.0
    out["SkinChange"] = clip_doc(L, False, [
        (rig("Hips"), "position", [(0, hips), (0.25, (0, hips[1] + 0.12, 0)), (0.5, hips), (0.7, (0, hips[1] + 0.06, 0)),
                                   (1.0, hips)]),
        (rig("UpperArmL"), "rotation", [(0, (0, 0, 0)), (0.25, (0, 0, 35)), (0.5, (0, 0, 10)), (0.7, (0, 0, 30)),
                                        (1.0, (0, 0, 0))]),
        (rig("UpperArmR"), "rotation", [(0, (0, 0, 0)), (0.25, (0, 0, -35)), (0.5, (0, 0, -10)), (0.7, (0, 0, -30)),
                                        (1.0, (0, 0, 0))]),
        (rig("UpperLegL"), "rotation", [(0, (0, 0, 0)), (0.25, (-30, 0, 0)), (0.5, (0, 0, 0)), (1.0, (0, 0, 0))]),
        (rig("LowerLegL"), "rotation", [(0, (0, 0, 0)), (0.25, (60, 0, 0)), (0.5, (0, 0, 0)), (1.0, (0, 0, 0))]),
        (rig("Head"), "rotation", [(0, (0, 0, 0)), (0.25, (-12, 0, 0)), (0.6, (5, 0, 0)), (1.0, (0, 0, 0))]),
    ])
    return out


ANIMATOR_STATES = [
    {"name": "HangIdle", "clip": "clips/Rider/HangIdle"},
    {"name": "HangSwing", "clip": "clips/Rider/HangSwing"},
    {"name": "Dance", "clip": "clips/Rider/Dance"},
    {"name": "SkinChange", "length": 1.0, "next": "HangIdle", "clip": "clips/Rider/SkinChange"},
]
ANIMATOR_TRANSITIONS = [{"from": "", "trigger": s["name"], "to": s["name"]} for s in ANIMATOR_STATES]

# ---------------------------------------------------------------- templates

class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def figure_objects(ids, parent_id, rig_position, rig_rotation, body_material):
    """The rig, the body and the hardpoints. Returns (objects, ids by name)."""
    objects, by_name = [], {}
    rig_id = ids()
    rig = {"id": rig_id, "name": "Rig", "parent": parent_id, "components": []}
    if any(rig_position):
        rig["position"] = list(rig_position)
    if any(rig_rotation):
        rig["rotation"] = {"euler": list(rig_rotation)}
    objects.append(rig)
    by_name["Rig"] = rig_id
    for name, parent, head, _ in BONES:
        oid = ids()
        by_name[name] = oid
        local = head if parent is None else sub(head, BONE[parent][2])
        objects.append({"id": oid, "name": name, "parent": by_name[parent or "Rig"], "position": list(local),
                        "components": []})
    for hp_name, bone, at in (HEAD_HARDPOINT, BACK_HARDPOINT):
        oid = ids()
        by_name[hp_name] = oid
        objects.append({"id": oid, "name": hp_name, "parent": by_name[bone], "position": list(sub(at, BONE[bone][2])),
                        "components": []})
    oid = ids()
    by_name["BodyHardpoint"] = oid
    objects.append({"id": oid, "name": "BodyHardpoint", "parent": rig_id, "components": []})
    body_id, renderer_id = ids(), ids()
    by_name["Body"], by_name["BodyRenderer"] = body_id, renderer_id
    objects.append({"id": body_id, "name": "Body", "parent": rig_id, "components": [
        {"id": renderer_id, "type": "engine.render.SkinnedMeshRenderer",
         "fields": {"mesh": "meshes/Rider/Body", "material": body_material,
                    "bones": [{"ref": by_name[b[0]]} for b in BONES], "rootBone": {"ref": by_name["Hips"]}}}]})
    return objects, by_name


def animator_component(cid):
    return {"id": cid, "type": "engine.render.Animator",
            "fields": {"states": ANIMATOR_STATES, "transitions": ANIMATOR_TRANSITIONS}}


def objects_file(comment, objects):
    return dumps_lines({"$comment": comment}, "objects", objects)


def rigid_part_template(name, pieces, root_rotation=None):
    ids = Ids(1)
    root = ids()
    objects = [{"id": root, "name": name, "components": []}]
    for piece_name, shape, colour, pos, rot, scale, fields in pieces:
        obj = {"id": ids(), "name": piece_name, "parent": root, "position": list(pos)}
        if any(rot):
            obj["rotation"] = {"euler": list(rot)}
        if tuple(scale) != (1, 1, 1):
            obj["scale"] = list(scale)
        mf = {"shape": shape}
        mf.update(fields)
        material = colour if colour and colour.startswith("materials/") else colour_material(colour)
        obj["components"] = [{"type": "engine.render.MeshFilter", "fields": mf},
                             {"type": "engine.render.MeshRenderer", "fields": {"material": material}}]
        objects.append(obj)
    return objects


def outfit_template(name):
    material = material_file("Part_" + name, texture=palette_texture("Part_" + name, full_palette(
        dict(RIDER_LOOKS["Default_Rider"], **OUTFIT_LOOKS[name]))))
    return [{"id": 1, "name": name, "components": [
        {"id": 2, "type": "engine.render.SkinnedMeshRenderer",
         "fields": {"mesh": "meshes/Rider/" + name, "material": material}},
        {"id": 3, "type": "vantry.Commons.Skins.SkinnedMeshBoneCache",
         "fields": {"skinnedMeshRenderer": {"ref": 2}, "boneNames": [b[0] for b in BONES]}}]}]


FIGURE_FIRST_ID = 3000  # the rider template's figure objects and components use ids from here


def patch_player_default(path):
    """Replaces the figure under PitchRoot and the animator's states; keeps every other object."""
    with open(path) as f:
        doc = json.load(f)
    objects = doc["objects"]
    pitch = next(o for o in objects if o["name"] == "PitchRoot")
    old_figure = {"Model", "ArmL", "GloveL", "ArmR", "GloveR", "Head", "Helmet", "Torso", "Belt", "Legs", "LegL",
                  "ShoeL", "LegR", "ShoeR"}
    kept = [o for o in objects if not (o.get("id", 0) >= FIGURE_FIRST_ID or (o["name"] in old_figure and
                                                                             o.get("id", 0) < 100))]
    for comp in pitch["components"]:
        if comp["type"] == "engine.render.Animator":
            comp["fields"] = {"states": ANIMATOR_STATES, "transitions": ANIMATOR_TRANSITIONS}
    pitch["components"] = [c for c in pitch["components"]
                           if c["type"] != "vantry.Game.Gameplay.Player.RiderPoseAnimator"]
    figure, _ = figure_objects(Ids(FIGURE_FIRST_ID), pitch["id"], (0, 0, 0), (90, 0, 0),
                               "materials/Skins/Default_Rider")
    at = kept.index(pitch) + 1
    kept[at:at] = figure
    doc["objects"] = kept
    comment = doc.get("$comment", "")
    head = {"$comment": comment} if comment else {}
    text = dumps_lines(head, "objects", kept)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(os.path.relpath(path, ASSETS))


# Which parts each rider product wears, by hardpoint (Body, Head, Back): the looks suggested to the
# skin assets and the icon tool's fallback until the skin registry names them.
RIDER_PARTS = {
    "Default_Rider": ([], ["HelmetClassic"], []),
    "Rider_Scout": ([], ["CapScout"], ["BackpackScout"]),
    "Rider_Marlin": ([], ["HatSailor"], ["TankMarlin"]),
    "Rider_Cobalt": (["SuitRacer"], ["HelmetRacer"], []),
    "Rider_Ember": ([], ["HairFlame"], ["CapeEmber"]),
    "Rider_Moss": ([], ["BeanieMoss"], ["BackpackMoss"]),
    "Rider_Dune": (["RobeDune"], ["HatDune"], []),
    "Rider_Frost": (["JacketFrost"], ["BeanieFrost"], []),
    "Rider_Phantom": (["SuitPhantom"], ["MaskPhantom"], ["SwordsPhantom"]),
    "Rider_Aurora": ([], ["HaloAurora"], ["WingsAurora"]),
    "Rider_Titan": (["ArmorTitan"], ["HelmetTitan"], ["ShieldTitan"]),
    "Rider_Nova": (["SuitNova"], ["HelmetNova"], ["JetpackNova"]),
    "Rider_Comet": ([], ["VisorComet"], ["CapeComet"]),
}


def write_looks(path):
    part = lambda name: "Assets/Resources/Skins/Rider/" + name + ".json"
    riders = [{"name": product, "principalMaterial": "materials/Skins/" + product,
               "hardpoints": [[part(n) for n in names] for names in RIDER_PARTS[product]]}
              for product in RIDER_LOOKS]
    sticks = []
    for product, (_, _, _, wing, ornament) in STICKS.items():
        sticks.append({"name": product,
                       "stickMaterials": ["materials/Skins/%s_Stick%d" % (product, k) for k in range(1, 5)],
                       "wingMaterials": ["materials/Skins/%s_Wing%d" % (product, k) for k in range(1, 5)],
                       "wingResourcePath": "Assets/Resources/Skins/Wings/" + wing + ".json",
                       "midAttachmentResourcePath": ("Assets/Resources/Skins/Stick/" + ornament + ".json")
                       if ornament else ""})
    doc = {"$comment": "Written by tools/riggen/riggen.py: each product's parts and materials.",
           "riders": riders, "sticks": sticks}
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def main():
    # Body and outfits.
    write("meshes/Rider/Body.json", mesh_doc(body_pieces()))
    for name in OUTFIT_LOOKS:
        write("meshes/Rider/" + name + ".json", mesh_doc(outfit_pieces(name)))
    for state, text in clips().items():
        write("clips/Rider/" + state + ".json", text)

    # Materials: body palettes, part colours.
    for product, look in RIDER_LOOKS.items():
        material_file(product, texture=palette_texture(product, full_palette(look)))
    for name, colour in COLOURS.items():
        material_file("Colour" + name, colour)

    # Rider parts.
    for name in OUTFIT_LOOKS:
        write("Resources/Skins/Rider/" + name + ".json",
              objects_file("Skinned outfit for the Body hardpoint; written by tools/riggen/riggen.py.",
                           outfit_template(name)))
    for name, pieces in HEAD_PARTS.items():
        write("Resources/Skins/Rider/" + name + ".json",
              objects_file("Head hardpoint part; written by tools/riggen/riggen.py.", rigid_part_template(name, pieces)))
    for name, pieces in BACK_PARTS.items():
        write("Resources/Skins/Rider/" + name + ".json",
              objects_file("Back hardpoint part; written by tools/riggen/riggen.py.", rigid_part_template(name, pieces)))

    # Sticks: materials per length step, ornaments, wing pieces.
    for product, (base, band, pattern, _, _) in STICKS.items():
        texture = "sprites/skins/" + product + "_Pattern"
        write(texture + ".png", png_bytes(16, 32, stick_pattern(pattern, base, band)))
        for k in range(1, 5):
            glow = 0.06 * (k - 1)
            shade = 0.82 + 0.06 * (k - 1)
            material_file(product + "_Stick" + str(k), (shade, shade, shade), texture,
                          emission=tuple(glow * c for c in base) if k > 1 else None)
            wing = tuple(min(1.0, c * (0.8 + 0.07 * k) + 0.04 * k) for c in band)
            material_file(product + "_Wing" + str(k), wing, shader="Palomir/Lit",
                          emission=tuple(0.05 * k * c for c in band))
    for name, pieces in ORNAMENTS.items():
        write("Resources/Skins/Stick/" + name + ".json",
              objects_file("Stick middle ornament; written by tools/riggen/riggen.py.", rigid_part_template(name, pieces)))
    for name, (product, pieces) in WINGS.items():
        material = "materials/Skins/" + product + "_Wing1"
        pieces = [(n, s, material, p, r, sc, f) for n, s, _, p, r, sc, f in pieces]
        objects = rigid_part_template(name, pieces)
        # The wings recolour a piece through its first renderer.
        first_renderer = objects[1]["components"][1]
        first_renderer["id"] = 100
        objects[0]["components"] = [{"type": "vantry.Game.Gameplay.Player.WingPiece",
                                     "fields": {"meshRenderer": {"ref": 100}}}]
        write("Resources/Skins/Wings/" + name + ".json",
              objects_file("Fever wing piece (length 1 along +x); written by tools/riggen/riggen.py.", objects))

    # The figure alone (the podium's), standing on its feet at the origin.
    ids = Ids(1)
    root_id, animator_id = ids(), ids()
    figure, _ = figure_objects(ids, root_id, (0, FEET_DEPTH, 0), (0, 0, 0), "materials/Skins/Default_Rider")
    objects = [{"id": root_id, "name": "RiderFigure", "components": [animator_component(animator_id)]}] + figure
    write("templates/RiderFigure.json", objects_file(
        "The rider's figure on its rig (bones and hardpoints in assets/Resources/Skins/README.md), feet at the "
        "origin; written by tools/riggen/riggen.py.", objects))

    patch_player_default(os.path.join(ASSETS, "templates", "PlayerDefault.json"))
    if WRITE_LOOKS:
        write_looks(os.path.join(os.path.dirname(os.path.abspath(__file__)), "looks.json"))
    print("\n".join(sorted(WRITTEN)))


if __name__ == "__main__":
    main()
