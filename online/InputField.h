#pragma once
#include "engine/EditBox.h"
#include "engine/Node.h"

#include <memory>
#include <string>

// A one-line text field of 200 x 20 points that turns every ASCII letter typed into a capital.
// (A node rather than a full-screen layer: it is placed by its anchor like any widget.)
class InputField : public kite::Node, public kite::EditBoxDelegate {
public:
    static constexpr int kEditBoxTag = 407;
    static constexpr int kEditBoxOrder = 203;

    static std::shared_ptr<InputField> create();
    InputField();

    void setText(const std::string& text) { _editBox->setText(text); }
    const std::string& getText() const { return _editBox->getText(); }
    void setMaxLength(int characters) { _editBox->setMaxLength(characters); }
    void setInputMode(kite::EditBoxInputMode mode) { _editBox->setInputMode(mode); }
    kite::EditBox* editBox() const { return _editBox.get(); }

    /// Puts the text back with its ASCII lower-case letters as capitals; other bytes stay.
    void editBoxTextChanged(kite::EditBox* box, const std::string& text) override;

    /// ASCII lower-case letters as capitals, every other byte as it is.
    static std::string capitals(const std::string& text);
    /// The edit box both text widgets use, styled alike and told to `delegate`.
    static std::shared_ptr<kite::EditBox> makeEditBox(kite::EditBoxDelegate* delegate);

private:
    std::shared_ptr<kite::EditBox> _editBox;
};
