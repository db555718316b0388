/*
 * Tests a text field from the input side: touches and keys go through the EventDispatcher, typed
 * text through Application::deliverText, and the results are read from the box and from the calls
 * its delegate gets. At most one box edits at a time, and it is the one that takes the text. Two
 * boxes with named recorders write into one shared log, so the order of calls between boxes can be
 * checked too. The last part runs on the render fixture and checks which piece of a long text the
 * box's label shows.
 */
#include "engine/EditBox.h"
#include "RenderFixture.h"
#include "SceneFixture.h"
#include "engine/Application.h"
#include "engine/Label.h"

#include <string>
#include <vector>

using namespace kite;

namespace {

// Down and up at the same point, with no move between them.
void tap(Vec2 at) {
    EventDispatcher::instance().touchBegan(at);
    EventDispatcher::instance().touchEnded(at);
}

void press(Key key) {
    EventDispatcher::instance().keyPressed(key);
    EventDispatcher::instance().keyReleased(key);
}

// Writes down every call, with the box's name.
class Recorder : public EditBoxDelegate {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back(_name + " began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back(_name + " ended"); }
    void editBoxReturn(EditBox*) override { calls.push_back(_name + " returned"); }
    // Logs the whole text after the change, not just the typed piece.
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        calls.push_back(_name + " " + text);
    }
    // Shared by both recorders so that the log keeps the order between boxes. Being static it
    // outlives a test, which is why SetUp clears it.
    static inline std::vector<std::string> calls;

private:
    std::string _name;
};

class EditBoxTest : public SceneFixture {
protected:
    void SetUp() override {
        // The base goes first because addBox needs its scene.
        SceneFixture::SetUp();
        Recorder::calls.clear();
        // Two boxes of 200 x 20 points centred at (100, 100) and (100, 200).
        first = addBox(100, firstDelegate);
        second = addBox(200, secondDelegate);
    }
    void TearDown() override {
        first.reset();
        second.reset();
        SceneFixture::TearDown();
    }
    std::shared_ptr<EditBox> addBox(float y, Recorder& delegate) {
        auto box = EditBox::create({200, 20}, "energy_bar.png");
        box->setPosition(100, y);
        box->setFont("Dosis-Regular.otf", 12);
        box->setReturnLabel("send");
        box->setDelegate(&delegate);
        scene->addChild(box, 203, 407);
        return box;
    }
    // The boxes are given plain pointers to these delegates.
    Recorder firstDelegate{"first"};
    Recorder secondDelegate{"second"};
    std::shared_ptr<EditBox> first;
    std::shared_ptr<EditBox> second;
};

TEST_F(EditBoxTest, ClickTypeAndReturn) {
    // No box is editing yet, so this text goes nowhere and is not kept for later.
    Application::deliverText("lost");
    EXPECT_EQ(first->getText(), "");
    // Off centre on purpose: the first box covers x 0 to 200 and y 90 to 110.
    tap({150, 105});
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(EditBox::editing(), first.get());
    Application::deliverText("ab");
    // The line break is dropped and the rest is added in one change, so the log has a single
    // "first abcd".
    Application::deliverText("c\nd");
    press(Key::Backspace);
    press(Key::Return);
    EXPECT_FALSE(first->isEditing());
    // Return has ended the editing, so neither this text nor the Backspace after it reaches the
    // box. The log also shows "ended" coming before "returned".
    Application::deliverText("after");
    press(Key::Backspace);
    EXPECT_EQ(first->getText(), "abc");
    const std::vector<std::string> expected = {"first began", "first ab",    "first abcd",
                                               "first abc",   "first ended", "first returned"};
    EXPECT_EQ(Recorder::calls, expected);
}

TEST_F(EditBoxTest, ClickElsewhereEndsAndOneBoxEditsAtATime) {
    tap({100, 100});
    // Between the boxes: the first ends at y = 110 and the second starts at y = 190.
    tap({100, 150});
    EXPECT_FALSE(first->isEditing());
    tap({100, 100});
    // One tap does both steps, and the first box reports its end before the second reports its
    // beginning.
    tap({100, 200});
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    Application::deliverText("x");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "x");
    const std::vector<std::string> expected = {"first began", "first ended",  "first began",
                                               "first ended", "second began", "second x"};
    EXPECT_EQ(Recorder::calls, expected);
}

