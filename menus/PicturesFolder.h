#pragma once
#include <ctime>
#include <string>

// Where a shared result card lands on a desktop, which has no share sheet: the user's pictures
// folder as the desktop names it, under "Vorlo/".
class PicturesFolder {
public:
    /// The pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when
    /// unset), else of the environment, else ~/Pictures. Empty when there is no home folder.
    static std::string location();
    /// XDG_PICTURES_DIR of a user-dirs.dirs text with $HOME expanded; empty when the text sets none in
    /// one of the two forms the format allows ("$HOME/..." or "/...", in double quotes).
    static std::string parseUserDirs(const std::string& text, const std::string& home);
    /// "2024-10-05_12-00-00_212.5m.png" for a card of that local time and distance.
    static std::string cardFileName(const std::tm& local, float distance);
    /// Copies `source` into <location>/Vorlo/ under the card name, never over an existing file.
    /// Returns the new file's path, or empty with the reason in `error`.
    static std::string saveCard(const std::string& source, std::time_t when, float distance,
                                std::string& error);
};
