#pragma once
#include <memory>
#include <string>

namespace kite {
class Node;
}

// The picture of the last jump that a player shares: the jumper in full outfit, distance, points
// and style marks, the game's logos, its web address with a QR code and the store badges on a
// white rounded card the size of the window. It is drawn off screen only.
class ShareCard {
public:
    static constexpr const char* kFileName = "screenShot.png";
    /// The game's web address printed on the card; "share_qr_code.png" encodes it.
    static constexpr const char* kWebAddress = "vorlo.example.com";

    /// The text shared with the card for a jump of `distance` metres (a fall counts its length).
    static std::string shareText(float distance);
    /// The card of the game manager's last jump, w x h points, unparented.
    static std::shared_ptr<kite::Node> create(float w, float h);
    /// Draws the card into an RGBA picture of w x h points and writes it as "screenShot.png" into
    /// the writable folder. Returns the written file's path, or empty if it could not be written.
    static std::string render(kite::Node& card, float w, float h);
};
