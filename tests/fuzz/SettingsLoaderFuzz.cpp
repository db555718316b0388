// Loading the settings store from its two files. The input is
//   one byte of flags (1: "settings.dat" exists, 2: "settings.bak" exists),
//   two bytes (little end first) giving the length of the current file's bytes,
//   the current file's bytes, then the backup file's bytes.
// Whatever the files hold, the store loads the current file if it decodes, else the backup if
// that decodes, else nothing; loading writes no file and changes none, except that when neither
// decodes each damaged one is kept whole under a name of its own; a save that succeeds is what
// loads next.
#include "FuzzCheck.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/SettingsCodec.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const fs::path& folder() {
    static const fs::path dir = [] {
        // Memory-backed where there is such a folder: every input syncs its files.
        std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm/vorlo-fuzz-loader-XXXXXX"
                                                           : "/tmp/vorlo-fuzz-loader-XXXXXX";
        fuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        std::atexit([] { fs::remove_all(folder()); });
        return fs::path(pattern);
    }();
    return dir;
}

void place(const fs::path& path, bool exists, std::string_view bytes) {
    fs::remove_all(path);
    if (exists) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool sameValue(const kite::Settings& s, const std::string& key, const kite::Settings::Value& v) {
    switch (v.index()) {
    case 0:
        return s.getBool(key, !std::get<bool>(v)) == std::get<bool>(v);
    case 1:
        return s.getInt(key, ~std::get<int>(v)) == std::get<int>(v);
    case 2: {
        const float want = std::get<float>(v);
        const float got = s.getFloat(key, want + 1);
        return got == want || (std::isnan(got) && std::isnan(want));
    }
    default:
        return s.getString(key, std::get<std::string>(v) + "?") == std::get<std::string>(v);
    }
}

// Whether a file named after `path`, ".damaged-" and a time holds exactly `bytes`.
bool keptAside(const fs::path& path, const std::string& bytes) {
    const std::string prefix = path.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(folder())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0 && contents(entry.path()) == bytes) {
            return true;
        }
    }
    return false;
}

bool holds(const kite::Settings& s, const kite::Settings::Values& values) {
    for (const auto& [key, value] : values) {
        if (!s.has(key) || !sameValue(s, key, value)) {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    kite::setLogSink(nullptr);
    const unsigned flags = data[0];
    const size_t split = std::min<size_t>(data[1] | (data[2] << 8), size - 3);
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string current(rest.substr(0, split));
    const std::string backup(rest.substr(split));
    const fs::path dat = folder() / "settings.dat";
    const fs::path bak = folder() / "settings.bak";
    for (const auto& entry : fs::directory_iterator(folder())) {
        fs::remove_all(entry.path());
    }
    place(dat, flags & 1, current);
    place(bak, flags & 2, backup);

    kite::Settings::Values fromCurrent, fromBackup;
    std::string why;
    const bool currentGood = (flags & 1) && kite::SettingsCodec::decode(current, fromCurrent, why);
    const bool backupGood = (flags & 2) && kite::SettingsCodec::decode(backup, fromBackup, why);

    kite::Settings store;
    const bool loaded = store.open(folder().string());
    const kite::Settings::Values& expected = currentGood  ? fromCurrent
                                             : backupGood ? fromBackup
                                                          : fromCurrent;
    fuzzCheck(holds(store, expected), "the store holds the first file that decodes");
    fuzzCheck(loaded == !expected.empty(), "open says whether anything was loaded");
    const bool neitherGood = !currentGood && !backupGood;
    fuzzCheck(!(flags & 1) || (neitherGood ? keptAside(dat, current) : contents(dat) == current),
              "loading leaves the current file alone or keeps it whole");
    fuzzCheck(!(flags & 2) || (neitherGood ? keptAside(bak, backup) : contents(bak) == backup),
              "loading leaves the backup alone or keeps it whole");

    store.setString("fuzz written", current.substr(0, 64));
    if (store.flush()) {
        kite::Settings again;
        again.open(folder().string());
        fuzzCheck(again.getString("fuzz written", "?") == current.substr(0, 64), "a saved value loads");
        fuzzCheck(holds(again, expected), "a save keeps what was loaded");
    }
    return 0;
}
