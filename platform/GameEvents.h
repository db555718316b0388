#pragma once
#include "core/CoreEvents.h"

#include <string>
#include <vector>

// Every named event of the game; the rules' own are in core/CoreEvents.h. Parts that are not owner
// and owned talk only through these.
namespace GameEvents {

inline constexpr const char* EVENT_PAUSE_GAME = "EVENT_PAUSE_GAME";
inline constexpr const char* EVENT_RESUME_GAME = "EVENT_RESUME_GAME";
inline constexpr const char* EVENT_SHOW_SPLASH_SCREEN = "EVENT_SHOW_SPLASH_SCREEN";
inline constexpr const char* EVENT_TOUCH_BEGAN = "EVENT_TOUCH_BEGAN";
inline constexpr const char* EVENT_TOUCH_MOVED = "EVENT_TOUCH_MOVED";
inline constexpr const char* EVENT_TOUCH_ENDED = "EVENT_TOUCH_ENDED";
inline constexpr const char* EVENT_GAME_RESET = "EVENT_GAME_RESET";
inline constexpr const char* EVENT_GAME_NEXT_ROUND = "EVENT_GAME_NEXT_ROUND";
inline constexpr const char* EVENT_SHOW_CLASSIC = "EVENT_SHOW_CLASSIC";
inline constexpr const char* EVENT_SHOW_PLAYER_AND_ROUND = "EVENT_SHOW_PLAYER_AND_ROUND";
inline constexpr const char* EVENT_SHOW_TUTORIAL_1 = "EVENT_SHOW_TUTORIAL_1";
inline constexpr const char* EVENT_ENERGY_BAR_TAP = "EVENT_ENERGY_BAR_TAP";
inline constexpr const char* EVENT_ITEM_UNLOCKED = "EVENT_ITEM_UNLOCKED";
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
inline constexpr const char* EVENT_REPLAY_STARTED = "EVENT_REPLAY_STARTED";
inline constexpr const char* EVENT_REPLAY_ENDED = "EVENT_REPLAY_ENDED";
inline constexpr const char* EVENT_WINDOW_FOCUS_LOST = "EVENT_WINDOW_FOCUS_LOST";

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

struct EventInfo {
    const char* name;
    PayloadKind payload;
};

/// Every event name with its payload kind.
const std::vector<EventInfo>& catalogue();

} // namespace GameEvents
