/*
 * Edits one line of UTF-8 text in a box on the scene. At most one box edits at a time, held in the
 * file-wide `current`: beginEditing() routes the application's text input to type(), and ending,
 * leaving the scene or destruction clears that route. Typing and erasing go through changed(),
 * which lays the box out with refresh() and then tells the delegate; setText() only lays it out.
 * Lengths are counted in characters, not bytes, so that a cut does not split one.
 */
#include "engine/EditBox.h"

#include "engine/Application.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"

#include <cstdint>

namespace kite {

namespace {
constexpr float kPadding = 4;
constexpr float kCaretBlink = 0.5f;
EditBox* current = nullptr;

bool continuation(char c) {
    // In UTF-8 the bytes after a character's first look like 10xxxxxx: "é" is C3 A9, and A9 & C0
    // is 80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t characters(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        n += continuation(c) ? 0 : 1;
    }
    return n;
}

// The byte length of the first `count` characters.
size_t prefixBytes(const std::string& text, size_t count) {
    // Each pass takes a lead byte and its continuation bytes, so two characters of "né!" are 3
    // bytes. A count beyond the end gives the whole size.
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) {
        do {
            ++at;
        } while (at < text.size() && continuation(text[at]));
    }
    return at;
}
} // namespace

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& backgroundFrame) {
    return std::make_shared<EditBox>(size, backgroundFrame);
}

EditBox::EditBox(Size size, const std::string& backgroundFrame) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    if (!backgroundFrame.empty()) {
        _background = NineSlice::create(backgroundFrame, size);
        _background->setPosition(size.width / 2, size.height / 2);
        addChild(_background, -1);
    }
    _caret = DrawNode::create();
    _caret->setVisible(false);
    addChild(_caret, 2);
    // Comes after the caret is made, because setFont() redraws it, and creates the two labels
    // refresh() needs.
    setFont(_fontFile, _fontSize);
}

EditBox::~EditBox() {
    // The text handler captured this box and must not outlive it. The delegate is not told.
    if (current == this) {
        current = nullptr;
        Application::setTextInputHandler(nullptr);
    }
    // This listener was added by priority, without naming this node as its owner, so it is removed
    // by its id.
    EventDispatcher::instance().removeListener(_outside);
}

void EditBox::setText(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c != '\n' && c != '\r') {
            kept += c;
        }
    }
    if (_maxLength > 0) {
        // Cuts after whole characters; a maximum of 0 or less means no limit.
        kept.resize(prefixBytes(kept, static_cast<size_t>(_maxLength)));
    }
    _text = std::move(kept);
    refresh();
}

void EditBox::setFont(const std::string& fontFile, float size) {
    // A family name alone ("Dosis") means its regular face.
    _fontFile = fontFile.find('.') == std::string::npos ? fontFile + "-Regular.otf" : fontFile;
    _fontSize = size;
    // The labels are made anew for each font; the check covers the first call, from the
    // constructor.
    for (auto* label : {&_label, &_returnHint}) {
        if (*label) {
            removeChild(label->get());
        }
    }
    _label = Label::create("", _fontFile, _fontSize);
    _label->setAnchorPoint({0, 0.5f});
    addChild(_label, 1);
    _returnHint = Label::create(_returnLabel, _fontFile, _fontSize);
    _returnHint->setAnchorPoint({1, 0.5f});
    _returnHint->setOpacity(140);
    addChild(_returnHint, 1);
    _caret->clear();
    // Centred on the caret's position, one unit wide and as tall as the font size.
    _caret->drawSolidRect({0, -size / 2}, {1, size / 2}, {255, 255, 255, 255});
    refresh();
}

void EditBox::setFontColor(Color3 color) {
    _fontColor = color;
    refresh();
}

void EditBox::setMaxLength(int characters) {
    _maxLength = characters;
    // Passes the present text through the new limit, which cuts what is too long without telling
    // the delegate.
    setText(_text);
}

void EditBox::setReturnLabel(const std::string& label) {
    _returnLabel = label;
    _returnHint->setString(label);
    refresh();
}

void EditBox::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        endEditing();
    }
}

bool EditBox::isEditing() const {
    return current == this;
}

EditBox* EditBox::editing() {
    return current;
}

