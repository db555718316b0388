#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include <memory>
#include <string>

namespace kite {

class EditBox;
class Label;
class NineSlice;
class DrawNode;

/// Told what happens in an edit box; every operation does nothing unless overridden.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// The box started taking typed text.
    virtual void editBoxEditingDidBegin(EditBox*) {}
    /// The box stopped taking typed text (Return, a click elsewhere, another box, endEditing).
    virtual void editBoxEditingDidEnd(EditBox*) {}
    /// Return was pressed; editing has ended just before.
    virtual void editBoxReturn(EditBox*) {}
    /// The text changed by typing (not by setText).
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
};

/// What the text is for; the desktop has one keyboard, so the mode changes nothing typed.
enum class EditBoxInputMode { SingleLine, EmailAddress };
/// How typed letters are taken: as typed, or ASCII letters turned into capitals.
enum class EditBoxInputFlag { AsTyped, AllCapitals };

/// A one-line text field: a click on it starts editing; typed text (desktop text input, or
/// `FRAME:text:TEXT` items of a headless script) goes to the box being edited, Backspace deletes
/// the last character, Return or a click elsewhere ends editing. One box edits at a time. Line
/// breaks never enter the text.
class EditBox : public Node {
public:
    /// A box of that size in points over a nine-slice of a sprite frame (empty: no background).
    static std::shared_ptr<EditBox> create(Size size, const std::string& backgroundFrame);
    /// Use `create`.
    EditBox(Size size, const std::string& backgroundFrame);
    ~EditBox() override;
    /// Replaces the text (cut to the maximum length); the delegate is not told.
    void setText(const std::string& text);
    /// The text as it stands.
    const std::string& getText() const { return _text; }
    /// Font file of the asset folder ("Dosis-Bold.otf"; a family name alone, "Dosis", is its regular
    /// face) and size in points.
    void setFont(const std::string& fontFile, float size);
    /// Colour of the text.
    void setFontColor(Color3 color);
    /// Longest text in characters; 0 or less: no limit.
    void setMaxLength(int characters);
    /// Longest text in characters (0 or less: no limit).
    int getMaxLength() const { return _maxLength; }
    /// What the text is for.
    void setInputMode(EditBoxInputMode mode) { _mode = mode; }
    /// What the text is for.
    EditBoxInputMode getInputMode() const { return _mode; }
    /// How typed letters are taken.
    void setInputFlag(EditBoxInputFlag flag) { _flag = flag; }
    /// How typed letters are taken.
    EditBoxInputFlag getInputFlag() const { return _flag; }
    /// Label of the return key, shown at the right end while editing ("send").
    void setReturnLabel(const std::string& label);
    /// Label of the return key.
    const std::string& getReturnLabel() const { return _returnLabel; }
    /// The delegate (not owned; null for none).
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    /// A disabled box ignores clicks and ends any editing.
    void setEnabled(bool enabled);
    /// Whether clicks start editing.
    bool isEnabled() const { return _enabled; }
    /// Starts taking typed text (ends the editing of any other box first).
    void beginEditing();
    /// Stops taking typed text; the delegate is told if editing was under way.
    void endEditing();
    /// Whether this box takes typed text now.
    bool isEditing() const;
    /// The box being edited, or null.
    static EditBox* editing();

    /// Starts listening to clicks and keys.
    void onEnter() override;
    /// Stops listening; editing under way ends without telling the delegate.
    void onExit() override;

private:
    void type(const std::string& text);
    void erase();
    void changed();
    void refresh();
    bool hit(Vec2 world) const;

    std::string _text;
    std::string _fontFile = "Dosis-Regular.otf";
    float _fontSize = 12;
    Color3 _fontColor{0, 0, 0};
    int _maxLength = 0;
    EditBoxInputMode _mode = EditBoxInputMode::SingleLine;
    EditBoxInputFlag _flag = EditBoxInputFlag::AsTyped;
    std::string _returnLabel;
    EditBoxDelegate* _delegate = nullptr;
    bool _enabled = true;
    std::shared_ptr<NineSlice> _background;
    std::shared_ptr<Label> _label;
    std::shared_ptr<Label> _returnHint;
    std::shared_ptr<DrawNode> _caret;
    ListenerId _touch = 0;
    ListenerId _outside = 0;
    ListenerId _keys = 0;
};

} // namespace kite
