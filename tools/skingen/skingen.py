#!/usr/bin/env python3
"""Writes the skin registry: one skin asset per store product, the registry and the skin system's
settings, under assets/settings/Skins/. The product names, classes and icons come from the store's
catalogue (assets/settings/Store/ProductDataHolder.json), so a skin and its product always share a
name. Part, ornament, wing and material names are those that tools/riggen/riggen.py writes (see
assets/Resources/Skins/README.md).

Run from the repository root:  python3 tools/skingen/skingen.py
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "settings", "Skins")

# The looks come from the generator that authors the parts: which parts each rider product wears
# by hardpoint (Body, Head, Back), and each stick product's wing piece and ornament.
sys.path.insert(0, os.path.join(ROOT, "tools", "riggen"))
import riggen  # noqa: E402

RIDER_PARTS = riggen.RIDER_PARTS
STICK_PARTS = {product: (wing, ornament) for product, (_, _, _, wing, ornament) in riggen.STICKS.items()}
STICK_STEPS = 4  # the material provider's stick-length steps

DEFAULTS = ["Default_Rider", "Default_Stick"]  # by product class


def part(folder, name):
    return "Assets/Resources/Skins/%s/%s.json" % (folder, name)


def rider_skin(product):
    body, head, back = RIDER_PARTS[product["name"]]
    material = "materials/Skins/" + product["name"]
    return {
        "$type": "vantry.ProjectInitializer.Skins.PlayerSkin",
        "name": product["name"],
        "icon": product["icon"],
        "material": material,
        "variants": [{
            "name": "Male",
            "attachmentHardpoints": [
                {"objectTemplatePaths": [part("Rider", p) for p in parts]} for parts in (body, head, back)
            ],
            "principalMaterial": material,
        }],
    }


def stick_skin(product):
    name = product["name"]
    wing, ornament = STICK_PARTS[name]
    steps = [{
        "stickMaterial": "materials/Skins/%s_Stick%d" % (name, k),
        "wingMaterialArray": {"wingMaterials": ["materials/Skins/%s_Wing%d" % (name, k)]},
    } for k in range(1, STICK_STEPS + 1)]
    skin = {
        "$type": "vantry.ProjectInitializer.Skins.StickSkinData",
        "name": name,
        "icon": product["icon"],
        "material": steps[0]["stickMaterial"],
        "stickMaterialsOrdered": steps,
        "textureRepeatDistance": 1,
        "wingResourcePath": part("Wings", wing) if wing else "",
        "midAttachmentResourcePath": part("Stick", ornament) if ornament else "",
    }
    return skin


def referenced_files(skin):
    """Every content file a skin names, as paths under assets/."""
    files = []
    def material(path):
        files.append(path + ".json")
    material(skin["material"])
    for variant in skin.get("variants", []):
        material(variant["principalMaterial"])
        for hardpoint in variant["attachmentHardpoints"]:
            files += [p[len("Assets/"):] for p in hardpoint["objectTemplatePaths"]]
    for step in skin.get("stickMaterialsOrdered", []):
        material(step["stickMaterial"])
        for wing in step["wingMaterialArray"]["wingMaterials"]:
            material(wing)
    for key in ("wingResourcePath", "midAttachmentResourcePath"):
        if skin.get(key):
            files.append(skin[key][len("Assets/"):])
    return files


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def main():
    with open(os.path.join(ASSETS, "settings", "Store", "ProductDataHolder.json")) as f:
        catalogue = json.load(f)["productRecord"]
    record = []
    missing = []
    for product in catalogue:
        name = product["name"]
        if product["productClass"] == 0:
            if name not in RIDER_PARTS:
                sys.exit("skingen: no parts listed for rider product " + name)
            skin, folder = rider_skin(product), "Rider"
        elif product["productClass"] == 1:
            if name not in STICK_PARTS:
                sys.exit("skingen: no parts listed for stick product " + name)
            skin, folder = stick_skin(product), "Stick"
        else:
            sys.exit("skingen: product %s has class %d, which has no skin kind" % (name, product["productClass"]))
        missing += [(name, p) for p in referenced_files(skin) if not os.path.isfile(os.path.join(ASSETS, p))]
        relative = "settings/Skins/%s/%s" % (folder, name)
        write(os.path.join(ASSETS, relative + ".json"), skin)
        record.append(relative)
    for name, path in missing:
        print("skingen: %s names %s, which does not exist" % (name, path), file=sys.stderr)
    write(os.path.join(OUT, "SkinDataHolder.json"), {"record": record})
    write(os.path.join(OUT, "SkinSystemParameters.json"),
          {"settings": {"skinData": "settings/Skins/SkinDataHolder", "defaultActiveSkins": DEFAULTS}})
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
