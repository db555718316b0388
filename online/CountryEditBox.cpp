/*
 * Keeps a suggestion in a label at the edit box while the player types, and copies it into the box
 * when editing ends. The label's string is what carries the pending country from one callback to
 * the next, so it counts even while the label is hidden.
 */
#include "online/CountryEditBox.h"

#include "online/CountryList.h"
#include "online/InputField.h"

std::shared_ptr<CountryEditBox> CountryEditBox::create() {
    return std::make_shared<CountryEditBox>();
}

CountryEditBox::CountryEditBox() {
    _editBox = InputField::makeEditBox(this);
    setContentSize(_editBox->getContentSize());
    addChild(_editBox, InputField::kEditBoxOrder, InputField::kEditBoxTag);
    _suggestion = kite::Label::create("", "Dosis-Regular.otf", 12);
    _suggestion->setColor({60, 60, 60});
    _suggestion->setAnchorPoint({0, 0});
    const kite::Size box = _editBox->getContentSize();
    // Starts at the middle of the box's top edge and runs to the right, as the label is anchored
    // at its lower left corner.
    _suggestion->setPosition(box.width / 2, box.height);
    _editBox->addChild(_suggestion, 201);
}

void CountryEditBox::editBoxTextChanged(kite::EditBox* box, const std::string& text) {
    const std::string typed = InputField::capitals(text);
    box->setText(typed);
    const std::string suggestion = CountryList::suggestion(typed);
    if (!suggestion.empty()) {
        _suggestion->setString(suggestion);
    }
    // A suggestion that reads as the field does would only draw the field's text a second time; it
    // stays what ending the edit stores.
    _suggestion->setVisible(_suggestion->getString() != typed);
}

void CountryEditBox::editBoxEditingDidEnd(kite::EditBox* box) {
    box->setText(_suggestion->getString());
    _suggestion->setString("");
    _suggestion->setVisible(true);
}