void EditBox::beginEditing() {
    if (!_enabled || isEditing()) {
        return;
    }
    if (current) {
        // The other box must end first: its endEditing() clears the text handler and would
        // otherwise remove the one set below.
        current->endEditing();
    }
    current = this;
    Application::setTextInputHandler([this](const std::string& text) { type(text); });
    _caret->setVisible(true);
    schedule([this](float) { _caret->setVisible(!_caret->isVisible()); }, "caret", kCaretBlink);
    refresh();
    if (_delegate) {
        _delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::endEditing() {
    if (!isEditing()) {
        return;
    }
    // Cleared before refresh(), which then hides the return hint, and before the delegate is told,
    // so that a nested endEditing() does nothing.
    current = nullptr;
    Application::setTextInputHandler(nullptr);
    unschedule("caret");
    _caret->setVisible(false);
    refresh();
    if (_delegate) {
        _delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::type(const std::string& text) {
    size_t count = characters(_text);
    size_t limit = _maxLength > 0 ? static_cast<size_t>(_maxLength) : SIZE_MAX;
    // With a maximum of 5 and "abcd" in the box, room is 1, so typing "xyz" adds only "x".
    size_t room = count < limit ? limit - count : 0;
    std::string typed;
    for (size_t at = 0; at < text.size() && room > 0;) {
        size_t end = at + 1;
        while (end < text.size() && continuation(text[end])) {
            ++end;
        }
        char c = text[at];
        // Line breaks are dropped without using up room. Only a to z are turned into capitals;
        // other characters are copied whole, however many bytes they have.
        if (c != '\n' && c != '\r') {
            bool capital = _flag == EditBoxInputFlag::AllCapitals && c >= 'a' && c <= 'z';
            typed += capital ? std::string(1, static_cast<char>(c - 'a' + 'A')) : text.substr(at, end - at);
            --room;
        }
        at = end;
    }
    if (!typed.empty()) {
        _text += typed;
        changed();
    }
}

void EditBox::erase() {
    if (_text.empty()) {
        return;
    }
    size_t at = _text.size() - 1;
    // Steps back to the last character's lead byte: in "né" from byte 2 to byte 1, which leaves
    // "n".
    while (at > 0 && continuation(_text[at])) {
        --at;
    }
    _text.erase(at);
    changed();
}

void EditBox::changed() {
    refresh();
    if (_delegate) {
        // The delegate gets a copy, so it can call setText() without changing the string it was
        // handed.
        _delegate->editBoxTextChanged(this, std::string(_text));
    }
}

void EditBox::refresh() {
    Size size = getContentSize();
    bool editing = isEditing();
    _returnHint->setVisible(editing && !_returnLabel.empty());
    _returnHint->setColor(_fontColor);
    _returnHint->setPosition(size.width - kPadding, size.height / 2);
    float room = size.width - 2 * kPadding;
    if (_returnHint->isVisible()) {
        room -= _returnHint->getContentSize().width + kPadding;
    }
    // Too long a text shows its end, where the typing happens: drop the fewest leading characters.
    _label->setString(_text);
    if (_label->getContentSize().width > room) {
        // Halves the range of characters to drop; at least one must go, since the full text did
        // not fit. With 12 characters 10 wide and room for 92, dropping 6 fits, 3 fits (90) and 2
        // does not (100), so low ends at 3 and the last 9 show.
        size_t low = 1;
        size_t high = characters(_text);
        while (low < high) {
            size_t mid = (low + high) / 2;
            _label->setString(_text.substr(prefixBytes(_text, mid)));
            if (_label->getContentSize().width > room) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        _label->setString(_text.substr(prefixBytes(_text, low)));
    }
    _label->setColor(_fontColor);
    _label->setPosition(kPadding, size.height / 2);
    _caret->setColor(_fontColor);
    // Stands just right of the text as shown, so it is placed only after the label has been cut.
    _caret->setPosition(kPadding + _label->getContentSize().width + 1, size.height / 2);
}

bool EditBox::hit(Vec2 world) const {
    // A hidden ancestor hides the box too, so the whole chain of parents has to be visible.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).contains(toNodeSpace(world));
}

void EditBox::onEnter() {
    Node::onEnter();
    EventDispatcher& events = EventDispatcher::instance();
    TouchListener claim;
    claim.swallow = true;
    claim.onBegan = [this](const Touch& t) { return _enabled && hit(t.location); };
    claim.onEnded = [this](const Touch& t) {
        // The release must be inside as well: sliding off the box before letting go starts no
        // editing.
        if (hit(t.location)) {
            beginEditing();
        }
    };
    _touch = events.addTouchListener(claim, this);
    // Sees every touch first and lets it pass: a touch outside ends the editing.
    TouchListener outside;
    outside.onBegan = [this](const Touch& t) {
        if (isEditing() && !hit(t.location)) {
            endEditing();
        }
        return false;
    };
    _outside = events.addTouchListenerWithPriority(outside, -1000);
    KeyListener keys;
    keys.onPressed = [this](Key key) {
        // Each box on the scene has a key listener of its own; only the one being edited answers.
        if (!isEditing()) {
            return;
        }
        if (key == Key::Backspace) {
            erase();
        } else if (key == Key::Return) {
            // Ends first, so the delegate hears editBoxEditingDidEnd() before editBoxReturn().
            endEditing();
            if (_delegate) {
                _delegate->editBoxReturn(this);
            }
        }
    };
    _keys = events.addKeyListener(keys, this);
}

void EditBox::onExit() {
    if (isEditing()) {
        // Leaving the scene is no edit of the player's: the delegate may be going away too.
        current = nullptr;
        Application::setTextInputHandler(nullptr);
        unschedule("caret");
        _caret->setVisible(false);
    }
    EventDispatcher& events = EventDispatcher::instance();
    events.removeListener(_touch);
    events.removeListener(_outside);
    events.removeListener(_keys);
    // Zeroed so that the destructor does not use an old id again; onEnter() registers new
    // listeners.
    _touch = _outside = _keys = 0;
    Node::onExit();
}

} // namespace kite
