"""How the jumper figure places its parts; shared by the pose art and the pose pictures in docs/.

All sizes are in points of the frames (pixels / 2.4). Fractions are of a body frame, measured
from its top-left corner.
"""
import asset_names

# (headX, headY, headRotation, pivotX, pivotY) per body frame: (pivotX, pivotY) is pinned to the
# rig's anchor (where the skis are), (headX, headY) is where the head's anchor goes.
HEAD_POSES = {
    "sitting": (0.373, 0.034, 0, 0.72, 0.972),
    "sitting_to_init_1": (0.056, 0.071, 0, 0.966, 0.964),
    "sitting_to_init_2": (0.326, 0.042, 0, 0.966, 0.964),
    "sitting_to_init_3": (0.67, 0.046, 0, 0.966, 0.964),
    "init": (0.96, 0.26, 0, 0.87, 0.959),
    "init_to_flying_3": (0.942, 0.077, 0, 0.256, 0.98),
    "flying_1": (0.95, 0.088, 0, 0.1, 0.963),
    "flying_2": (0.95, 0.086, 0, 0.11, 0.963),
    "fall_face_2": (0.69, 0.087, 0, 0.147, 0.965),
    "fall_face_1": (0.793, 0.087, 0, 0.168, 0.965),
    "fall_back_1": (0.93, 0.072, 0, 0.18, 0.97),
    "fall_back_2": (0.969, 0.8, 0, 0.028, 0.925),
    "landing_2": (0.955, 0.344, 0, 0.126, 0.962),
    "done": (0.48, 0.03, 0, 0.731, 0.976),
    "done_telemark": (0.48, 0.035, 0, 0.85, 0.971),
    "fall_sit_1": (0.554, 0.038, 0, 0.952, 0.974),
    "fall_sit_2": (0.324, 0.061, 0, 0.972, 0.958),
    "fall_face_3": (0.732, 0.323, 0, 0.023, 0.78),
    "fall_back_3": (0.027, 0.755, -90, 0.96, 0.915),
    "standing": (0.487, 0.227, 0, 0.732, 0.98),
}
# Frames shown only inside an animation keep the head pose of the frame they follow.
HEAD_POSE_OF = asset_names.ANIMATED_WITH

# Anchors of the rig's parts (x from the left, y from the bottom, as the engine counts them).
ROOT_ANCHOR = (0.5, 0.08)
SKI_ANCHOR = (0.42, 0.45)
SKI_POSITION = (0.5, 0.085)
HEAD_ANCHOR = (0.43, 0.32)

# The mannequin puts the standing frame's bottom-left corner here inside the empty rig frame.
MANNEQUIN_BODY_AT = (48, 5)
MANNEQUIN_HEAD_AT = (0.52, 0.85)
MANNEQUIN_SKI_AT = (0.5, 0.02)
MANNEQUIN_SKI_ANCHOR = (0.42, 0.5)

# Canvas of the standing frame; the empty rig frame is 2 x 48 points wider so that the mannequin's
# body sits in its middle.
STANDING_SIZE = (52, 60)
EMPTY_SIZE = (STANDING_SIZE[0] + 2 * MANNEQUIN_BODY_AT[0], 100)

# Typical rig rotations (root, skis) in a jump, degrees clockwise, used for the pose pictures.
POSE_ROTATIONS = {
    "sitting": (0, 51.6), "sitting_to_init_1": (51.6, 0), "sitting_to_init_2": (51.6, 0),
    "sitting_to_init_3": (51.6, 0), "init": (40, 0), "init_to_flying_3": (7, -7),
    "flying_1": (15, -15), "flying_2": (15, -15), "landing_2": (-30, 45), "done": (25, 0),
    "done_telemark": (25, 0), "fall_sit_1": (20, 0), "fall_sit_2": (20, 0),
    "fall_face_1": (32, -32), "fall_face_2": (32, -32), "fall_face_3": (25, 0),
    "fall_back_1": (-60, 60), "fall_back_2": (-100, 60), "fall_back_3": (20, 0),
    "fall_back_4": (20, 0), "standing": (2, 0), "standing_2": (2, 0), "standing_3": (2, 0),
}
TELEMARK_POSES = {"done_telemark"}


def head_pose(pose):
    return HEAD_POSES[HEAD_POSE_OF.get(pose, pose)]
