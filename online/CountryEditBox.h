#pragma once
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <memory>
#include <string>

// The country field: while the player types it suggests the country the text begins with, and when
// editing ends the suggestion becomes the field's text, so a stored country is always a full name
// of the list (or empty when nothing was suggested).
class CountryEditBox : public kite::Node, public kite::EditBoxDelegate {
public:
    static std::shared_ptr<CountryEditBox> create();
    CountryEditBox();

    /// The edit box, also the child with tag 407.
    kite::EditBox* editBox() const { return _editBox.get(); }
    const std::string& suggestion() const { return _suggestion->getString(); }

    void editBoxEditingDidEnd(kite::EditBox* box) override;
    /// Capitals as in InputField, then the suggestion follows the text; a text no country begins
    /// with leaves the suggestion as it was. A suggestion that equals the text is not drawn.
    void editBoxTextChanged(kite::EditBox* box, const std::string& text) override;

private:
    std::shared_ptr<kite::EditBox> _editBox;
    std::shared_ptr<kite::Label> _suggestion;
};
