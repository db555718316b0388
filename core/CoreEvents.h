/*
 * Gives the rules and their listeners one shared spelling for each event, so that a mistyped name
 * fails to compile instead of going unheard. Each constant points to text equal to its own
 * identifier. The names travel through CoreListener::onCoreEvent, which has one form without data
 * and one with a CorePair; nothing in a constant tells which form its event uses.
 */
#pragma once

// The names of the events the rules post, in the game's one namespace of event names. The
// presentation hears them through CoreListener and passes them on under the same names.
namespace GameEvents {

// Being inline, each constant is one object shared by all the sources that include it. The text is
// a string literal and lives as long as the program, so a receiver may keep the pointer without
// copying.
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
inline constexpr const char* EVENT_JUMP_PHASE_IDLE = "EVENT_JUMP_PHASE_IDLE";
inline constexpr const char* EVENT_JUMP_PHASE_INIT = "EVENT_JUMP_PHASE_INIT";
inline constexpr const char* EVENT_JUMP_STATUS_RAMP = "EVENT_JUMP_STATUS_RAMP";
// EVENT_JUMP_START is a prefix of this name, so names have to be compared whole; a prefix test
// would take one event for the other.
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
// The numbered tutorial names run from 2 to 5, with no 1, and a single EVENT_HIDE_TUTORIAL carries
// no number.
inline constexpr const char* EVENT_SHOW_TUTORIAL_2 = "EVENT_SHOW_TUTORIAL_2";
inline constexpr const char* EVENT_SHOW_TUTORIAL_3 = "EVENT_SHOW_TUTORIAL_3";
inline constexpr const char* EVENT_SHOW_TUTORIAL_4 = "EVENT_SHOW_TUTORIAL_4";
inline constexpr const char* EVENT_SHOW_TUTORIAL_5 = "EVENT_SHOW_TUTORIAL_5";
inline constexpr const char* EVENT_HIDE_TUTORIAL = "EVENT_HIDE_TUTORIAL";
inline constexpr const char* EVENT_ENERGY_CHANGED = "EVENT_ENERGY_CHANGED";
inline constexpr const char* EVENT_MONEY_CHANGED = "EVENT_MONEY_CHANGED";
inline constexpr const char* EVENT_EXPERIENCE_ADDED = "EVENT_EXPERIENCE_ADDED";
// This text differs from EVENT_MONEY_CHANGED, so code that matches one name does not hear the
// other.
inline constexpr const char* EVENT_MONEY_ADDED = "EVENT_MONEY_ADDED";
inline constexpr const char* EVENT_CHEATING_PENALTY = "EVENT_CHEATING_PENALTY";

} // namespace GameEvents
