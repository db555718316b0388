/*
 * Keeps one unowned pointer, null until install sets it, for get.
 */
#include "menus/OnlinePages.h"

namespace {
OnlinePages* installed = nullptr;
} // namespace

void OnlinePages::install(OnlinePages* pages) {
    installed = pages;
}

OnlinePages* OnlinePages::get() {
    return installed;
}
