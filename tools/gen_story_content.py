#!/usr/bin/env python3
"""Writes the story's scene data: content/scenes/sample/story.json (the opening, the
first-entry panel, the tutorial, the escape, the ending story and their dialogue boxes)
and content/scenes/End.json (the after-game screen). Edit the texts here and run it again.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

SCREEN = [0, 0, 1000, 1500]
CREAM = "#fff3d6"
DARK = "#1b1410"
GOLD = "#d9a441"
RED = "#b8352a"


def label(name, text, rect, size=42, color=CREAM, align="center"):
    return {"name": name, "rect": rect, "text": {"text": text, "size": size, "color": color, "align": align}}


def button(name, rect, caption, bindings, color=GOLD, text_color="#3b1b0b", size=40, shown=True):
    node = {"name": name, "rect": rect, "image": {"picture": "button", "color": color}, "button": bindings,
            "children": [label(name + "Label", caption, [0, 0, rect[2] - 20, rect[3] - 10], size, text_color)]}
    if not shown:
        node["shown"] = False
    return node


def call(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def picture(name, caption, color, shown=True, children=None):
    """A story picture that fills a view and swallows taps while it is up; the caption says
    what the picture shows."""
    node = {"name": name, "note": caption, "rect": SCREEN, "image": {"picture": name, "color": color, "taps": True}}
    if children:
        node["children"] = children
    if not shown:
        node["shown"] = False
    return node


def fade(name, state, keys, color="#000000"):
    return {"name": name, "shown": False, "rect": SCREEN, "image": {"picture": "", "color": color, "taps": True},
            "opacity": 0,
            "animator": {"default": state, "states": [
                {"name": state, "length": keys[-1][0], "loop": False,
                 "tracks": [{"target": ".", "prop": "opacity", "keys": keys}]}]}}


def talk_box(name, cls, sentences, episode, skip=None, extra_buttons=None):
    """A dialogue box at the foot of the screen. `episode`: the bindings of its next-episode
    button; `skip`: the bindings of its skip button, if it has one."""
    children = [
        label(name + "Text", "", [0, 40, 880, 300], 42, CREAM, "left"),
        {"name": name + "Sankaku", "rect": [420, -150, 50, 50],
         "text": {"text": "▼", "size": 40, "color": GOLD},
         "animator": {"default": "blink", "states": [
             {"name": "blink", "length": 0.8, "loop": True,
              "tracks": [{"target": ".", "prop": "opacity", "keys": [[0, 1], [0.4, 0.2], [0.8, 1]]}]}]}},
        button(name + "Next", [330, -145, 220, 110], "つぎ", [call("..", "OnClickNext")], shown=False),
    ]
    episode_node = {"name": name + "Episode", "shown": False, "rect": [0, -145, 900, 110],
                    "children": [button(name + "EpisodeGo", [300, 0, 280, 110], "すすむ ▶", episode)]
                    + (extra_buttons or [])}
    children.append(episode_node)
    if skip:
        # Above the box's top-right corner, so that it covers no line of the text.
        children.append(button(name + "Skip", [360, 275, 220, 110], "スキップ", skip, color="#5a4632",
                               text_color=CREAM, size=36))
    # Bottom edge at y 1410 on the screen: clear of the banner band (1420-1500).
    return {"name": name, "shown": False, "rect": [0, -450, 960, 420],
            "image": {"picture": "talk_box", "color": "#1b1410e8", "taps": True},
            "roles": {cls: {"novelText": name + "Text", "nextBtn": name + "Next",
                            "Nextepisodebutton": name + "Episode", "animsankaku": name + "Sankaku",
                            "sentences": sentences}},
            "children": children}


EM = "#EpisodeManager"
OP = "#op_manager"
ED = "#ED_manager"
TUTORIAL = "#Tutorial"

# Starting play through the director also switches the tutorial buttons and the music.
PLAY_AFTER_OPENING = [call(EM, "Start6gamestart"), call(OP, "Start_gamestart")]
PLAY_QUICK = [call(EM, "StartOppening2"), call(OP, "Start_gamestart"), call(TUTORIAL, "close2")]
SKIP_FROM_PANEL = [call(EM, "Exitstart"), call(OP, "Skip_oppeninig"), call("#tyutoriaruPanel", "SetActive", False)]
SKIP_IN_OPENING = [call(EM, "Exitstart2"), call(OP, "Skip_oppeninig")]
SKIP_ESCAPE = [call(EM, "Goalskip")]

OPENING = {
    "START": ["夜九時すぎ。\n商店街のはずれの中華料理店に\nかけこんだ。",
              "店長のすずめさんが\nテーブルをふきふきしている。\nもうすぐ閉店の時間らしい。",
              "「ラストオーダーですよ」\nそう言われて、あわてて\nギョーザとラーメンをたのんだ。"],
    "START2": ["おなかいっぱい……。\nお店の奥の席はあたたかくて、\nまぶたが重くなってきた。",
               "少しだけ……\n少しだけ、目をつむろう……。"],
    "START3": ["……はっ！\nいつの間にか眠っていた。",
               "お店の中は真っ暗。\n明かりも消えて、\nだれもいない。"],
    "START4": ["入口の扉は、外から\nしっかり鍵がかけられている。",
               "すずめさん、わたしに気づかずに\n帰ってしまったんだ……！"],
    "START5": ["スマホの電池も切れている。\n朝まで待つなんて、\nとてもできない。",
               "お店の中を調べて、\nなんとかここから脱出しよう！"],
}

ESCAPE = {
    "GOAL1": ["やった……！\n扉が開いた！",
              "冷たい夜風がほおをなでる。\nついに外に出られたんだ！"],
    "GOAL2": ["ふり返ると、真っ暗な店の看板が\n静かに光っていた。",
              "長い夜だった……。"],
    "GOAL3": ["……ん？\nだれかの足音が\n近づいてくる。"],
    "GOAL4": ["「あれっ！？\nお客さん、まだいたの！？」",
              "忘れ物を取りにもどってきた\nすずめさんだった。"],
    "GOAL5": ["眠ってしまったこと、\n閉じこめられたこと、\n仕掛けを解いて出てきたこと。",
              "ぜんぶ話すと、すずめさんは\n目をまんまるにした。"],
    "GOAL6": ["「あの仕掛けを\nぜんぶ解いたの！？\nすごいねえ！」"],
    "GOAL7": ["「おわびに今度、ギョーザを\nごちそうするよ。\nまたおいで！」"],
    "GOAL8": ["約束をして、\nわたしは家に帰った。",
              "……それから。"],
    "GOAL9": ["数日後。\nわたしはまた、\nあの中華料理店の前にいた。",
              "今度は閉店前に、\nちゃんと帰ろう。",
              "――おしまい。"],
}

ENDING = {
    "ENDING": ["扉が開いた！\n外の光がまぶしい。"],
    "ENDING2": ["夜の商店街を、\nゆっくり歩いて帰った。"],
    "ENDING3": ["あのお店のことを、\nときどき思い出す。"],
    "ENDING4": ["数か月後――"],
    "ENDING5": ["また、あのお店に\n行ってみよう。"],
}

TUTORIAL_PAGES = [
    ("iti", "あそびかた 1/7",
     "閉店後の中華料理店に\n閉じこめられてしまった！\nお店の中を調べて、\n脱出をめざそう。"),
    ("ni", "あそびかた 2/7",
     "画面の左右の矢印 ◀ ▶ で\n向きを変えられます。\n下の矢印 ▼ で\nひとつ前の画面にもどります。"),
    ("san", "あそびかた 3/7",
     "気になるところを\nタップすると、\n近づいてくわしく\n調べられます。"),
    ("yon", "あそびかた 4/7",
     "見つけたアイテムは\nタップして拾いましょう。\n画面下のアイテム欄に\n入ります。"),
    ("go", "あそびかた 5/7",
     "アイテム欄のアイテムを\nタップして選び、\n使いたい場所をタップすると\nアイテムを使えます。"),
    ("roku", "あそびかた 6/7",
     "選んだアイテムは拡大して\nくわしく見られます。\n拡大したまま別のアイテムを選び、\n拡大画面をタップすると\n組み合わせられることも。"),
    ("nana", "あそびかた 7/7",
     "困ったときはメニューの\n「ヒント」へ。\n広告を見るとヒントが、\nもう一度広告を見ると\n答えが見られます。"),
]


def tutorial():
    pages = []
    for name, title, body in TUTORIAL_PAGES:
        pages.append({"name": name, "rect": [0, 60, 820, 900],
                      "children": [label(name + "Title", title, [0, 380, 760, 80], 50, GOLD),
                                   {"name": name + "Picture", "rect": [0, 130, 600, 340],
                                    "image": {"picture": "tutorial_" + name, "color": "#f3e2c7"}},
                                   label(name + "Body", body, [0, -250, 780, 380], 40, CREAM)]})
    # Page 7 before play: start the game or go back to watch the opening.
    pages[-1]["children"].append({
        "name": "tyutoriaruOpeningbutton", "rect": [0, -470, 820, 110],
        "children": [button("TutorialPlay", [195, 0, 370, 110], "ゲームをはじめる", PLAY_QUICK, color=RED,
                            text_color="#ffffff", size=38),
                     # Does what it says: the tutorial closes and the opening starts.
                     button("TutorialOpening", [-195, 0, 370, 110], "オープニングを見る",
                            [call(TUTORIAL, "close"), call(EM, "StartOppening")], size=38)]})
    panel = {"name": "tyutoriaruStart", "note": "the tutorial panel (tyutoriaru.Panelon)", "rect": SCREEN,
             "image": {"picture": "", "color": "#000000b0", "taps": True},
             "children": [{"name": "TutorialCard", "rect": [0, 30, 900, 1200],
                           "image": {"picture": "tutorial_card", "color": "#3a2a1f", "taps": True}}]
             + pages
             + [button("migi", [390, -540, 110, 110], "▶", [call(TUTORIAL, "righttouch")], size=56),
                button("hidari", [-390, -540, 110, 110], "◀", [call(TUTORIAL, "lefttouch")], size=56),
                button("closebutton", [375, 555, 110, 110], "✕", [call(TUTORIAL, "offtouch")], color="#5a4632",
                       text_color=CREAM, size=50)]}
    return panel


def first_entry_panel():
    return {"name": "tyutoriaruPanel", "shown": False, "note": "first entry: the opening or the tutorial",
            "rect": SCREEN, "image": {"picture": "", "color": "#000000aa", "taps": True},
            "children": [
                {"name": "FirstEntryCard", "rect": [0, 0, 860, 900],
                 "image": {"picture": "first_entry_card", "color": "#fff8ea", "taps": True}},
                label("FirstEntryTitle", "中華料理店からの脱出", [0, 330, 800, 90], 56, "#7a1f1f"),
                label("FirstEntryText", "閉店間際の中華料理店で、\nとんでもない夜がはじまる……。",
                      [0, 180, 780, 160], 38, "#3b1b0b"),
                button("FirstEntryOpening", [0, 0, 620, 120], "オープニングを見る",
                       [call(EM, "StartOppening")], color=RED, text_color="#ffffff", size=44),
                button("FirstEntrySkip", [0, -160, 620, 120], "オープニングをとばす", SKIP_FROM_PANEL, size=44),
                button("FirstEntryTutorial", [0, -320, 620, 120], "あそびかたを読む",
                       [call(EM, "tyutoriaruGamestart")], color="#35557a", text_color="#ffffff", size=44),
            ]}


def opening_pictures():
    """The opening's first picture: the owner wiping a table. One looping state of the cloth's
    animator ("suzumehukihuki", 1.2 s) also moves the owner, her wings, the lanterns, two sparkles
    on the wiped table and a note of her humming, so that the long wait before the first box
    never looks frozen."""
    def wipe_y(base, lift):
        return [[k * 0.15, base + (lift if k % 2 else 0)] for k in range(9)]
    tracks = [
        {"target": ".", "prop": "x", "keys": [[0, -310], [0.6, 10], [1.2, -310]]},
        {"target": "#OpeningSuzume", "prop": "x", "keys": [[0, -225], [0.6, -195], [1.2, -225]]},
        {"target": "#OpeningSuzume", "prop": "y", "keys": wipe_y(80, 8)},
        {"target": "#OpeningSuzume", "prop": "picture",
         "keys": [[0, "story_suzume_wipe_left"], [0.3, "story_suzume_wipe_right"], [0.9, "story_suzume_wipe_left"],
                  [1.0, "story_suzume_wipe_blink"], [1.1, "story_suzume_wipe_left"]]},
        {"target": "#OpeningLantern1", "prop": "x", "keys": [[0, -320], [0.6, -313], [1.2, -320]]},
        {"target": "#OpeningLantern2", "prop": "x", "keys": [[0, -1], [0.6, -11], [1.2, -1]]},
        {"target": "#OpeningLantern3", "prop": "x", "keys": [[0, 340], [0.6, 347], [1.2, 340]]},
        {"target": "#OpeningSparkle1", "prop": "opacity", "keys": [[0, 0], [0.25, 0], [0.4, 1], [0.6, 0]]},
        {"target": "#OpeningSparkle2", "prop": "opacity", "keys": [[0, 0], [0.85, 0], [1.0, 1], [1.2, 0]]},
        {"target": "#OpeningNote", "prop": "y", "keys": [[0, 230], [1.2, 300]]},
        {"target": "#OpeningNote", "prop": "opacity", "keys": [[0, 0], [0.2, 1], [0.9, 1], [1.2, 0]]},
    ]
    anim = {"name": "animoppening", "rect": [-310, -100, 260, 120],
            "image": {"picture": "fukin", "color": "#ffffff"},
            "animator": {"states": [{"name": "suzumehukihuki", "length": 1.2, "loop": True, "tracks": tracks}]}}

    def part(name, rect, pic, opacity=None):
        node = {"name": name, "rect": rect, "image": {"picture": pic, "color": "#ffffff"}}
        if opacity is not None:
            node["opacity"] = opacity
        return node
    owner = [
        part("OpeningLantern1", [-320, 555, 120, 190], "story_lantern"),
        part("OpeningLantern2", [-6, 564.5, 108, 171], "story_lantern"),
        part("OpeningLantern3", [340, 555, 120, 190], "story_lantern"),
        part("OpeningSuzume", [-210, 80, 300, 400], "story_suzume_wipe_left"),
        part("OpeningNote", [-40, 230, 80, 80], "opening_note", 0),
        part("OpeningTables", SCREEN, "opening_tables"),
        part("OpeningSparkle1", [-270, -80, 60, 60], "opening_sparkle", 0),
        part("OpeningSparkle2", [-30, -110, 60, 60], "opening_sparkle", 0),
        anim,
    ]
    return {"name": "OpeningPictures", "parent": "#Panel6", "rect": SCREEN, "children": [
        picture("OpeningBase", "真っ暗なお店の中", "#15121f"),
        picture("STARTimage5", "外から鍵のかかった入口", "#2b2436"),
        picture("STARTimage4", "明かりの消えたお店", "#1e1b2a"),
        picture("STARTimage3", "奥の席でうとうと……", "#6b4a3a"),
        picture("STARTimage2", "ラーメンとギョーザ", "#a8553a"),
        picture("STARTimage1", "閉店間際の中華料理店\nテーブルをふく店長", "#8a2f24", children=owner),
    ]}


def escape_pictures():
    captions = ["開いた扉の外、夜の商店街", "ふり返ると、店の看板", "近づく足音", "足音の主",
                "もどってきたすずめさん", "ぜんぶ話した", "大笑いのすずめさん", "ギョーザの約束",
                "夜道を帰る", "数日後、昼のお店の前"]
    colors = ["#1f2a44", "#2a3552", "#222a3d", "#2c2f45", "#4a3a52", "#5a4a3a", "#6a4a2a", "#7a5a2a",
              "#1a2236", "#c89a5a"]
    pics = [picture("GOALimage%d" % k, captions[k - 1], colors[k - 1]) for k in range(10, 0, -1)]
    suuzitugo = {"name": "GOALanim_suuzitugo", "rect": SCREEN, "opacity": 0,
                 "image": {"picture": "", "color": "#000000"},
                 "children": [label("GOALanim_suuzitugoLabel", "数日後……", [0, 0, 800, 120], 72)],
                 "animator": {"default": "suuzitugo", "states": [
                     {"name": "suuzitugo", "length": 4,
                      "tracks": [{"target": ".", "prop": "opacity", "keys": [[0, 0], [1, 1], [3, 1], [4, 0]]}]}]}}
    fin = {"name": "GOALanim_fin", "rect": SCREEN, "opacity": 0,
           "image": {"picture": "goal_fin", "color": "#7a1f1f", "taps": True},
           "children": [label("GOALanim_finLabel", "脱出成功！", [0, 100, 900, 160], 110, "#f7d774"),
                        label("GOALanim_finSub", "Brackenmoor", [0, -80, 800, 100], 60, CREAM)],
           "animator": {"default": "fin", "states": [
               {"name": "fin", "length": 2,
                "tracks": [{"target": ".", "prop": "opacity", "keys": [[0, 0], [2, 1]]}]}]}}
    ending_pics = [picture("ENDimage%d" % k, "エンディング %d" % k, "#2a2a3a") for k in range(4, 0, -1)]
    return {"name": "EscapePictures", "parent": "#next7goal", "rect": SCREEN,
            "children": ending_pics + pics + [suuzitugo, fin]}


def story_objects():
    objects = []
    em_fields = {"animoppening": "#animoppening", "whitegoal2": "#whitegoal2",
                 "GOALanim_suuzitugo": "#GOALanim_suuzitugo", "GOALanim_fin": "#GOALanim_fin",
                 "Fadeinout": "#Fadeinout", "Fadeinout3": "#Fadeinout3", "Fadeout": "#Fadeout",
                 "goalwhite": "#goalwhite", "Buttongardcolor": "#Buttongardcolor", "Fin": "#Fin",
                 "bgm2": "#StoryBgm2", "bgm3": "#StoryBgm3", "SlotPanel": "/Inventory", "ALLOWPanel": "/HUD",
                 "tyutoriaruPanel": "#tyutoriaruPanel", "tyutoriaruStart": "#tyutoriaruStart",
                 "Buttongard": "#Buttongard", "musicContoroller": "#musicContoroller", "Blackbord": "#Blackbord"}
    for k in range(1, 6):
        em_fields["STARTimage%d" % k] = "#STARTimage%d" % k
    for k in range(1, 11):
        em_fields["GOALimage%d" % k] = "#GOALimage%d" % k
    for k in range(1, 10):
        em_fields["GOAL%d" % k] = "#GOAL%d" % k
    for n in OPENING:
        em_fields[n] = "#" + n
    objects.append({"name": "EpisodeManager", "roles": {"EpisodeManager": em_fields}})
    objects.append({"name": "op_manager", "note": "its short opening is not offered; it switches the music and "
                    "the tutorial buttons when play starts",
                    "roles": {"op_manager": {
                        "Fadeinout": "#Fadeinout", "Fadeinout3": "#Fadeinout3", "SlotPanel": "/Inventory",
                        "ALLOWPanel": "/HUD", "tyutoriaruPanel": "#tyutoriaruPanel",
                        "tyutoriaruStart": "#tyutoriaruStart",
                        "tyutoriaruOpeningbutton": "#tyutoriaruOpeningbutton",
                        "tyutoriarumenuingbutton": "#tyutoriarumenuingbutton", "bgm1": "#BGMObject"}}})
    ed_fields = {"ENDimageanim1": "#ENDimageanim1", "ENDimageanim2": "#ENDimageanim2", "suukagetu": "#suukagetu",
                 "Fin": "#EDFin", "GOALwhite1": "#GOALwhite1", "GOALwhite2": "#GOALwhite2",
                 "Fadeinout": "#Fadeinout", "SlotPanel": "/Inventory", "ALLOWPanel": "/HUD",
                 "bgm1": "#BGMObject", "bgm2": "#BGMObject2"}
    for k in range(1, 5):
        ed_fields["ENDimage%d" % k] = "#ENDimage%d" % k
    for n in ENDING:
        ed_fields[n] = "#" + n
    objects.append({"name": "ED_manager", "note": "the door of the goal runs the escape instead; no button "
                    "opens this ending (content/MAP.md, operations left unbound)",
                    "roles": {"ED_manager": ed_fields}})
    objects.append({"name": "Tutorial", "roles": {"tyutoriaru": {
        "Panelon": "#tyutoriaruStart", "iti": "#iti", "ni": "#ni", "san": "#san", "yon": "#yon", "go": "#go",
        "roku": "#roku", "nana": "#nana", "migi": "#migi", "hidari": "#hidari", "closebutton": "#closebutton"}}})

    objects.append({"name": "Blackbord", "shown": False, "rect": SCREEN,
                    "image": {"picture": "", "color": "#000000", "taps": True}})
    # Drawn with the HUD, so that the menu's and the hints' panels lie over it.
    objects.append({"name": "musicContoroller", "parent": "#HUD", "shown": False, "rect": [-360, 695, 260, 110],
                    "note": "the play-time controls of the story layer",
                    "children": [button("tyutoriarumenuingbutton", [0, 0, 240, 110], "あそびかた",
                                        [call(OP, "Tytoriaru_open"), call(TUTORIAL, "tyutoopenmunue")],
                                        color="#f0e0c0", size=36)]})
    # Drawn 90 high inside its 110-high tap area, like the other buttons of the HUD.
    objects[-1]["children"][0]["image"]["picture"] = "button_hud_wide"
    objects.append(tutorial())
    objects.append(first_entry_panel())

    # The white flash of arrival outside; it fades and stays clear.
    objects.append({"name": "whitegoal2", "shown": False, "rect": SCREEN, "opacity": 0,
                    "image": {"picture": "", "color": "#ffffff"},
                    "animator": {"default": "flash", "states": [
                        {"name": "flash", "length": 2,
                         "tracks": [{"target": ".", "prop": "opacity", "keys": [[0, 1], [2, 0]]}]}]}})

    opening_ops = ["Start2", "Start3", "Start4", "Start5", None]
    for i, (n, sentences) in enumerate(OPENING.items()):
        ep = [call(EM, opening_ops[i])] if opening_ops[i] else PLAY_AFTER_OPENING
        objects.append(talk_box(n, "TALKMANAGER2", sentences, ep, skip=SKIP_IN_OPENING))
    for k in range(1, 10):
        n = "GOAL%d" % k
        extra = None
        if k == 7:
            extra = [button("GOAL7Home", [-120, 0, 300, 110], "このまま帰る", [call(EM, "Goal10")],
                            color="#5a4632", text_color=CREAM, size=34)]
        objects.append(talk_box(n, "TALKMANAGER2", ESCAPE[n], [call(EM, "Goal%d" % k)], skip=SKIP_ESCAPE,
                                extra_buttons=extra))

    # The ending story's own overlays and boxes (hidden by its start step).
    objects.append({"name": "GOALwhite1", "shown": False, "rect": SCREEN, "image": {"color": "#ffffffcc"}})
    objects.append({"name": "GOALwhite2", "shown": False, "rect": SCREEN, "image": {"color": "#ffffff"}})
    objects.append({"name": "ENDimageanim1", "shown": False, "rect": [0, 200, 800, 600],
                    "image": {"picture": "ending_anim1", "color": "#3a3a5a"}})
    objects.append({"name": "ENDimageanim2", "shown": False, "rect": [0, 200, 800, 600],
                    "image": {"picture": "ending_anim2", "color": "#4a3a5a"}})
    objects.append({"name": "suukagetu", "shown": False, "rect": SCREEN, "image": {"color": "#000000"},
                    "children": [label("suukagetuLabel", "数か月後――", [0, 0, 800, 120], 72)]})
    objects.append({"name": "EDFin", "shown": False, "rect": SCREEN, "image": {"picture": "fin", "color": "#000000"},
                    "children": [label("EDFinLabel", "おしまい", [0, 0, 800, 120], 80)]})
    ending_ops = ["End_story1", "End_story2", "End_story3", "End_story4", "End_story5"]
    for i, (n, sentences) in enumerate(ENDING.items()):
        cls = "TAlkMANAGER" if i < 2 else "TALKMANAGER0"
        objects.append(talk_box(n, cls, sentences, [call(ED, ending_ops[i])], skip=[call(ED, "Skip_endinig")]))

    objects.append(fade("Fadeinout3", "fadein3", [[0, 0], [1, 1]]))
    objects.append(fade("Fadeinout", "fadeinout", [[0, 0], [1, 1], [2, 1], [3, 0]]))
    objects.append({"name": "Buttongard", "shown": False, "rect": SCREEN,
                    "image": {"picture": "", "color": "#00000000", "taps": True}})
    for n in ["Fadeout", "goalwhite", "Buttongardcolor", "Fin", "StoryBgm2", "StoryBgm3"]:
        objects.append({"name": n, "shown": False, "note": "hidden at every entry; no step shows it"})

    objects.append(opening_pictures())
    objects.append(escape_pictures())
    # The exit door itself (under its lock) belongs to the rooms' navigation content.
    return objects


def end_scene():
    return {"objects": [
        {"name": "Systems", "children": [
            {"name": "savemanage", "roles": {"savemanage": {}}},
            {"name": "SEENCHANGE", "roles": {"SEENCHANGE": {}}},
            {"name": "AfterGame", "roles": {"sinpleobject": {
                "object1": "#object1", "congu": "#congu", "hakusyu": "#hakusyu", "Fadein": "#Fadein",
                "pimzelkun": "#pimzelkun"}}},
            # The review-prompt part: the ways back to the title and their notices wait 6.5 s.
            {"name": "ReviewPrompt", "roles": {"reviewIOS": {
                "Backtitle": "#BackToTitle", "Backtitle2": "#TitleButton", "osirase": "#EndNotice",
                "osirase2": "#EndNotice2"}}}]},
        {"name": "Canvas", "canvas": {"mode": "overlay", "order": 0}, "rect": SCREEN, "children": [
            {"name": "EndPicture", "rect": SCREEN, "image": {"picture": "end_picture", "color": "#1f2a44"}},
            {"name": "congu", "rect": SCREEN, "image": {"picture": "congratulation", "color": "#ffffff"},
             "button": [call("#AfterGame", "tapnext")],
             "children": [label("conguTitle", "脱出成功！", [0, 330, 900, 160], 110, "#f7d774"),
                          label("conguText", "おめでとうございます！\n中華料理店から\nみごと脱出しました。",
                                [0, 80, 860, 260], 52, CREAM),
                          label("conguTap", "タップしてつづける", [0, -300, 800, 70], 40, "#ffffffaa")]},
            {"name": "hakusyu", "sound": {"channel": "applause", "clip": "hakusyu", "playOnShow": True},
             "rect": [0, 560, 600, 100],
             "children": [label("hakusyuLabel", "👏 パチパチパチ 👏", [0, 0, 600, 90], 44, "#f7d774")]},
            {"name": "PimzelButton", "rect": [360, -640, 220, 120], "image": {"picture": "pimzel_face",
                                                                              "color": "#f0e0c0"},
             "button": [call("#AfterGame", "pimzelopen")],
             "children": [label("PimzelButtonLabel", "つくった人", [0, 0, 200, 100], 34, "#3b1b0b")]},
            button("BackToTitle", [-300, -640, 360, 110], "タイトルへ", [call("#SEENCHANGE", "TitelScene")],
                   size=40),
            label("EndNotice", "またあそびにきてね！", [0, -722, 800, 50], 32, CREAM),
            # The thanks panel after the ways back to the title, so that its dim lies over them.
            {"name": "object1", "rect": SCREEN, "image": {"picture": "", "color": "#000000cc", "taps": True},
             "children": [
                 {"name": "object1Card", "rect": [0, 0, 860, 1040],
                  "image": {"picture": "thanks_card", "color": "#fff8ea", "taps": True}},
                 label("object1Title", "あそんでくれて\nありがとう！", [0, 380, 780, 180], 60, "#7a1f1f"),
                 label("object1Text", "よかったら感想を聞かせてください。\nほかの脱出ゲームもあります。",
                       [0, 220, 780, 140], 34, "#3b1b0b"),
                 button("ReviewButton", [0, 60, 600, 110], "レビューを書く",
                        # The store's own review prompt first (none on these platforms), then the store page.
                        [call("#ReviewPrompt", "StartRate"), call("#AfterGame", "reviewOpen")],
                        color=RED, text_color="#ffffff"),
                 button("LineButton", [0, -80, 600, 110], "公式アカウント", [call("#AfterGame", "lineOpen")],
                        color="#3a7d3a", text_color="#ffffff"),
                 button("TitleButton", [0, -220, 600, 110], "タイトルへもどる", [call("#SEENCHANGE", "TitelScene")]),
                 label("EndNotice2", "タイトルから、はじめからも つづきからも あそべます", [0, -300, 820, 50], 32,
                       "#3b1b0b"),
                 button("CloseButton", [0, -380, 360, 110], "とじる", [call("#AfterGame", "Close")],
                        color="#7f8c8d", text_color="#ffffff"),
                 {"name": "pimzelkun", "rect": [0, 0, 860, 1040],
                  "image": {"picture": "pimzel", "color": "#f3e2c7", "taps": True},
                  "children": [
                      label("pimzelTitle", "つくった人", [0, 400, 700, 90], 56, "#3b1b0b"),
                      {"name": "pimzelPicture", "rect": [0, 170, 360, 320],
                       "image": {"picture": "pimzel_mascot", "color": "#d9a441"}},
                      button("InstagramButton", [0, -60, 600, 110], "写真のページ",
                             [call("#AfterGame", "pimzelinstagram")], color="#8a3a7a", text_color="#ffffff"),
                      button("TwitterButton", [0, -200, 600, 110], "つぶやきのページ",
                             [call("#AfterGame", "pimzelTwitter")], color="#35557a", text_color="#ffffff"),
                      button("PimzelClose", [0, -380, 360, 110], "とじる", [call("#AfterGame", "Close")],
                             color="#7f8c8d", text_color="#ffffff")]}]},
            {"name": "Fadein", "rect": SCREEN, "image": {"picture": "", "color": "#000000", "taps": True},
             "animator": {"default": "fadeout", "states": [
                 {"name": "fadeout", "length": 1.5,
                  "tracks": [{"target": ".", "prop": "opacity", "keys": [[0, 1], [1.5, 0]]}]}]}},
        ]},
    ]}


GENERATED = "written by tools/gen_story_content.py: edit the texts there and run it again"


def write(path, data):
    # The file says first that it is written by this script.
    doc = {"generated": GENERATED}
    doc.update(data if isinstance(data, dict) else {"objects": data})
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("scenes/sample/story.json", story_objects())
    write("scenes/End.json", end_scene())
