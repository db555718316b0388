/*
 * Turns parsed options into the JSON of one jump, and a line of text into the words options are
 * parsed from. In a batch split comes first, its words go through SimOptions::parse, and play
 * takes the result. A record and a script differ only in how the playback is fed; the JSON is
 * taken from it in the same way.
 */
#include "tools/sim/SimJob.h"

#include "core/JumpPlayback.h"
#include "core/JumpRecordFile.h"

#include <ctime>

bool SimJob::play(const SimOptions& options, std::string& json, std::string& error) {
    JumpPlayback playback;
    if (!options.replay.empty()) {
        JumpRecord record;
        if (!JumpRecordFile::read(options.replay, record, error)) {
            return false;
        }
        playback.playRecord(record, options.maxFrames);
    } else {
        // A clock of 0 is a valid choice, hence the separate flag. The cast drops fractions:
        // 1700000000.9 starts at 1700000000.
        const long clock =
            options.clockGiven ? static_cast<long>(options.clock) : static_cast<long>(std::time(nullptr));
        playback.playScript(options.hill, clock, options.input, options.dt, options.maxFrames);
    }
    json = playback.toJson();
    return true;
}

bool SimJob::split(const std::string& line, std::vector<std::string>& args, std::string& error) {
    args.clear();
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Holds inside quotes too. A backslash at the very end has nothing to take and is kept as
        // an ordinary character.
        if (c == '\\' && i + 1 < line.size()) {
            current += line[++i];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            // Marks a word even if nothing stands between the quotes, so "" gives an empty
            // argument.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) {
                args.push_back(current);
                current.clear();
                inWord = false;
            }
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "a quote is not closed";
        return false;
    }
    if (inWord) {
        args.push_back(current);
    }
    return true;
}
