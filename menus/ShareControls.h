#pragma once

namespace kite {
class Menu;
class MenuItem;
} // namespace kite

class PageNavigator;

// Sharing the last jump from the new-jump page and the final standings: the share button, the
// reward on offer and the distance badge; the result card handed to the platform's share service
// (and, on a desktop, copied to the pictures folder); the reward paid once the platform reports the
// share done, as coins flying across the page.
class ShareControls {
public:
    static constexpr int kTagRewardText = 50;

    /// The share button (into `pageMenu`), the reward text and, after a jump of more than 1 m, the
    /// distance badge sliding in from the right.
    static void add(PageNavigator* layer, kite::Menu* pageMenu);
    /// Renders the card into "screenShot.png", hands it to the platform with the share text and saves
    /// a copy in the pictures folder, saying where it went.
    static void callbackShareSocial(PageNavigator* layer, kite::MenuItem* sender);
    /// Pays the share reward, once per jump and only while the new-jump page (or the final
    /// standings) is shown.
    static void onShareSocialSuccess(PageNavigator* layer);
};
