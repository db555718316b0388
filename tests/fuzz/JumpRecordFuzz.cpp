// Jump records come from files anyone can hand over: any bytes are either refused with a message
// or give a record that writes itself back unchanged and plays through the rules without harm.
#include "FuzzCheck.h"
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    JumpRecord record;
    record.items.push_back({});
    std::string error;
    if (!JumpRecord::decode(bytes, record, error)) {
        fuzzCheck(!error.empty(), "a refused record says why");
        fuzzCheck(record.items.size() == 1, "a refused record changes nothing");
        return 0;
    }
    JumpRecord again;
    fuzzCheck(JumpRecord::decode(record.encode(), again, error), "a record reads back what it writes");
    fuzzCheck(again == record, "the same record comes back");
    for (const JumpRecord::Item& item : record.items) {
        fuzzCheck(std::isfinite(item.at.x) && std::isfinite(item.at.y), "points are finite");
        fuzzCheck(item.step <= JumpRecord::kMaxSteps, "steps are bounded");
    }
    // A short play: the rules must take whatever a record asks of them.
    JumpPlayback playback;
    playback.playRecord(record, 1200);
    fuzzCheck(playback.get_frames() <= 1200, "a play stops at its limit");
    return 0;
}
