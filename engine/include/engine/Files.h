#pragma once
#include <string>

namespace kite {

/// Where assets are read from and where the app may write.
class Files {
public:
    /// Sets the asset folder.
    static void setAssetDir(const std::string& dir);
    static const std::string& assetDir();
    /// Full path of an asset (a relative name such as "fonts/Dosis-Bold.otf" or "audio/22_tada.mp3").
    static std::string assetPath(const std::string& name);
    /// Sets the writable folder (created with its parents if missing); false if it cannot be made.
    static bool setWritableDir(const std::string& dir);
    /// The writable folder, ending in '/'.
    static std::string writablePath();
    /// The user's data folder: $XDG_DATA_HOME/vorlo, else ~/.local/share/vorlo.
    static std::string defaultDataDir();
    /// Whole file as bytes; false if it cannot be read.
    static bool readFile(const std::string& path, std::string& out);
    /// Replaces the file at `path` (its folder made if missing) by `bytes` in one rename, synced:
    /// a crash leaves the old file or the new one. False with the failing step in `why`.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why);
};

} // namespace kite
