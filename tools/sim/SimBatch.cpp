/*
 * Plays a list of jumps on one or more threads and writes one result for each line. The whole
 * input is read first; then the workers take line indexes from a shared counter, and each stores
 * what playLine makes of a line in that line's own slot. The slots are printed only after the last
 * worker is joined, which keeps the input's order and lets the workers go without a lock.
 */
#include "tools/sim/SimBatch.h"

#include "tools/sim/SimJob.h"
#include "tools/sim/SimOptions.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Control characters become spaces, which keeps the message on one line. The cast matters where
// char is signed: bytes from 0x80 up would be negative there and count as below 0x20.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// One line's JSON; false if the line was refused.
bool playLine(const std::string& line, size_t number, std::string& json) {
    std::vector<std::string> words;
    std::string error;
    bool ok = SimJob::split(line, words, error);
    SimOptions options;
    if (ok) {
        std::vector<char*> argv;
        std::string program = "vorlo-sim";
        argv.push_back(program.data());
        for (std::string& w : words) {
            argv.push_back(w.data());
        }
        ok = options.parse(static_cast<int>(argv.size()), argv.data(), error);
        // parse accepts both flags and play looks at neither, so without this check such a line
        // would be played as a jump.
        if (ok && (options.help || options.batch)) {
            error = "--help and --batch are not jumps";
            ok = false;
        }
    }
    ok = ok && SimJob::play(options, json, error);
    if (!ok) {
        json = "{\"line\":" + std::to_string(number) + ",\"error\":\"" + escaped(error) + "\"}";
    }
    return ok;
}

} // namespace

int SimBatch::run(std::FILE* in, std::FILE* out, int threads) {
    std::vector<std::string> lines;
    char* buffer = nullptr;
    size_t capacity = 0;
    for (ssize_t n; (n = getline(&buffer, &capacity, in)) >= 0;) {
        // Drops the newline only where there is one: "ab\n" has n = 3 and keeps 2 characters, a
        // last line "ab" without one keeps both.
        lines.emplace_back(buffer, static_cast<size_t>(n) - (n > 0 && buffer[n - 1] == '\n' ? 1 : 0));
    }
    std::free(buffer);
    std::vector<std::string> results(lines.size());
    // These are char and not bool because vector<bool> packs its elements into shared words, where
    // threads writing neighbours would race.
    std::vector<char> refused(lines.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < lines.size(); i = next++) {
            refused[i] = !playLine(lines[i], i + 1, results[i]);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so threads = 4 starts 3 and threads = 1 starts none.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    bool anyRefused = false;
    bool written = true;
    for (size_t i = 0; i < results.size(); ++i) {
        written = written && std::fprintf(out, "%s\n", results[i].c_str()) >= 0;
        anyRefused = anyRefused || refused[i];
    }
    // Buffered text may fail only when it is flushed. A failed output gives 1 even if lines were
    // refused as well.
    if (!written || std::fflush(out) != 0 || std::ferror(out)) {
        std::perror("vorlo-sim: cannot write the results");
        return 1;
    }
    return anyRefused ? 2 : 0;
}
