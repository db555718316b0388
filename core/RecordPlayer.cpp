/*
 * Replays a record by handing its items to the rules just before the step they belong to, counting
 * steps from 0.
 */
#include "core/RecordPlayer.h"

RecordPlayer::RecordPlayer(const JumpRecord& rec, CoreListener* listener)
    : record(rec), rules(rec, listener) {}

void RecordPlayer::step() {
    // Items sharing a step act in stored order. They must be sorted: one behind the counter would
    // block all later ones.
    while (next < record.items.size() && record.items[next].step == steps) {
        const JumpRecord::Item& item = record.items[next++];
        switch (item.kind) {
        case JumpRecord::Kind::Down:
            rules.touchBegan(item.at);
            break;
        case JumpRecord::Kind::Move:
            rules.touchMoved(item.at);
            break;
        case JumpRecord::Kind::Up:
            rules.touchEnded(item.at);
            break;
        case JumpRecord::Kind::Tutorial:
            rules.requestTutorial();
            break;
        }
    }
    rules.step();
    ++steps;
}

void RecordPlayer::advance(double seconds) {
    // A jump that stops mid-frame drops the frame's remaining steps.
    for (int n = clock.take(seconds); n > 0 && !finished(); --n) {
        step();
    }
}

bool RecordPlayer::finished() const {
    return rules.get_jump()->hasStopped();
}
