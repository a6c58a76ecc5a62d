#!/usr/bin/env python3
"""Writes the store screen's templates: the panel (templates/PalomirStorePanelAfter0150.json), its
tile (templates/StoreTile.json) and the podium (templates/StorePodium.json, which carries a copy of
templates/RiderFigure.json as its display rider). Layout at the 1080 x 1920 reference; colours are
the palette of src/screens/UI/Look.h. Run from the repository root: tools/storegen/storegen.py"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

NAVY = [0.078, 0.102, 0.239, 1]
INK = [0.043, 0.055, 0.141, 1]
GREEN = [0.090, 0.620, 0.306, 1]
GOLD = [1.0, 0.784, 0.239, 1]
VIOLET = [0.557, 0.361, 0.969, 1]
WHITE = [1, 1, 1, 1]
BOLD = "fonts/DejaVuSans-Bold"
REGULAR = "fonts/DejaVuSans"
SHADOW = {"shadow": True, "shadowColor": [0.043, 0.055, 0.141, 0.6], "shadowOffset": [6, -6]}


class Doc:
    def __init__(self):
        self.objects = []
        self.next_id = 1

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def obj(self, name, parent=None, components=(), active=True, **extra):
        oid = self.new_id()
        o = {"id": oid, "name": name}
        if not active:
            o["active"] = False
        if parent is not None:
            o["parent"] = parent
        o.update(extra)
        o["components"] = list(components)
        self.objects.append(o)
        return oid

    def comp(self, type_name, fields=None, cid=None):
        c = {"type": type_name}
        if cid is not None:
            c["id"] = cid
        if fields:
            c["fields"] = fields
        return c

    def write(self, path, comment):
        text = '{\n  "$comment": ' + json.dumps(comment) + ',\n  "objects": [\n'
        text += ",\n".join("    " + json.dumps(o) for o in self.objects)
        text += "\n  ]\n}\n"
        with open(path, "w") as f:
            f.write(text)


def ref(i):
    return {"ref": i}


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "engine.ui.RectTransform",
            "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
                       "sizeDelta": list(size), "pivot": list(pivot)}}


def fill():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=False, cid=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    c = {"type": "engine.ui.Image", "fields": fields}
    if cid is not None:
        c["id"] = cid
    return c


def text(value, size, color=WHITE, font=BOLD, align="Center", valign="Middle", shadow=True, cid=None):
    fields = {"text": value, "font": font, "fontSize": size, "color": color, "alignment": align,
              "verticalAlignment": valign, "raycastTarget": False}
    if shadow:
        fields.update(SHADOW)
    c = {"type": "engine.ui.Text", "fields": fields}
    if cid is not None:
        c["id"] = cid
    return c


def button(calls, cid=None):
    c = {"type": "engine.ui.Button",
         "fields": {"onClickCalls": [{"target": ref(t), "method": m, **({"argument": a} if a is not None else {})}
                                     for (t, m, a) in calls]}}
    if cid is not None:
        c["id"] = cid
    return c


def tile():
    d = Doc()
    holder = 100
    border, subclass_bg, icon, btn, indicator, claim, display, rv_sprite = 101, 102, 103, 104, 0, 0, 105, 106
    # Pivot at the top edge: scrolling a tile "to the top" then shows its whole row.
    root = d.obj("StoreTile", components=[
        rect((0.5, 0.5), (0.5, 0.5), size=(300, 300), pivot=(0.5, 1)),
        button([(holder, "OnClicked", None)], cid=btn)])
    border_obj = d.obj("Border", root, [fill(), image(WHITE, "sprites/ui/Card", raycast=True, cid=border)])
    d.obj("Background", border_obj, [rect((0, 0), (1, 1), size=(-24, -24)),
                                     image([0.20, 0.25, 0.52, 1], "sprites/ui/Card", cid=subclass_bg)])
    d.obj("Icon", root, [rect((0.5, 0.5), (0.5, 0.5), pos=(0, 8), size=(236, 236)),
                         image(WHITE, cid=icon)])
    indicator = d.obj("Equipped", root, [rect((0.5, 0), (0.5, 0), pos=(0, 6), size=(220, 64), pivot=(0.5, 0)),
                                         image(GREEN, "sprites/ui/Pill")], active=False)
    d.obj("Label", indicator, [fill(), text("EQUIPPED", 30)])
    claim = d.obj("Claim Video", root, [rect((1, 1), (1, 1), pos=(-14, -14), size=(84, 84), pivot=(1, 1)),
                                        image(WHITE, "sprites/ui/BadgeVideo")], active=False)
    d.obj("Video Steps", root, [rect((0.5, 0), (0.5, 0), pos=(0, 12), size=(260, 60), pivot=(0.5, 0)),
                                text("", 36, GOLD, cid=display)])
    root_obj = d.objects[0]
    root_obj["components"].append({"type": "vantry.Commons.Store.UI.IconHolder", "id": holder, "fields": {
        "border": ref(border), "subclassBg": ref(subclass_bg), "randomSelectionBorderTint": GOLD,
        "randomSelectionBorderScaleTarget": 1.12, "selectionIndicator": ref(indicator),
        "claimVideoIconHolderObject": ref(claim), "rvClaimableDisplay": ref(display),
        "productIconHolder": ref(icon), "iconInteractionButton": ref(btn),
        "subClassColors": [[0.20, 0.25, 0.52, 1], [0.42, 0.22, 0.62, 1]]}})
    # Ids of components must not collide with the objects': the objects use 1.., the components 100..
    d.write(os.path.join(TEMPLATES, "StoreTile.json"),
            "One tile of the store screen: border, subclass background, product icon, the equipped badge and the "
            "video-claim marks; written by tools/storegen/storegen.py.")


def panel():
    d = Doc()
    d.next_id = 1
    P = 1000  # component ids
    panel_c, glider_c, slider_c = P + 1, P + 2, P + 3
    root = d.obj("StorePanel", components=[fill(), {"type": "engine.ui.Canvas", "fields": {"sortingOrder": 5}}])
    # Top bar: close, title, owned coins.
    d.obj("Top Shade", root, [rect((0, 1), (1, 1), size=(0, 260), pivot=(0.5, 1)),
                              image([0.043, 0.055, 0.141, 0.45], raycast=True)])
    close = d.obj("Close Button", root, [rect((0, 1), (0, 1), pos=(40, -50), size=(150, 150), pivot=(0, 1)),
                                         image([0.078, 0.102, 0.239, 0.85], "sprites/ui/RoundButton", raycast=True),
                                         button([(panel_c, "OnCloseButtonClicked", None)])])
    d.obj("Close Icon", close, [rect((0.5, 0.5), (0.5, 0.5), size=(80, 80)), image(WHITE, "sprites/ui/IconClose")])
    d.obj("Title", root, [rect((0.5, 1), (0.5, 1), pos=(-20, -60), size=(520, 130), pivot=(0.5, 1)),
                          text("STORE", 84)])
    coins = d.obj("Owned Coins", root, [rect((1, 1), (1, 1), pos=(-36, -74), size=(300, 100), pivot=(1, 1))])
    d.obj("Back", coins, [fill(), image([0.043, 0.055, 0.141, 0.55], "sprites/ui/Pill")])
    d.obj("Coin", coins, [rect((0, 0.5), (0, 0.5), pos=(52, 0), size=(92, 92)), image(WHITE, "sprites/ui/Coin")])
    owned_c = P + 10
    d.obj("Amount", coins, [rect((0, 0), (1, 1), pos=(44, 0), size=(-124, 0)), text("0", 54, GOLD, shadow=False, cid=owned_c)])
    # The podium shows through here; drags spin it.
    d.obj("Podium Area", root, [rect((0, 0.53), (1, 1), pos=(0, -260), size=(0, -260)),
                                image([0, 0, 0, 0], raycast=True),
                                {"type": "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumDragArea"}])
    # The card with the tab bar, the tabs and the buttons.
    card = d.obj("Card", root, [rect((0, 0), (1, 0.53), pos=(0, 0), size=(0, 0)),
                                image([0.078, 0.102, 0.239, 0.94], "sprites/ui/Card", raycast=True)])
    bar = d.obj("Tab Bar", card, [rect((0.5, 1), (0.5, 1), pos=(0, -34), size=(860, 110), pivot=(0.5, 1)),
                                  image([0.043, 0.055, 0.141, 0.7], "sprites/ui/Pill", raycast=True)])
    marker = d.obj("Marker", bar, [rect((0.5, 0.5), (0.5, 0.5), pos=(-215, 0), size=(420, 92)),
                                   image(VIOLET, "sprites/ui/Pill")])
    section_roots, section_labels = [], []
    for i, x in enumerate([-215, 215]):
        section_roots.append(d.obj("Section Lock %d" % i, bar, [rect((0.5, 0.5), (0.5, 0.5), pos=(x, 0), size=(10, 10))]))
    for i, x in enumerate([-215, 215]):
        label_c = P + 20 + i
        b = d.obj("Section %d" % i, bar, [rect((0.5, 0.5), (0.5, 0.5), pos=(x, 0), size=(420, 100)),
                                          image([0, 0, 0, 0], raycast=True),
                                          button([(slider_c, "OnClickSection", i)])])
        d.obj("Label", b, [fill(), text("", 40, cid=label_c)])
        section_labels.append(label_c)
    d.objects[[o["id"] for o in d.objects].index(bar)]["components"].append({"type": "vantry.Commons.Store.UI.TabSlider", "id": slider_c, "fields": {
        "horizontalContentLockingRoots": [ref(r) for r in section_roots], "contentMovementSliderRoot": ref(marker),
        "tabSlideLabels": [ref(c) for c in section_labels], "skinContentLabels": ["player_skins", "stick_skins"]}})
    # The strip: two tabs side by side, each a vertical list of tiles.
    window = d.obj("Tabs Window", card, [rect((0, 0), (1, 1), pos=(0, 40), size=(0, -440)),
                                         image([0, 0, 0, 0]), {"type": "engine.ui.Mask", "fields": {"showMaskGraphic": False}}])
    locks = [d.obj("Tab Lock %d" % i, window, [rect((0, 0), (0, 1), pos=(x, 0), size=(10, 0), pivot=(0, 0.5))])
             for i, x in enumerate([-1080, 0])]
    strip = d.obj("Strip", window, [rect((0, 0), (0, 1), pos=(0, 0), size=(2160, 0), pivot=(0, 0.5))])
    scroll_cs, tab_roots = [], []
    for t in range(2):
        scroll_c, lender_c = P + 30 + t, P + 40 + t
        view = d.obj("Tab %d" % t, strip, [rect((0, 0), (0, 1), pos=(t * 1080, 0), size=(1080, 0), pivot=(0, 0.5))])
        viewport = d.obj("Viewport", view, [fill(), image([0, 0, 0, 0], raycast=True),
                                            {"type": "engine.ui.Mask", "fields": {"showMaskGraphic": False}},
                                            {"type": "vantry.Commons.Store.UI.DragLender", "id": lender_c,
                                             "fields": {"toLendTheDrag": ref(glider_c), "toScrollRect": ref(scroll_c)}}])
        content_rect_c = P + 50 + t
        content = d.obj("Content", viewport, [
            {"type": "engine.ui.RectTransform", "id": content_rect_c,
             "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 1700],
                        "pivot": [0.5, 1]}},
            {"type": "engine.ui.GridLayoutGroup", "fields": {
                "padding": {"left": 60, "right": 60, "top": 24, "bottom": 24}, "cellSize": [300, 300],
                "spacing": [30, 30], "constraint": "FixedColumnCount", "constraintCount": 3,
                "childAlignment": "UpperCenter"}}])
        d.objects[-3]["components"].insert(1, {"type": "engine.ui.ScrollRect", "id": scroll_c, "fields": {
            "content": ref(content_rect_c), "viewport": None, "horizontal": False, "vertical": True,
            "movementType": "Elastic"}})
        scroll_cs.append(scroll_c)
        tab_roots.append(content)
    d.objects[[o["id"] for o in d.objects].index(window)]["components"].append(
        {"type": "vantry.Commons.Store.UI.StoreTabGlider", "id": glider_c, "fields": {
            "horizontalContentLockingRoots": [ref(l) for l in locks], "contentMovementSliderRoot": ref(strip),
            "controlSlider": ref(slider_c), "scrolls": [ref(s) for s in scroll_cs]}})
    # Buttons along the bottom.
    unlock_btn_c, unlock_label_c, price_c = P + 60, P + 61, P + 62
    unlock = d.obj("Random Unlock Button", card, [rect((0, 0), (0, 0), pos=(60, 56), size=(600, 190), pivot=(0, 0)),
                                                  image(GREEN, "sprites/ui/ButtonPrimary", raycast=True),
                                                  button([(panel_c, "OnRandomUnlockClicked", None)], cid=unlock_btn_c)])
    d.obj("Label", unlock, [rect((0, 0.5), (1, 1), pos=(0, -6), size=(0, 0)), text("Random Unlock", 44, cid=unlock_label_c)])
    d.obj("Coin", unlock, [rect((0.5, 0), (0.5, 0), pos=(-70, 52), size=(64, 64)), image(WHITE, "sprites/ui/Coin")])
    d.obj("Price", unlock, [rect((0.5, 0), (0.5, 0), pos=(40, 52), size=(200, 70)), text("0", 46, GOLD, cid=price_c)])
    rv_c, rv_quantity_c, rv_label_c, rv_sprite_c, rv_button_c, rv_image_c = P + 70, P + 71, P + 72, P + 73, P + 74, P + 75
    free = d.obj("Free Coins Button", card, [rect((1, 0), (1, 0), pos=(-60, 56), size=(300, 190), pivot=(1, 0)),
                                             image(VIOLET, "sprites/ui/ButtonPrimary", raycast=True),
                                             button([(rv_c, "OnFreeCoinsClicked", None)], cid=rv_button_c)])
    d.obj("Video", free, [rect((0, 0.5), (0, 0.5), pos=(58, 18), size=(76, 76)), image(WHITE, "sprites/ui/BadgeVideo", cid=rv_image_c)])
    d.obj("Label", free, [rect((0, 0.5), (1, 1), pos=(40, -4), size=(-80, 0)), text("FREE!", 42, cid=rv_label_c)])
    d.obj("Quantity", free, [rect((0, 0), (1, 0.5), pos=(40, 10), size=(-80, 0)), text("+0", 40, GOLD, cid=rv_quantity_c)])
    d.objects[[o["id"] for o in d.objects].index(free)]["components"] += [
        {"type": "vantry.Commons.Store.UI.RewardedVideoCoins.RVLoadingSprite", "id": rv_sprite_c, "fields": {
            "LoadingSprite": "sprites/ui/IconRestart", "DefaultImage": ref(rv_image_c), "RVButton": ref(rv_button_c),
            "handleInteractivity": True}},
        {"type": "vantry.ProjectInitializer.Store.PalomirStoreRVButton", "id": rv_c, "fields": {
            "originTransform": ref(free), "coinAnimDest": ref(P + 90), "quantityText": ref(rv_quantity_c),
            "labelTxt": ref(rv_label_c), "amount": 150, "loadingSprite": ref(rv_sprite_c)}}]
    d.objects[[o["id"] for o in d.objects].index(coins)]["components"][0]["id"] = P + 90
    d.obj("Video Caption", card, [rect((0.5, 0), (0.5, 0), pos=(0, 100), size=(900, 100)),
                                  text("Watch videos to claim these skins", 40)], active=False)
    caption_obj = d.objects[-1]["id"]
    missions = d.obj("Complete Missions Button", card, [rect((0.5, 0), (0.5, 0), pos=(0, 56), size=(600, 190), pivot=(0.5, 0)),
                                                        image(GREEN, "sprites/ui/ButtonPrimary", raycast=True),
                                                        button([(panel_c, "OnGoToMissionsButtonClicked", None)])], active=False)
    d.obj("Label", missions, [fill(), text("Missions", 44)])
    # The claim pop-up for products waiting to be claimed.
    claim = d.obj("Claim Panel", root, [fill(), image([0, 0, 0, 0.55], raycast=True)], active=False)
    claim_card = d.obj("Card", claim, [rect((0.5, 0.5), (0.5, 0.5), size=(820, 900)), image(NAVY, "sprites/ui/Card", raycast=True)])
    claim_icon_c, claim_txt_c, no_txt_c = P + 80, P + 81, P + 82
    d.obj("Icon", claim_card, [rect((0.5, 1), (0.5, 1), pos=(0, -80), size=(420, 420), pivot=(0.5, 1)), image(WHITE, cid=claim_icon_c)])
    claim_btn = d.obj("Claim Button", claim_card, [rect((0.5, 0), (0.5, 0), pos=(0, 200), size=(560, 170), pivot=(0.5, 0)),
                                                   image(GREEN, "sprites/ui/ButtonPrimary", raycast=True),
                                                   button([(panel_c, "OnClaimButtonClicked", None)])])
    d.obj("Label", claim_btn, [fill(), text("Claim", 50, cid=claim_txt_c)])
    no_btn = d.obj("No Thanks Button", claim_card, [rect((0.5, 0), (0.5, 0), pos=(0, 60), size=(400, 110), pivot=(0.5, 0)),
                                                    image([0, 0, 0, 0], raycast=True),
                                                    button([(panel_c, "OnClaimRefused", None)])])
    d.obj("Label", no_btn, [fill(), text("No Thanks", 40, [0.8, 0.82, 0.95, 1], font=REGULAR, shadow=False, cid=no_txt_c)])
    d.objects[0]["components"].append({"type": "vantry.Commons.Store.UI.StorePanel", "id": panel_c, "fields": {
        "tabRoots": [ref(r) for r in tab_roots], "storeTabGlider": ref(glider_c), "iconContentTemplate": "StoreTile",
        "completeMissionsToUnlockButtonObject": ref(missions), "claimPanel": ref(claim),
        "claimPanelIconHolder": ref(claim_icon_c), "randomUnlockButton": ref(unlock_btn_c),
        "ownedCurrencyDisplay": ref(owned_c), "randomUnlockButtonCurrencyTxt": ref(price_c),
        "randomUnlockButtonLabelTxt": ref(unlock_label_c), "claimButtonTxt": ref(claim_txt_c),
        "noThanksButtonTxt": ref(no_txt_c), "rvButton": ref(rv_c), "rvClaimableTextObject": ref(caption_obj)}})
    d.write(os.path.join(TEMPLATES, "PalomirStorePanelAfter0150.json"),
            "The store screen: coins and close on top, the podium showing through, and the card with the tab bar, "
            "the two tabs of tiles on the glider's strip and the unlock and free-coins buttons; written by "
            "tools/storegen/storegen.py.")


def podium():
    """The podium: an aim point (the root, which the podium camera follows and looks at) below a
    turning base with the two displays: the rider figure (class 0, facing the camera) and a stick
    (class 1, behind it until the base turns half a turn)."""
    with open(os.path.join(TEMPLATES, "RiderFigure.json")) as f:
        figure = json.load(f)["objects"]
    d = Doc()
    C = 5000
    controller_c, cam_c, front_c, back_c, rider_changer_c, stick_changer_c = C + 1, C + 2, C + 3, C + 4, C + 5, C + 6
    root = d.obj("StorePodium")
    d.obj("Podium Camera", root, [{"type": "engine.camera.VirtualCamera", "id": cam_c,
                                   "fields": {"priority": 0, "followOffset": [0, 3.0, -15], "fieldOfView": 40}}],
          position=[0, 3.0, -15])
    base = d.obj("Base Rotator", root, position=[0, 1.4, 0])
    d.obj("Back Field", base, [{"type": "engine.render.MeshFilter",
                                "fields": {"shape": "Tube", "path": [[0, -0.55, 0], [0, -0.25, 0]], "radius": 2.9, "sides": 48}},
                               {"type": "engine.render.MeshRenderer", "id": back_c, "fields": {"material": "materials/PodiumBack"}}])
    d.obj("Front Field", base, [{"type": "engine.render.MeshFilter",
                                 "fields": {"shape": "Tube", "path": [[0, -0.3, 0], [0, 0, 0]], "radius": 2.3, "sides": 48}},
                                {"type": "engine.render.MeshRenderer", "id": front_c, "fields": {"material": "materials/PodiumFront"}}])
    rider_holder = d.obj("Rider Holder", base, position=[0, 0, -1.0], rotation={"euler": [0, 180, 0]})
    stick_holder = d.obj("Stick Holder", base, position=[0, 0, 1.0])
    # The display rider: a copy of the figure, ids moved past ours.
    offset = 100
    ids = {}
    for o in figure:
        ids[o["id"]] = o["id"] + offset
        for c in o.get("components", []):
            if "id" in c:
                ids[c["id"]] = c["id"] + offset

    def remap(value):
        if isinstance(value, dict):
            if set(value) == {"ref"}:
                return {"ref": ids[value["ref"]]}
            return {k: remap(v) for k, v in value.items()}
        if isinstance(value, list):
            return [remap(v) for v in value]
        return value

    by_name = {}
    for o in figure:
        copy = remap(o)
        copy["id"] = ids[o["id"]]
        for c in copy.get("components", []):
            if "id" in c:
                c["id"] = ids[c["id"]]
        if "parent" in o:
            copy["parent"] = ids[o["parent"]]
        else:
            copy["parent"] = rider_holder
            copy["name"] = "Display Rider"
        d.objects.append(copy)
        by_name[o["name"]] = copy
    animator = next(c["id"] for c in by_name["RiderFigure"]["components"] if c["type"] == "engine.render.Animator")
    body = next(c["id"] for c in by_name["Body"]["components"] if c["type"] == "engine.render.SkinnedMeshRenderer")
    by_name["RiderFigure"]["components"].append({"type": "vantry.ProjectInitializer.Skins.PlayerSkinChanger", "id": rider_changer_c, "fields": {
        "animator": ref(animator), "rigRoot": ref(by_name["Rig"]["id"]), "principalSkinnedMeshRenderer": ref(body),
        "hardpoints": [{"name": "Body", "root": ref(by_name["BodyHardpoint"]["id"])},
                       {"name": "Head", "root": ref(by_name["HeadHardpoint"]["id"])},
                       {"name": "Back", "root": ref(by_name["BackHardpoint"]["id"])}]}})
    d.next_id = 4000
    stick = d.obj("Display Stick", stick_holder, position=[0, 1.5, 0], rotation={"euler": [0, 0, 28]})
    scale = d.obj("StickScaleRoot", stick, scale=[4, 1, 1])
    stick_mesh_c = C + 7
    d.obj("StickMesh", scale, [{"type": "engine.render.MeshFilter", "fields": {"shape": "Capsule", "radius": 0.1, "height": 1}},
                               {"type": "engine.render.MeshRenderer", "id": stick_mesh_c, "fields": {"material": "materials/RiderStick"}}],
          rotation={"euler": [0, 0, 90]})
    mid = d.obj("StickMid", stick, [{"type": "engine.render.MeshFilter", "fields": {"shape": "Sphere", "radius": 0.16}},
                                    {"type": "engine.render.MeshRenderer", "fields": {"material": "materials/RiderGlove"}}])
    d.objects[[o["id"] for o in d.objects].index(stick)]["components"].append(
        {"type": "vantry.ProjectInitializer.Skins.DisplayStickSkinChanger", "id": stick_changer_c, "fields": {
            "stickMidHardpointHolder": {"name": "Mid", "root": ref(mid)}, "stickRenderer": ref(stick_mesh_c),
            "displayStickScaleRoot": ref(scale), "displayStickLength": 4}})
    d.objects[0]["components"].append({"type": "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumController", "id": controller_c, "fields": {
        "camera": ref(cam_c), "targetRotationDegreesPerClass": [0, 180], "baseRotator": ref(base),
        "skinHolders": [ref(rider_holder), ref(stick_holder)], "fullRotationScreenPerc": 0.1,
        "forwardFieldMaterialColors": [[0.33, 0.47, 0.98, 1], [1.0, 0.74, 0.22, 1]],
        "backwardFieldmaterialColors": [[0.16, 0.21, 0.52, 1], [0.47, 0.23, 0.72, 1]],
        "forwardFieldRenderer": ref(front_c), "backwardFieldRenderer": ref(back_c),
        "playerDisplayAnimator": ref(animator), "skinChangeTriggerId": "SkinChange"}})
    d.write(os.path.join(TEMPLATES, "StorePodium.json"),
            "The store's podium: the camera's aim point, the turning base with its two fields, the display rider (a copy "
            "of templates/RiderFigure) and the display stick, each with its skin changer; written by tools/storegen/storegen.py.")


if __name__ == "__main__":
    tile()
    panel()
    podium()
    print("wrote StoreTile, PalomirStorePanelAfter0150, StorePodium")
