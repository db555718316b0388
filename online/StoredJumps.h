#pragma once

/// What the server holds of the asking player's counted jumps in a tournament (a profile restored on
/// another device may have played some): how many, and the score they add up to. A count of -1 means
/// the answer did not say.
struct StoredJumps {
    int count = -1;
    float score = 0;
};
