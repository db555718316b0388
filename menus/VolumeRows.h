#pragma once
#include "engine/Label.h"
#include "engine/Node.h"

#include <memory>

class PageNavigator;

// Two rows, EFFECTS and MUSIC, each with its volume in per cent between a "-" and a "+" button
// that change it by a tenth and save it. The node's origin is the left end of the first row's
// name; the second row lies kRowGap below.
class VolumeRows : public kite::Node {
public:
    static constexpr float kRowGap = 22;
    /// Across a row: where the "-", the figure and the "+" sit, from the name's left end.
    static constexpr float kMinusX = 70;
    static constexpr float kValueX = 102;
    static constexpr float kPlusX = 134;

    static std::shared_ptr<VolumeRows> create(PageNavigator* navigator);

    /// The figures as shown ("80 %").
    const std::string& effectsText() const { return _effects->getString(); }
    const std::string& musicText() const { return _music->getString(); }

private:
    void build(PageNavigator* navigator);
    void refresh();

    kite::Label* _effects = nullptr;
    kite::Label* _music = nullptr;
};
