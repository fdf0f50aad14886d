#!/usr/bin/env python3
"""Writes the templates of the boxes around the levels into content/templates/:
the daily reward, the lucky wheel, the shop with its hero preview, the settings and rating
boxes, their rows and cells, and the shop preview's animator. The output is the same on every
run.
    tools/box_templates/make_box_templates.py [content-folder]
"""
import copy
import json
import os
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
TEMPLATES = os.path.join(CONTENT, "templates")

INK = [0.12, 0.12, 0.18, 1]
WHITE = [1, 1, 1, 1]
PAPER = [0.97, 0.96, 0.93, 1]
DIM = [0, 0, 0, 0.65]
GREEN = [0.24, 0.72, 0.32, 1]
BLUE = [0.2, 0.55, 1, 1]
ORANGE = [1, 0.6, 0.15, 1]
GREY = [0.62, 0.63, 0.66, 1]
GOLD = [1, 0.78, 0.18, 1]


def obj(name, comps=None, children=None, pos=None, active=True, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def rect(size=None, stretch=False, **kw):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    elif size:
        r["sizeDelta"] = list(size)
    r.update(kw)
    return r


def image(colour, raycast=False, **kw):
    i = {"type": "Image", "colour": colour}
    if raycast:
        i["raycastTarget"] = True
    i.update(kw)
    return i


def text(t, size=48, colour=INK, **kw):
    d = {"type": "Text", "text": t, "fontSize": size, "colour": colour}
    d.update(kw)
    return d


def label(name, t, size, box, pos=None, colour=INK, **kw):
    return obj(name, [rect(box), text(t, size, colour, **kw)], pos=pos)


def button(name, t, box, pos, colour=BLUE, size=48, children=None, comps=None, active=True):
    kids = [label("Label", t, size, (box[0] - 20, box[1] - 10), colour=WHITE)] if t else []
    return obj(name, [rect(box), image(colour, True), {"type": "EzButton"}] + (comps or []),
               kids + (children or []), pos=pos, active=active)


def ref(path):
    return {"object": path}


def asset(name):
    return {"asset": name}


def panel_root(name, order, show_event, box_path, children, root_comps=None):
    return {"__comment": "Made by tools/box_templates/make_box_templates.py; edit the script, not this file.",
            "object": obj(name, [{"type": "Canvas", "sortingOrder": order}, rect(stretch=True),
                                 {"type": "MenuBoxOpener", "showEvent": asset(show_event), "box": ref(box_path)}]
                          + (root_comps or []), children)}


def window(size, title, children, colour=PAPER):
    return obj("Window", [rect(size), image(colour, True)],
               [label("Title", title, 72, (size[0] - 40, 120), pos=(0, size[1] / 2 - 90))] + children)


def write(name, doc):
    path = os.path.join(TEMPLATES, name + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


# The daily reward calendar -------------------------------------------------------------------

def daily_row():
    return {"__comment": "A day of the daily reward calendar. Made by tools/box_templates/make_box_templates.py.",
            "object": obj("Daily Reward Row", [
                rect((200, 250)), image([0.88, 0.9, 0.95, 1]),
                {"type": "ItemDailyRewardUI", "currentDayLayer": ref("Current"), "claimedLayer": ref("Claimed"),
                 "unClaimedLayer": ref("Unclaimed"), "icon": ref("Icon"), "quantityText": ref("Quantity"),
                 "dayText": ref("Day")}], [
                obj("Current", [rect((200, 250)), image([1, 0.85, 0.3, 1])], active=False),
                obj("Unclaimed", [rect((10, 10))]),
                label("Day", "Day", 34, (190, 50), pos=(0, 95)),
                obj("Icon", [rect((110, 110)), image(WHITE, preserveAspect=True)], pos=(0, 10)),
                label("Quantity", "", 38, (190, 50), pos=(0, -85)),
                obj("Claimed", [rect((200, 250)), image([0.2, 0.6, 0.3, 0.55])],
                    [label("Tick", "CLAIMED", 34, (190, 60), colour=WHITE)], active=False),
            ])}


def daily_box():
    p = "Panel/Window/"
    popup = {"type": "DailyRewardPopup", "attachMent": ref(p + "Rows"), "itemTemplate": {"template": "Daily Reward Row"},
             "container": ref("Panel"), "dailySetting": asset("Daily Reward Setting"), "timeStatus": ref(p + "Status"),
             "btnClaim": ref(p + "Claim"), "btnWatch": ref(p + "Watch"), "btnNoThanks": ref(p + "No Thanks"),
             "inventory": asset("Inventory"), "clockObject": ref(p + "Clock")}
    win = window((960, 1300), "DAILY REWARD", [
        obj("Rows", [rect((880, 520)), {"type": "UIGrid", "cellSize": [215, 260], "col": 4}], pos=(0, 230)),
        obj("Clock", [rect((60, 60)), image(ORANGE)], pos=(-250, -130), active=False),
        label("Status", "", 54, (700, 90), pos=(40, -130)),
        button("Claim", "CLAIM", (520, 140), (0, -300), GREEN, 60),
        button("Watch", "CLAIM NOW (AD)", (620, 140), (0, -300), ORANGE, 52),
        button("No Thanks", "NO THANKS", (420, 100), (0, -470), GREY, 44),
    ])
    return panel_root("Daily Reward Box", 810, "Show daily box", "Panel", [
        obj("Panel", [rect(stretch=True), image(DIM, True),
                      {"type": "UIElement", "tweenShow": asset("Box pop"), "RegisterOnBack": True}, popup],
            [win], active=False)])


# The lucky wheel -----------------------------------------------------------------------------

def milestone_row():
    return {"__comment": "A milestone of the wheel's track. Made by tools/box_templates/make_box_templates.py.",
            "object": obj("Wheel Milestone Row", [
                rect((110, 110)), image([0.95, 0.95, 1, 1]),
                {"type": "ItemWheelMainRewardUI", "icon": ref("Icon"), "quantity": ref("Spins"),
                 "claimedLayer": ref("Claimed")}], [
                obj("Icon", [rect((80, 80)), image(WHITE, preserveAspect=True)]),
                label("Spins", "", 34, (110, 44), pos=(0, -80)),
                obj("Claimed", [rect((110, 110)), image([0.2, 0.6, 0.3, 0.6])], active=False),
            ])}


def wheel_box():
    w = "Panel/Window/"
    manager = {"type": "WheelManager", "data": asset("Wheel Setting"), "spin": ref(w + "Spin"),
               "CountRolled": asset("Wheel spins used"), "inventory": asset("Inventory"),
               "spinFree": ref(w + "Free Spin"), "spinWatchADS": ref(w + "Ad Spin"),
               "timeCountDown": ref(w + "Countdown Panel/Countdown"), "timeCountWatchADS": ref(w + "Ad Spin/Ads Left"),
               "btnClose": ref(w + "Close"), "container": ref("Panel")}
    spin = {"type": "SpinWheelManager", "wheel": ref(w + "Spin/Wheel"), "handle": ref(w + "Spin/Pointer"),
            "autoGenerateParent": ref(w + "Spin/Wheel"), "randomColor": False, "spinSpeed": 600, "minSpinSpeed": 40,
            "spinRounds": 5, "itemsTextPosition": 150, "itemsTextSize": 44, "itemsIconPosition": 230, "itemsIconSize": 70,
            "spaceSize": 6}
    track = {"type": "WheelMainReward", "WheelSetting": asset("Wheel Setting"), "CountRoll": asset("Wheel spins used"),
             "offsetItem": [0, 80], "processBar": ref(w + "Track/Bar/Fill"), "inventory": asset("Inventory"),
             "attachMent": ref(w + "Track/Rows"), "itemTemplate": {"template": "Wheel Milestone Row"}}
    win = window((1000, 1700), "LUCKY WHEEL", [
        obj("Spin", [rect((640, 640)), spin], [
            obj("Rim", [rect((680, 680)), image([0.35, 0.2, 0.1, 1], sprite="wheel_disc")]),
            obj("Wheel", [rect((640, 640))]),
            obj("Hub", [rect((90, 90)), image(GOLD, sprite="wheel_disc")]),
            obj("Pointer", [rect((50, 90), pivot=[0.5, 1.0]), image([0.85, 0.1, 0.1, 1])], pos=(0, 360)),
        ], pos=(0, 260)),
        button("Free Spin", "FREE SPIN", (420, 130), (-220, -200), GREEN, 52),
        obj("Countdown Panel", [rect((420, 130)), image([0.3, 0.3, 0.35, 0.9])],
            [label("Countdown", "", 44, (400, 110), colour=WHITE)], pos=(-220, -200), active=False),
        button("Ad Spin", "SPIN (AD)", (420, 130), (220, -200), ORANGE, 48,
               children=[label("Ads Left", "", 36, (90, 60), pos=(170, 40), colour=WHITE)]),
        obj("Track", [rect((800, 40)), track], [
            obj("Bar", [rect((800, 40)), image([0.8, 0.8, 0.85, 1])],
                [obj("Fill", [rect((800, 40)), image(GOLD, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
            obj("Rows", [rect((800, 40))]),
        ], pos=(0, -480)),
        button("Close", "CLOSE", (360, 100), (0, -760), GREY, 44),
    ])
    return panel_root("Lucky Wheel Box", 820, "Show spin box", "Panel", [
        obj("Panel", [rect(stretch=True), image(DIM, True),
                      {"type": "UIElement", "tweenShow": asset("Box pop"), "RegisterOnBack": True}, manager],
            [win], active=False)])


# The shop ------------------------------------------------------------------------------------

CATEGORIES = [("Heroes", "Character", "Preview hero", "Chosen hero"),
              ("Hats", "Hat", "Preview hat", "Chosen hat"),
              ("Weapons", "Weapon", "Preview weapon", "Chosen weapon")]


def shop_cell(i, preview, chosen):
    x, y = (-280 + 280 * (i % 3), 150 - 300 * (i // 3))
    pay = []
    for k in range(2):
        py = -70 - 70 * k
        pay.append(obj("Pay %d" % (k + 1), [rect((230, 60)), image(GREEN, True), {"type": "EzButton"}], [
            obj("Currency", [rect((44, 44)), image(WHITE, preserveAspect=True)], pos=(-85, 0)),
            obj("Ads", [rect((44, 44)), image(ORANGE)], pos=(-85, 0), active=False),
            obj("Gift", [rect((44, 44)), image([0.9, 0.3, 0.5, 1])], pos=(-85, 0), active=False),
            obj("Spin", [rect((44, 44)), image(GOLD)], pos=(-85, 0), active=False),
            label("Price", "", 34, (170, 56), pos=(20, 0), colour=WHITE),
        ], pos=(0, py)))
    c = "Cell %d/" % i
    ui = {"type": "ItemShopUI", "inventory": asset("Inventory"), "icon": ref(c + "Fill/Icon"),
          "nameItemSell": ref(c + "Fill/Name"),
          "iconPayment": [ref(c + "Fill/Pay 1/Currency"), ref(c + "Fill/Pay 2/Currency")],
          "priceText": [ref(c + "Fill/Pay 1/Price"), ref(c + "Fill/Pay 2/Price")],
          "watchAdsIcon": [ref(c + "Fill/Pay 1/Ads"), ref(c + "Fill/Pay 2/Ads")],
          "spinIcons": [ref(c + "Fill/Pay 1/Spin"), ref(c + "Fill/Pay 2/Spin")],
          "dailyGiftIcons": [ref(c + "Fill/Pay 1/Gift"), ref(c + "Fill/Pay 2/Gift")],
          "paymentButton": [ref(c + "Fill/Pay 1"), ref(c + "Fill/Pay 2")],
          "previewHighlight": ref(c + "Highlight"), "btnUse": ref(c + "Fill/Use"), "btnUnUse": ref(c + "Fill/Take Off"),
          "btnPreview": ref("Cell %d" % i), "previewChoosed": asset(preview), "selectedChar": asset(chosen),
          "eventShowBoxDaily": asset("Show daily box"), "eventShowBoxSpin": asset("Show spin box"),
          "fillObject": ref(c + "Fill"), "emptyObject": ref(c + "Empty"), "CanvasGroupItem": ref("Cell %d" % i)}
    return obj("Cell %d" % i, [rect((260, 290)), image([0.9, 0.91, 0.95, 1], True), {"type": "Button"},
                                {"type": "CanvasGroup"}, ui], [
        obj("Highlight", [rect((270, 300)), image([1, 0.8, 0.2, 1])], active=False),
        obj("Empty", [rect((250, 280)), image([0.85, 0.85, 0.88, 1])], active=False),
        obj("Fill", [rect((250, 280))], [
            obj("Icon", [rect((120, 120)), image(WHITE, preserveAspect=True)], pos=(0, 70)),
            label("Name", "", 32, (240, 44), pos=(0, -10)),
            *pay,
            button("Use", "USE", (230, 70), (0, -90), BLUE, 38, active=False),
            button("Take Off", "TAKE OFF", (230, 70), (0, -90), GREY, 34, active=False),
        ]),
    ], pos=(x, y))


def shop_page(title, preview, chosen):
    cells = [shop_cell(i, preview, chosen) for i in range(6)]
    return {"__comment": "A page of six shop cells. Made by tools/box_templates/make_box_templates.py.",
            "object": obj("Shop Page " + title, [rect((900, 640)),
                                                 {"type": "PageShopItem", "items": [ref("Cell %d" % i) for i in range(6)]}],
                          cells)}


def preview_model():
    hero = json.load(open(os.path.join(TEMPLATES, "Hero.json")))
    model = copy.deepcopy(next(c for c in hero["object"]["children"] if c["name"] == "Model"))

    def strip(o):
        o.pop("template", None)
        for c in o.get("children", []):
            strip(c)
    strip(model)

    def reroot(v):
        if isinstance(v, dict):
            if set(v.keys()) == {"object"} and v["object"].startswith("Model/"):
                return {"object": v["object"][len("Model/"):]}
            return {k: reroot(x) for k, x in v.items()}
        if isinstance(v, list):
            return [reroot(x) for x in v]
        return v
    keep = []
    for c in model["components"]:
        if c["type"] == "Animator":
            keep.append({"type": "Animator", "controller": asset("Shop Hero Animator")})
        elif c["type"] == "CharacterModel":
            m = reroot(c)
            m.update({"bodyRenderer": ref("Body/Mesh"), "choosedHero": asset("Preview hero"),
                      "choosedHat": asset("Preview hat"), "choosedWeapon": asset("Preview weapon")})
            keep.append(m)
    model["components"] = keep
    model["name"] = "Shop Hero Model"
    model.pop("position", None)
    model = reroot(model)
    return {"__comment": "The hero model of the shop's preview: the hero template's model without its level parts. "
                         "Made by tools/box_templates/make_box_templates.py from Hero.json.",
            "object": model}


# The shop's preview names its parameters its own way; its motions are the hero's.
SHOP_PARAMETERS = {"Weapon Index": "Current Weapon Index", "Attack1 Trigger": "Attack1",
                   "Attack2 Trigger": "Attack2", "Attack3 Trigger": "Attack3", "Attack4 Trigger": "Attack4",
                   "Attack Perfect Trigger": "AttackPerfect"}


def shop_animator():
    hero = json.load(open(os.path.join(CONTENT, "assets", "animation", "hero.json")))
    controller = copy.deepcopy(next(a for a in hero["assets"] if a["name"] == "Hero Animator"))

    def rename(v):  # the preview has no strike events to receive
        if isinstance(v, dict):
            return {k: rename(x) for k, x in v.items() if k != "events"}
        if isinstance(v, list):
            return [rename(x) for x in v]
        if isinstance(v, str) and v in SHOP_PARAMETERS:
            return SHOP_PARAMETERS[v]
        return v
    controller = rename(controller)
    controller["name"] = "Shop Hero Animator"
    controller.pop("__events", None)
    return {"__comment": "The shop preview's animator: the hero's motions without their events, with the preview's parameter names. "
                         "Made by tools/box_templates/make_box_templates.py from hero.json.",
            "assets": [controller]}


def shop_box():
    lists = []
    tabs = []
    for n, (title, category, preview, chosen) in enumerate(CATEGORIES):
        path = "Panel/Lists/" + title
        lists.append(obj(title, [rect((900, 700)), {"type": "RectMask"},
                                 {"type": "PagedListView", "pageTemplate": {"template": "Shop Page " + title},
                                  "paginator": ref(path + "/Dots")},
                                 {"type": "BoxShop", "attachmentModel": ref("Preview Stage"),
                                  "model": ref("Preview Stage/Shop Hero Model"), "nameHero": ref("Panel/Hero Name"),
                                  "shopDabase": asset("Shop Database"), "cateGoryToLoad": asset(category),
                                  "itemPerPage": 6, "previewHero": asset("Preview hero"), "choosedHero": asset("Chosen hero"),
                                  "previewHat": asset("Preview hat"), "choosedHat": asset("Chosen hat"),
                                  "previewWeapon": asset("Preview weapon"), "choosedWeapon": asset("Chosen weapon"),
                                  "pagedList": ref(path), "Paginator": ref(path + "/Dots")}],
                         [obj("Dots", [rect((600, 40)), {"type": "Paginator", "dotSize": [26, 26], "spacing": 18}],
                              pos=(0, -370))],
                         active=n == 0))
        calls = [{"action": "SetActive", "object": ref("Panel/Lists/" + t), "value": t == title} for t, *_ in CATEGORIES]
        tabs.append(button(title + " Tab", title.upper(), (280, 100), (-300 + 300 * n, 0), BLUE, 42,
                           comps=[{"type": "ButtonCalls", "onClick": {"calls": calls}}]))
    master = {"type": "BoxShopMaster", "container": ref("Panel"), "previewHero": asset("Preview hero"),
              "choosedHero": asset("Chosen hero"), "previewHat": asset("Preview hat"), "choosedHat": asset("Chosen hat"),
              "previewWeapon": asset("Preview weapon"), "choosedWeapon": asset("Chosen weapon"),
              "btnClose": ref("Panel/Close"), "previewStage": ref("Preview Stage")}
    stage = obj("Preview Stage", [], [
        obj("Preview Camera", [{"type": "Camera", "fieldOfView": 40}], tag="MainCamera", position=[0, 0.05, -6.2]),
        obj("Preview Light", [{"type": "Light"}], position=[0, 4, -3], rotation=[50, 20, 0]),
        obj("Floor", [{"type": "MeshRenderer", "primitive": "Cylinder", "color": [0.35, 0.4, 0.55, 1]}],
            position=[0, -0.05, 0], scale=[1.6, 0.05, 1.6]),
        {"name": "Shop Hero Model", "template": "Shop Hero Model", "position": [0, 0, 0], "rotation": [0, 200, 0]},
    ], active=False, position=[0, 1000, 0])
    return panel_root("Shop Box", 830, "Show shop box", "Panel", [
        stage,
        obj("Panel", [rect(stretch=True), {"type": "UIElement", "tweenShow": asset("Box pop"), "RegisterOnBack": True},
                      master], [
            obj("Top", [rect((1080, 120)), image([0.15, 0.17, 0.25, 0.85])], pos=(0, 900)),
            label("Hero Name", "", 64, (800, 100), pos=(0, 900), colour=WHITE),
            obj("Bottom", [rect((1080, 1000)), image([0.93, 0.93, 0.96, 1], True)], pos=(0, -460)),
            obj("Tabs", [rect((1000, 110))], tabs, pos=(0, 0)),
            obj("Lists", [rect((900, 760))], lists, pos=(0, -470)),
            button("Close", "X", (110, 110), (460, 900), [0.8, 0.25, 0.25, 1], 56),
        ], active=False)], root_comps=[])


# Settings and rating -------------------------------------------------------------------------

def toggle(name, pos, starts_on=True):
    return obj(name, [rect((600, 130)), image([0.85, 0.86, 0.9, 1], True), {"type": "EzButton"}], [
        obj("On", [rect((600, 130)), image(GREEN)], [label("Label", name.upper() + ": ON", 50, (580, 110), colour=WHITE)],
            active=starts_on),
        obj("Off", [rect((600, 130)), image(GREY)], [label("Label", name.upper() + ": OFF", 50, (580, 110), colour=WHITE)],
            active=not starts_on),
    ], pos=pos)


def settings_box():
    w = "Panel/Window/"
    box = {"type": "BoxSettings", "BtnMusicOn": ref(w + "Music/On"), "BtnMusicOff": ref(w + "Music/Off"),
           "BtnEffectOn": ref(w + "Effects/On"), "BtnEffectOff": ref(w + "Effects/Off"),
           "BtnVibrationOn": ref(w + "Vibration/On"), "BtnVibrationOff": ref(w + "Vibration/Off"),
           "btnMusic": ref(w + "Music"), "btnEffect": ref(w + "Effects"), "btnVibration": ref(w + "Vibration"),
           "btnClose": ref(w + "Close"), "container": ref("Panel")}
    win = window((860, 1000), "SETTINGS", [
        toggle("Music", (0, 250)), toggle("Effects", (0, 100)), toggle("Vibration", (0, -50), starts_on=False),
        button("Rate Us", "RATE US", (600, 110), (0, -200), ORANGE, 46,
               comps=[{"type": "ButtonCalls", "onClick": {"calls": [{"action": "Close", "object": ref("Panel")},
                                                                    {"action": "Raise", "channel": asset("Show rate box")}]}}]),
        button("Close", "CLOSE", (360, 110), (0, -380), GREY, 46),
    ])
    return panel_root("Settings Box", 840, "Show settings box", "Panel", [
        obj("Panel", [rect(stretch=True), image(DIM, True),
                      {"type": "UIElement", "tweenShow": asset("Box pop"), "RegisterOnBack": True}, box],
            [win], active=False)])


def rating_box():
    stars = []
    for i in range(5):
        stars.append(obj("Star %d" % (i + 1), [rect((130, 130)), image(GREY, True), {"type": "Button"}],
                         [obj("Filled", [rect((110, 110)), image(GOLD)], active=i == 4)], pos=(-320 + 160 * i, 0)))
    win = window((900, 800), "RATE US", [
        label("Ask", "How do you like Power Runner?", 44, (820, 80), pos=(0, 170)),
        obj("Stars", [rect((820, 150))], stars, pos=(0, 20)),
        button("Confirm", "RATE", (440, 130), (0, -200), GREEN, 56),
        button("Close", "LATER", (300, 90), (0, -330), GREY, 40),
    ])
    s = "Rate/Panel/Window/Stars/"
    rate = {"type": "BoxRate", "listStar": [ref(s + "Star %d" % (i + 1)) for i in range(5)], "bg": ref("Rate/Panel"),
            "btnConfirm": ref("Rate/Panel/Window/Confirm"), "btnClose": ref("Rate/Panel/Window/Close"), "starNumber": 4}
    return panel_root("Rating Box", 850, "Show rate box", "Rate", [
        obj("Rate", [rect(stretch=True), rate], [
            obj("Panel", [rect(stretch=True), image(DIM, True),
                          {"type": "UIElement", "tweenShow": asset("Box pop"), "RegisterOnBack": True}],
                [win], active=False)])])


if __name__ == "__main__":
    write("Daily Reward Row", daily_row())
    write("Daily Reward Box", daily_box())
    write("Wheel Milestone Row", milestone_row())
    write("Lucky Wheel Box", wheel_box())
    for title, _, preview, chosen in CATEGORIES:
        write("Shop Page " + title, shop_page(title, preview, chosen))
    write("Shop Hero Model", preview_model())
    with open(os.path.join(CONTENT, "assets", "animation", "shop_hero.json"), "w") as f:
        json.dump(shop_animator(), f, indent=2)
        f.write("\n")
    write("Shop Box", shop_box())
    write("Settings Box", settings_box())
    write("Rating Box", rating_box())
