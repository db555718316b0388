#pragma once
#include "engine/Node.h"
#include "engine/Types.h"

// The one-line comment over the hill: a tap too early, a landing too early, or how well the
// take-off was timed. At most one exists at a time.
class TimingComment {
public:
    /// Tag of the comment label in the message layer.
    static constexpr int kTag = 201;

    struct Line {
        const char* text;
        kite::Color3 color;
    };

    /// The words for a take-off offset x (positive: before the ideal point). The single-precision
    /// value is compared in double precision, which decides the rows' edges.
    static Line forOffset(float x);
    /// Replaces any comment in `messageLayer` by `line`, shown for 1.4 s.
    static void show(kite::Node* messageLayer, const Line& line);
};
