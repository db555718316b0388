/*
 * Provides a text field that acts as the delegate of its own edit box, along with the box factory
 * and the capitals conversion that CountryEditBox uses as well.
 */
#include "online/InputField.h"

namespace {
constexpr kite::Size kSize{200, 20};
} // namespace

std::shared_ptr<InputField> InputField::create() {
    return std::make_shared<InputField>();
}

InputField::InputField() {
    setContentSize(kSize);
    _editBox = makeEditBox(this);
    addChild(_editBox, kEditBoxOrder, kEditBoxTag);
}

std::shared_ptr<kite::EditBox> InputField::makeEditBox(kite::EditBoxDelegate* delegate) {
    auto box = kite::EditBox::create(kSize, "energy_bar.png");
    // The centre of the 200 x 20 area, which is (100, 10).
    box->setPosition(kSize.width / 2, kSize.height / 2);
    box->setInputMode(kite::EditBoxInputMode::SingleLine);
    box->setInputFlag(kite::EditBoxInputFlag::AllCapitals);
    box->setFont("Dosis", 12);
    box->setFontColor({60, 60, 60});
    box->setReturnLabel("send");
    box->setDelegate(delegate);
    return box;
}

std::string InputField::capitals(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // The explicit range ignores the locale and leaves the bytes of multi-byte UTF-8 letters
        // alone: "aé1" becomes "Aé1".
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

void InputField::editBoxTextChanged(kite::EditBox* box, const std::string& text) {
    box->setText(capitals(text));
}
