"""Every asset name the game can ask for: the one list the builder and the checker share.

Formatted names (for example "sponsor_%i.png" or "jumper_%s_label_%i.png") are expanded here
over every value the game can give them.
"""

# Poses of the jumper figure and of the mannequin. Every pose has a suit layer and the start-number
# layers, all on one canvas.
POSES = [
    "sitting", "sitting_to_init_1", "sitting_to_init_2", "sitting_to_init_3", "init",
    "init_to_flying_3", "flying_1", "flying_2", "landing_2", "done", "done_telemark",
    "fall_sit_1", "fall_sit_2", "fall_face_1", "fall_face_2", "fall_face_3",
    "fall_back_1", "fall_back_2", "fall_back_3", "fall_back_4",
    "standing", "standing_2", "standing_3",
]
# Frames shown only inside an animation of another pose, whose anchor they keep.
ANIMATED_WITH = {"fall_back_4": "fall_back_3", "standing_2": "standing", "standing_3": "standing"}
# Player numbers 1 to 4, and the fixed number of the pink suit.
LABELS = ["label_1", "label_2", "label_3", "label_4", "label_25"]
BODY_LAYERS = ["dress_generic"] + LABELS

HEADS = [
    "northwind", "wildcat", "evergreen", "glimmer", "springer", "thunder", "skylark", "meteor",
    "rookie", "bandit", "falcon", "sparrow", "hawk", "comet", "drifter", "pilot", "diver",
    "nomad", "crooner", "rocketeer", "tycoon", "showman", "mammoth", "moustache", "reaper",
    "captain", "longbeard", "groove", "detective", "tophat", "jester", "masked", "muscles",
]
HEAD_VIEWS = ["front_look", "camera_look", "wardrobe"]

SKIS = ["green", "blue", "red", "cyan", "yellow", "orange", "gray", "black", "pink"]
SKI_VIEWS = ["normal", "telemark", "wardrobe"]

SUIT_KEYS = ["jumper_01", "jumper_02", "jumper_03", "jumper_04", "jumper_pink",
             "jumper_05", "jumper_06", "jumper_07"]

SPONSOR_IDS = list(range(101, 124))
FAN_COUNT = 10
FLAG_DISTANCES = [50, 100, 150, 200, 250]

SCENERY = [
    "ambient_branch.png", "ambient_flag_last_jump.png", "ambient_bench.png", "ambient_tower.png",
    "ambient_transparent_ramp.png", "ambient_transparent_arena.png", "ambient_tribune.png",
    "ambient_cloud_1.png", "ambient_cloud_2.png", "ambient_tree_1.png", "ambient_tree_2.png",
] + ["ambient_flag_%im.png" % d for d in FLAG_DISTANCES]

BUTTONS = [
    "menu_button_blue.png", "menu_button_blue_pressed.png",
    "menu_button_wide.png", "menu_button_wide_pressed.png",
    "menu_button_wide_small_blue.png", "menu_button_wide_small_blue_pressed.png",
    "menu_button_wide_small_blue_disabled.png",
    "menu_button_wide_small_green.png", "menu_button_wide_small_green_pressed.png",
    "menu_button_wide_small_green_disabled.png",
]
ICONS = [
    "menu_exit.png", "menu_info.png", "menu_info2.png", "menu_game_center.png",
    "menu_game_center_small.png", "menu_wardrobe.png", "menu_tournaments.png", "menu_share.png",
    "menu_user_profile.png",
]
SHAPES = ["menu_circle_white.png", "menu_circle_large_white.png", "menu_rectangle_white.png"]
TOGGLES = ["settings_%s_%s.png" % (what, state)
           for what in ("sound", "icloud", "replay") for state in ("on", "off")]
HUD = ["energy_bar.png", "tutorial_arrow.png"]
SPLASH = ["splash_kestran_logo.png", "splash_game_logo.png", "splash_qelm_logo.png",
          "splash_partner_logo.png", "splash_jumper.png"]
BADGES = ["badge_app_store.png", "badge_google_play.png"]
# The share card's QR code of the game's web address (the name is ours).
QR_CODE = "share_qr_code.png"
# The address the share card prints and its QR code encodes.
WEB_ADDRESS = "vorlo.example.com"


def jumper_frames():
    names = ["jumper_empty.png"]
    for pose in POSES:
        names += ["jumper_%s_%s.png" % (pose, layer) for layer in BODY_LAYERS]
    return names


def item_frames():
    names = ["head_%s_%s.png" % (h, v) for h in HEADS for v in HEAD_VIEWS]
    names += ["skis_%s_%s.png" % (c, v) for c in SKIS for v in SKI_VIEWS]
    names += ["%s_wardrobe.png" % key for key in SUIT_KEYS]
    return names


def scenery_frames():
    names = list(SCENERY)
    names += ["ambient_fan%i_%i.png" % (n, f) for n in range(1, FAN_COUNT + 1) for f in (1, 2)]
    return names


def sponsor_frames():
    return ["sponsor_%i.png" % i for i in SPONSOR_IDS] + \
           ["sponsor_%i_square.png" % i for i in SPONSOR_IDS]


def ui_frames():
    return BUTTONS + ICONS + SHAPES + TOGGLES + HUD + SPLASH + BADGES + [QR_CODE]


def all_frames():
    return jumper_frames() + item_frames() + scenery_frames() + sponsor_frames() + ui_frames()


# The atlas packs these groups apart, in this order: the menu art first, so that changes to the
# figure or the hill leave it where it is.
FRAME_GROUPS = [ui_frames(), sponsor_frames(), scenery_frames(), item_frames(), jumper_frames()]


ATLAS = ["sprites_0-hd.plist", "sprites_0-hd.png"]
PICTURES = ["background_mountains.png", "background_menu.png"]
FONTS = ["Dosis-Bold.otf", "Dosis-Regular.otf"]


def numbered(stem, count):
    return ["audio/22_%s_%02i.mp3" % (stem, i) for i in range(1, count + 1)]


SOUNDS = (
    numbered("ambient_long", 4)
    + ["audio/22_%s.mp3" % n for n in
       ("start", "init", "jump", "flying", "landing", "skiing", "stopping", "fanfare_record",
        "tada")]
    + numbered("ambient_air", 3) + numbered("ambient_jump_ok", 2)
    + numbered("ambient_jump_fail", 7) + numbered("ambient_cheer", 2)
    + numbered("ambient_kestran", 2) + numbered("ambient_slovenija", 2)
    + numbered("ambient_kurenti", 4) + numbered("ambient_golica", 4)
    + numbered("ambient_fanclub", 2) + numbered("ambient_raglja", 1)
)
# SDL_mixer cannot decode the ".m4a" the game names; the audio layer falls back to the same path
# with ".ogg", which is what we ship.
COUNTDOWN_NAMED = "audio/22_tutorial_countdown.m4a"
COUNTDOWN = "audio/22_tutorial_countdown.ogg"
ALL_SOUNDS = SOUNDS + [COUNTDOWN]


def all_files():
    """Every file of the asset folder the game opens by name (the atlas frames excluded)."""
    return ATLAS + PICTURES + FONTS + ALL_SOUNDS
