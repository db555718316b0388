#include "core/RecordPlayer.h"

#include <algorithm>

RecordPlayer::RecordPlayer(const JumpRecord& rec, CoreListener* listener) : record(rec), rules(rec, listener) {}

void RecordPlayer::step() {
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
    pending += seconds;
    int run = 0;
    while (pending + 1e-6 >= Jump::kStep && run < GameRules::kMaxStepsPerFrame && !finished()) {
        pending = std::max(0.0, pending - Jump::kStep);
        step();
        ++run;
    }
    if (pending + 1e-6 >= Jump::kStep) {
        pending = 0;
    }
}

bool RecordPlayer::finished() const {
    const Jump* jump = rules.get_jump();
    return jump->get_phase() >= 4 && jump->get_speed() <= 0;
}
