/*
 * Gives the game's events their names and describes what travels with each of them. A sender posts
 * a name to the event dispatcher, with or without a pointer to a payload, and that pointer says
 * nothing about its type. The payload kinds and the catalogue fill this gap by pairing names with
 * what the pointer leads to. Each constant's text repeats its identifier, so a name seen at run
 * time can be searched for in the code.
 */
#pragma once
#include <string>
#include <vector>

// Every named event of the game. Parts that are not owner and owned talk only through these.
namespace GameEvents {

// Posted without a payload as the last step of entering the background, when the animation has
// been stopped, the settings saved and the audio paused.
inline constexpr const char* EVENT_PAUSE_GAME = "EVENT_PAUSE_GAME";
// The counterpart of the pause, posted without a payload once the animation and the audio have
// been told to run again.
inline constexpr const char* EVENT_RESUME_GAME = "EVENT_RESUME_GAME";
// Posted by the launcher's ticker after it has handed the game scene to the director, so the
// scene's layers already exist when it goes out. Posting it before they are created would leave
// them no chance to hear it.
inline constexpr const char* EVENT_SHOW_SPLASH_SCREEN = "EVENT_SHOW_SPLASH_SCREEN";
// The jump bench posts this with a pointer to a Vec2 in design points, such as {240, 160}, the
// middle of the 480 x 320 design area. The same bench shows that one name serves several purposes:
// a first touch starts the jump, and another at the ideal takeoff point makes the figure take off.
inline constexpr const char* EVENT_TOUCH_BEGAN = "EVENT_TOUCH_BEGAN";
inline constexpr const char* EVENT_TOUCH_MOVED = "EVENT_TOUCH_MOVED";
// In the jump bench the first release follows its touch at once, while the second is held back
// until the figure is in the air less than 0.3 above the ground. A touch therefore needs its
// matching end, and the time between them matters.
inline constexpr const char* EVENT_TOUCH_ENDED = "EVENT_TOUCH_ENDED";
inline constexpr const char* EVENT_GAME_RESET = "EVENT_GAME_RESET";
inline constexpr const char* EVENT_GAME_NEXT_ROUND = "EVENT_GAME_NEXT_ROUND";
inline constexpr const char* EVENT_JUMP_START = "EVENT_JUMP_START";
inline constexpr const char* EVENT_ZOOM_OUT = "EVENT_ZOOM_OUT";
inline constexpr const char* EVENT_NO_ENERGY = "EVENT_NO_ENERGY";
inline constexpr const char* EVENT_JUMP_JUMP = "EVENT_JUMP_JUMP";
inline constexpr const char* EVENT_JUMP_PHASE_LANDING = "EVENT_JUMP_PHASE_LANDING";
inline constexpr const char* EVENT_TOO_EARLY_FOR_LANDING = "EVENT_TOO_EARLY_FOR_LANDING";
inline constexpr const char* EVENT_JUMP_IDLE = "EVENT_JUMP_IDLE";
inline constexpr const char* EVENT_HIDE_STANDINGS = "EVENT_HIDE_STANDINGS";
inline constexpr const char* EVENT_SHOW_NEXT_JUMP = "EVENT_SHOW_NEXT_JUMP";
inline constexpr const char* EVENT_SHOW_NEXT_GAME = "EVENT_SHOW_NEXT_GAME";
inline constexpr const char* EVENT_SHOW_TOURNAMENT = "EVENT_SHOW_TOURNAMENT";
inline constexpr const char* EVENT_SHOW_CLASSIC = "EVENT_SHOW_CLASSIC";
inline constexpr const char* EVENT_SHOW_PLAYER_AND_ROUND = "EVENT_SHOW_PLAYER_AND_ROUND";
inline constexpr const char* EVENT_JUMP_PHASE_IDLE = "EVENT_JUMP_PHASE_IDLE";
inline constexpr const char* EVENT_JUMP_PHASE_INIT = "EVENT_JUMP_PHASE_INIT";
inline constexpr const char* EVENT_JUMP_STATUS_RAMP = "EVENT_JUMP_STATUS_RAMP";
inline constexpr const char* EVENT_JUMP_START_FOR_TOURNAMENT = "EVENT_JUMP_START_FOR_TOURNAMENT";
inline constexpr const char* EVENT_COMMENT_TIMING = "EVENT_COMMENT_TIMING";
inline constexpr const char* EVENT_TOO_EARLY_FOR_JUMP = "EVENT_TOO_EARLY_FOR_JUMP";
inline constexpr const char* EVENT_JUMP_STATUS_AIR = "EVENT_JUMP_STATUS_AIR";
inline constexpr const char* EVENT_JUMP_PHASE_FLYING = "EVENT_JUMP_PHASE_FLYING";
inline constexpr const char* EVENT_JUMP_100M = "EVENT_JUMP_100M";
inline constexpr const char* EVENT_JUMP_200M = "EVENT_JUMP_200M";
inline constexpr const char* EVENT_JUMP_240M = "EVENT_JUMP_240M";
inline constexpr const char* EVENT_UPDATE_DISTANCE = "EVENT_UPDATE_DISTANCE";
inline constexpr const char* EVENT_JUMP_TOUCHDOWN = "EVENT_JUMP_TOUCHDOWN";
inline constexpr const char* EVENT_DAILY_EXPERIENCE_REWARD = "EVENT_DAILY_EXPERIENCE_REWARD";
inline constexpr const char* EVENT_JUMP_STATUS_LAND_OK = "EVENT_JUMP_STATUS_LAND_OK";
inline constexpr const char* EVENT_JUMP_STATUS_LAND_FAILED = "EVENT_JUMP_STATUS_LAND_FAILED";
inline constexpr const char* EVENT_JUMP_TELEMARK = "EVENT_JUMP_TELEMARK";
inline constexpr const char* EVENT_JUMP_END_FOR_TOURNAMENT = "EVENT_JUMP_END_FOR_TOURNAMENT";
inline constexpr const char* EVENT_SHOW_STANDINGS = "EVENT_SHOW_STANDINGS";
inline constexpr const char* EVENT_JUMP_NEW_RECORD = "EVENT_JUMP_NEW_RECORD";
inline constexpr const char* EVENT_ZOOM_IN = "EVENT_ZOOM_IN";
// The tutorial names are not declared in numerical order. Nothing depends on that, since events
// are told apart by their text and not by their position here.
inline constexpr const char* EVENT_SHOW_TUTORIAL_2 = "EVENT_SHOW_TUTORIAL_2";
inline constexpr const char* EVENT_SHOW_TUTORIAL_3 = "EVENT_SHOW_TUTORIAL_3";
inline constexpr const char* EVENT_SHOW_TUTORIAL_4 = "EVENT_SHOW_TUTORIAL_4";
inline constexpr const char* EVENT_SHOW_TUTORIAL_5 = "EVENT_SHOW_TUTORIAL_5";
inline constexpr const char* EVENT_HIDE_TUTORIAL = "EVENT_HIDE_TUTORIAL";
inline constexpr const char* EVENT_SHOW_TUTORIAL_1 = "EVENT_SHOW_TUTORIAL_1";
inline constexpr const char* EVENT_ENERGY_CHANGED = "EVENT_ENERGY_CHANGED";
inline constexpr const char* EVENT_MONEY_CHANGED = "EVENT_MONEY_CHANGED";
inline constexpr const char* EVENT_EXPERIENCE_ADDED = "EVENT_EXPERIENCE_ADDED";
inline constexpr const char* EVENT_MONEY_ADDED = "EVENT_MONEY_ADDED";
inline constexpr const char* EVENT_ENERGY_BAR_TAP = "EVENT_ENERGY_BAR_TAP";
inline constexpr const char* EVENT_CHEATING_PENALTY = "EVENT_CHEATING_PENALTY";
inline constexpr const char* EVENT_ITEM_UNLOCKED = "EVENT_ITEM_UNLOCKED";
// The frame bench posts this name and the wardrobe's with no payload to bring the page up over the
// game before timing it.
inline constexpr const char* EVENT_SHOW_MAIN_PAGE = "EVENT_SHOW_MAIN_PAGE";
inline constexpr const char* EVENT_SHOW_WARDROBE = "EVENT_SHOW_WARDROBE";
inline constexpr const char* EVENT_SHOW_STATISTICS = "EVENT_SHOW_STATISTICS";
inline constexpr const char* EVENT_SHOW_ABOUT = "EVENT_SHOW_ABOUT";
inline constexpr const char* EVENT_SHOW_WHATS_NEW = "EVENT_SHOW_WHATS_NEW";
inline constexpr const char* EVENT_EDIT_PROFILE = "EVENT_EDIT_PROFILE";
inline constexpr const char* EVENT_SHOW_SERVICE = "EVENT_SHOW_SERVICE";
inline constexpr const char* EVENT_SHOW_TOURNAMENTS_INFO = "EVENT_SHOW_TOURNAMENTS_INFO";
inline constexpr const char* EVENT_SHOW_SPONSOR = "EVENT_SHOW_SPONSOR";
inline constexpr const char* EVENT_HIDE_NEW_JUMP_PAGE = "EVENT_HIDE_NEW_JUMP_PAGE";
inline constexpr const char* EVENT_ICLOUD_VALUES_UPDATED = "EVENT_ICLOUD_VALUES_UPDATED";
inline constexpr const char* EVENT_FETCHED_LEADERBOARD_RANK = "EVENT_FETCHED_LEADERBOARD_RANK";
inline constexpr const char* EVENT_SHARE_SOCIAL_SUCCESS = "EVENT_SHARE_SOCIAL_SUCCESS";
inline constexpr const char* EVENT_TOURNAMENTS_UPDATED = "EVENT_TOURNAMENTS_UPDATED";
inline constexpr const char* EVENT_NEWS_UPDATED = "EVENT_NEWS_UPDATED";
inline constexpr const char* EVENT_BANNERS_UPDATED = "EVENT_BANNERS_UPDATED";
inline constexpr const char* EVENT_STANDINGS_UPDATED = "EVENT_STANDINGS_UPDATED";

/// What the payload pointer of an event points to.
enum class PayloadKind {
    None,         // null
    Point,        // two floats, design points, origin bottom left
    Pair,         // two floats whose meaning the event gives
    MenuItem,     // the pressed menu item, or null
    TournamentId, // one int
    TournamentList,
    NewsList,
    BannerList,
};

// One row of the catalogue, tying a name to the kind of data its payload pointer leads to.
struct EventInfo {
    // A plain pointer that owns nothing. The constants above are string literals, which live as
    // long as the program, so a row may point to them without a copy.
    const char* name;
    // Tells a reader of the payload which type to expect. It has to agree with what the senders
    // pass, because the compiler cannot check a type behind an untyped pointer.
    PayloadKind payload;
};

/// Every event name with its payload kind.
const std::vector<EventInfo>& catalogue();

} // namespace GameEvents