TEST_F(EditBoxTest, LengthAndCapitalsCountCharactersNotBytes) {
    first->setMaxLength(5);
    first->setInputFlag(EditBoxInputFlag::AllCapitals);
    first->beginEditing();
    // Two characters in three bytes. With "xyz" the box holds five characters in six bytes, which
    // just fits the limit. Capitals change only the a; the two-byte letter stays as it was.
    Application::deliverText("a\xc3\xa9");
    Application::deliverText("xyz");
    EXPECT_EQ(first->getText(), "A\xc3\xa9XYZ");
    press(Key::Backspace);
    press(Key::Backspace);
    press(Key::Backspace);
    // The fourth Backspace takes away both bytes of the accented letter at once; cutting a single
    // byte would leave broken UTF-8.
    press(Key::Backspace);
    EXPECT_EQ(first->getText(), "A");
    // setText is cut to the limit and not reported.
    Recorder::calls.clear();
    // Two three-byte characters and "ski" fill the limit of five, so the line break and "jump" are
    // cut. The small letters stay: text set by code is not turned into capitals.
    first->setText("\xe2\x9b\xb7\xe2\x9b\xb7ski\njump");
    EXPECT_EQ(first->getText(), "\xe2\x9b\xb7\xe2\x9b\xb7ski");
    EXPECT_TRUE(Recorder::calls.empty());
    // Zero means no limit. The box is still editing, so typed text is added after the set text, in
    // capitals again.
    first->setMaxLength(0);
    Application::deliverText("long");
    EXPECT_EQ(first->getText(), "\xe2\x9b\xb7\xe2\x9b\xb7skiLONG");
}

// A delegate that puts an upper-case copy back, as a capitals-only field does.
class Shouter : public EditBoxDelegate {
public:
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        std::string upper = text;
        for (char& c : upper) {
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        }
        // Sets the text from inside the change callback. As setText reports no change, this does
        // not call the delegate again.
        box->setText(upper);
        ++changes;
    }
    void editBoxEditingDidEnd(EditBox* box) override { box->setText(box->getText() + "!"); }
    int changes = 0;
};

TEST_F(EditBoxTest, DelegateMayRewriteTheText) {
    Shouter shouter;
    first->setDelegate(&shouter);
    first->beginEditing();
    Application::deliverText("sl");
    // Typed text is added to the rewritten "SL", which gives "SLo" and then "SLO". Two deliveries
    // make exactly two changes.
    Application::deliverText("o");
    EXPECT_EQ(first->getText(), "SLO");
    EXPECT_EQ(shouter.changes, 2);
    // Ends the editing, and the delegate adds its "!" in the callback for that.
    tap({300, 300});
    EXPECT_EQ(first->getText(), "SLO!");
}

TEST_F(EditBoxTest, DisabledHiddenOrRemovedBoxesTakeNothing) {
    first->setEnabled(false);
    tap({100, 100});
    EXPECT_FALSE(first->isEditing());
    first->setEnabled(true);
    first->setVisible(false);
    tap({100, 100});
    EXPECT_FALSE(first->isEditing());
    first->setVisible(true);

    second->beginEditing();
    // Disabling a box that is being edited ends the editing and reports it.
    second->setEnabled(false);
    EXPECT_FALSE(second->isEditing());
    second->setEnabled(true);
    second->beginEditing();
    // Removal ends the editing too, but silently: the expected log has no second "ended".
    second->removeFromParent();
    EXPECT_EQ(EditBox::editing(), nullptr);
    Application::deliverText("gone");
    tap({100, 200});
    EXPECT_EQ(second->getText(), "");
    const std::vector<std::string> expected = {"second began", "second ended", "second began"};
    EXPECT_EQ(Recorder::calls, expected);
}

} // namespace

namespace {

class EditBoxRenderTest : public RenderFixture {};

// The label that shows the box's text.
const Label* shownText(const EditBox& box) {
    for (const auto& child : box.getChildren()) {
        auto* label = dynamic_cast<const Label*>(child.get());
        // The text label is told apart by its left anchor; null means that no such child was
        // found.
        if (label && label->getAnchorPoint().x == 0) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(EditBoxRenderTest, TooLongATextShowsItsEnd) {
    auto box = EditBox::create({200, 20}, "");
    box->setPosition(240, 160);
    box->setFont("Dosis", 12);
    scene->addChild(box);
    box->setText("SHORT");
    ASSERT_NE(shownText(*box), nullptr);
    EXPECT_EQ(shownText(*box)->getString(), "SHORT");
    EXPECT_GT(shownText(*box)->getContentSize().width, 0);

    std::string text;
    for (int i = 0; i < 30; ++i) {
        // The numbers make each word different, so a matching tail can only be the real end of the
        // text. The whole is 200 characters long.
        text += "WORD" + std::to_string(i) + " ";
    }
    box->setText(text);
    const std::string& shown = shownText(*box)->getString();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(text.substr(text.size() - shown.size()), shown);
    // The shown text leaves at least 8 of the box's 200 points free.
    EXPECT_LE(shownText(*box)->getContentSize().width, 200 - 8);
    drawFrame();
}

} // namespace
