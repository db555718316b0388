#pragma once
#include <string>

// The sponsor picture a news item or a tournament names by its sponsor id.
class SponsorPicture {
public:
    /// The frame formed with `format` ("sponsor_%i.png", "sponsor_%i_square.png") from the id when
    /// the id is a decimal number and the frame exists; empty otherwise.
    static std::string frameFor(const std::string& sponsorId, const char* format);
};
