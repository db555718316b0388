// A power cut at any moment of a save: the store's file calls are recorded during a few real
// saves, then every prefix of them is turned into each folder a power cut could leave behind, and
// the store must load a complete recent state from every one of them.
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/FileSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using kite::Settings;

namespace {

// A change to the folder as the store asked for it. Files are numbered in the order they appear.
struct Op {
    enum class Kind { Create, Truncate, Write, Sync, Rename, Unlink, SyncFolder };
    Kind kind;
    int file = -1;
    std::string name = {};
    std::string to = {};
    size_t offset = 0;
    std::string bytes = {};
};

bool isFolderOp(Op::Kind k) {
    return k == Op::Kind::Create || k == Op::Kind::Rename || k == Op::Kind::Unlink;
}

// The real calls, with every change to one folder written down.
class Recorder : public kite::FileSystem {
public:
    Recorder(std::string folder, std::map<std::string, int> files)
        : _folder(std::move(folder)), _names(std::move(files)), _nextFile(static_cast<int>(_names.size())) {
        use(this);
    }
    ~Recorder() override { use(nullptr); }

    int open(const char* path, int flags, mode_t mode) override {
        const std::string name = nameOf(path);
        const bool existed = ::access(path, F_OK) == 0;
        int fd = FileSystem::open(path, flags, mode);
        if (fd < 0) {
            return fd;
        }
        if (std::string(path) == _folder) {
            _folderFds.insert(fd);
            return fd;
        }
        if (!existed && (flags & O_CREAT)) {
            _names[name] = _nextFile++;
            ops.push_back({Op::Kind::Create, _names[name], name});
        } else if (flags & O_TRUNC) {
            ops.push_back({Op::Kind::Truncate, _names[name], name});
        }
        _open[fd] = {_names.count(name) ? _names[name] : -1, 0};
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        ssize_t n = FileSystem::write(fd, data, size);
        if (n > 0) {
            auto& [file, offset] = _open[fd];
            ops.push_back({Op::Kind::Write, file, "", "", offset,
                           std::string(static_cast<const char*>(data), static_cast<size_t>(n))});
            offset += static_cast<size_t>(n);
        }
        return n;
    }
    int fsync(int fd) override {
        int result = FileSystem::fsync(fd);
        if (result == 0) {
            ops.push_back(_folderFds.count(fd) ? Op{Op::Kind::SyncFolder}
                                               : Op{Op::Kind::Sync, _open[fd].first});
        }
        return result;
    }
    int close(int fd) override {
        _open.erase(fd);
        _folderFds.erase(fd);
        return FileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override {
        int result = FileSystem::rename(from, to);
        if (result == 0) {
            ops.push_back({Op::Kind::Rename, -1, nameOf(from), nameOf(to)});
            _names[nameOf(to)] = _names[nameOf(from)];
            _names.erase(nameOf(from));
        }
        return result;
    }
    int unlink(const char* path) override {
        int result = FileSystem::unlink(path);
        if (result == 0) {
            ops.push_back({Op::Kind::Unlink, -1, nameOf(path)});
            _names.erase(nameOf(path));
        }
        return result;
    }

    std::vector<Op> ops;

private:
    std::string nameOf(const std::string& path) const { return path.substr(_folder.size()); }

    std::string _folder;
    std::map<std::string, int> _names;
    int _nextFile;
    std::map<int, std::pair<int, size_t>> _open;
    std::set<int> _folderFds;
};

// What became of one write that was not synced when the power went.
enum class Fate { Lost, Kept, Torn, Zeros };
constexpr Fate kFates[] = {Fate::Lost, Fate::Kept, Fate::Torn, Fate::Zeros};

void applyData(std::string& content, const Op& op, Fate fate) {
    if (fate == Fate::Lost) {
        return;
    }
    if (op.kind == Op::Kind::Truncate) {
        content.clear();
        return;
    }
    // Torn: the first half reached the disk; zeros: the space was taken but the bytes never came.
    std::string bytes = fate == Fate::Torn    ? op.bytes.substr(0, op.bytes.size() / 2)
                        : fate == Fate::Zeros ? std::string(op.bytes.size(), '\0')
                                              : op.bytes;
    if (content.size() < op.offset + bytes.size()) {
        content.resize(op.offset + bytes.size(), '\0');
    }
    content.replace(op.offset, bytes.size(), bytes);
}

// Every folder the first `count` ops may leave after a power cut. Only the folder changes before
// the last folder sync surely reached the disk; any of the later ones may have, in their order. A
// file's data reaches the disk at its sync; each of its later writes may be lost, kept, torn or
// left as zeros.
template <class Visit>
void forEachCrashState(const std::map<int, std::string>& initial, const std::map<std::string, int>& names,
                       const std::vector<Op>& ops, size_t count, Visit visit) {
    size_t durableFolderOps = 0;
    std::map<int, size_t> lastSync;
    for (size_t i = 0; i < count; ++i) {
        if (ops[i].kind == Op::Kind::SyncFolder) {
            durableFolderOps = i + 1;
        } else if (ops[i].kind == Op::Kind::Sync) {
            lastSync[ops[i].file] = i + 1;
        }
    }
    std::vector<size_t> pendingData;
    for (size_t i = 0; i < count; ++i) {
        const Op& op = ops[i];
        if ((op.kind == Op::Kind::Write || op.kind == Op::Kind::Truncate) && i >= lastSync[op.file]) {
            pendingData.push_back(i);
        }
    }
    size_t fateCombos = 1;
    for (size_t i = 0; i < pendingData.size(); ++i) {
        fateCombos *= std::size(kFates);
    }
    std::vector<size_t> pendingFolder;
    for (size_t i = durableFolderOps; i < count; ++i) {
        if (isFolderOp(ops[i].kind)) {
            pendingFolder.push_back(i);
        }
    }
    for (size_t kept = 0; kept < (size_t{1} << pendingFolder.size()); ++kept) {
        std::map<std::string, int> entries = names;
        size_t pending = 0;
        for (size_t i = 0; i < count; ++i) {
            const Op& op = ops[i];
            if (!isFolderOp(op.kind)) {
                continue;
            }
            if (i >= durableFolderOps && !(kept & (size_t{1} << pending++))) {
                continue;
            }
            if (op.kind == Op::Kind::Create) {
                entries[op.name] = op.file;
            } else if (op.kind == Op::Kind::Rename && entries.count(op.name)) {
                entries[op.to] = entries[op.name];
                entries.erase(op.name);
            } else if (op.kind == Op::Kind::Unlink) {
                entries.erase(op.name);
            }
        }
        for (size_t combo = 0; combo < fateCombos; ++combo) {
            std::map<int, std::string> contents = initial;
            size_t code = combo;
            size_t pending = 0;
            for (size_t i = 0; i < count; ++i) {
                const Op& op = ops[i];
                if (op.kind != Op::Kind::Write && op.kind != Op::Kind::Truncate) {
                    continue;
                }
                Fate fate = Fate::Kept;
                if (pending < pendingData.size() && pendingData[pending] == i) {
                    fate = kFates[code % std::size(kFates)];
                    code /= std::size(kFates);
                    ++pending;
                }
                applyData(contents[op.file], op, fate);
            }
            std::map<std::string, std::string> folder;
            for (const auto& [name, file] : entries) {
                folder[name] = contents[file];
            }
            visit(folder);
        }
    }
}

// A numbered state whose parts all follow from the number, so a mix of two states shows.
void setState(Settings& s, int n) {
    s.setInt("n", n);
    s.setString("text", std::string(static_cast<size_t>(300 + n * 211 % 5000), static_cast<char>('a' + n)));
    s.setInt("zz_last", -n);
}

// The state a folder loads: its number, -1 for nothing, -2 for a mix.
int loadedState(const std::string& folder) {
    Settings s;
    s.open(folder);
    if (!s.has("n")) {
        return -1;
    }
    Settings expected;
    const int n = s.getInt("n");
    setState(expected, n);
    return s.getString("text") == expected.getString("text") && s.getInt("zz_last", 0) == -n ? n : -2;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(SettingsPowerLoss, EveryCrashStateLoadsTheLastSaveOrTheOneBefore) {
    char pattern[] = "/tmp/kite-powerloss-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const std::string live = (root / "live").string() + "/";
    const std::string crash = (root / "crash").string();
    std::string log;
    kite::setLogSink([&](const std::string& line) { log += line + "\n"; });

    // Two saves already on disk and synced: state 2 current, state 1 its backup.
    Settings store;
    store.open(live);
    for (int n = 1; n <= 2; ++n) {
        setState(store, n);
        ASSERT_TRUE(store.flush());
    }
    const std::map<std::string, int> names = {{"settings.dat", 0}, {"settings.bak", 1}};
    const std::map<int, std::string> initial = {{0, slurp(live + "settings.dat")},
                                                {1, slurp(live + "settings.bak")}};

    // Three more saves, recorded; ends[k] is the op count when save 3 + k returned.
    std::vector<size_t> ends;
    Recorder recorder(live, names);
    for (int n = 3; n <= 5; ++n) {
        setState(store, n);
        ASSERT_TRUE(store.flush());
        ends.push_back(recorder.ops.size());
    }
    kite::FileSystem::use(nullptr);
    ASSERT_GE(recorder.ops.size(), 3u * 4);

    size_t states = 0;
    std::map<int, size_t> loadedCounts;
    log.clear();
    for (size_t count = 0; count <= recorder.ops.size(); ++count) {
        // The last save that had returned, and the one under way when the power went, if any.
        int completed = 2;
        for (size_t end : ends) {
            completed += count >= end ? 1 : 0;
        }
        const bool underWay = completed < 5 && count > (completed == 2 ? 0 : ends[completed - 3]);
        forEachCrashState(initial, names, recorder.ops, count,
                          [&](const std::map<std::string, std::string>& folder) {
                              fs::remove_all(crash);
                              fs::create_directories(crash);
                              for (const auto& [name, content] : folder) {
                                  std::ofstream(fs::path(crash) / name, std::ios::binary) << content;
                              }
                              const int loaded = loadedState(crash);
                              ++states;
                              ++loadedCounts[loaded - completed];
                              ASSERT_TRUE(loaded == completed || loaded == completed - 1 ||
                                          (underWay && loaded == completed + 1))
                                  << "after " << count << " file operations (last completed save "
                                  << completed << "): loaded " << loaded;
                          });
    }
    kite::setLogSink(nullptr);
    std::printf("file operations %zu, crash states checked %zu: last save %zu, the one before %zu, the one "
                "under way %zu\n",
                recorder.ops.size(), states, loadedCounts[0], loadedCounts[-1], loadedCounts[1]);
    // The cases must really have gone through the backup and through damaged files.
    EXPECT_NE(log.find("fell back to backup"), std::string::npos);
    EXPECT_GT(states, recorder.ops.size());
    fs::remove_all(root);
}
