#include "platform/GCScore.h"

#include <cstring>

void GCScore::set(const GCScore& other) {
    copyText(leaderboardId, other.leaderboardId);
    rank = other.rank;
    value = other.value;
    copyText(formattedValue, other.formattedValue);
    isSet = true;
}

void GCScore::copyText(char (&field)[kTextSize], const char* text) {
    size_t length = text ? strnlen(text, kTextSize) : 0;
    if (length == kTextSize) {
        length = kTextSize - 1;
        // Back over continuation bytes to the start of the character the cut would split.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memmove(field, text ? text : "", length);
    field[length] = '\0';
}
