/*
 * Shows a framed panel in place of a web page: the address is opened in the browser, and the panel
 * displays it below a fixed notice. loadURL stores the address, shows it, records it and opens it;
 * a later tap on the panel opens the stored one again. The touch listener is held from onEnter to
 * onExit, and the list of recorded addresses is shared by all panels.
 */
#include "engine/WebView.h"

#include "engine/Browser.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"

namespace kite {

namespace {
constexpr float kBorder = 2;
constexpr float kMargin = 12;
constexpr Color3 kText{34, 34, 34};

std::vector<std::string>& addresses() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

std::shared_ptr<WebView> WebView::create(Size size) {
    return std::make_shared<WebView>(size);
}

WebView::WebView(Size size) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    _frame = DrawNode::create();
    _frame->drawSolidRect({0, 0}, {size.width, size.height}, {128, 128, 128, 255});
    // Drawn over the grey rectangle and inset by kBorder on each side, which leaves a grey edge 2
    // units wide.
    _frame->drawSolidRect({kBorder, kBorder}, {size.width - kBorder, size.height - kBorder},
                          {255, 255, 255, 255});
    addChild(_frame);
    _title = Label::create("This page opens in your browser. Click here to open it again.", "Dosis-Bold.otf",
                           12, size.width - 2 * kMargin, TextAlign::Center);
    _title->setColor(kText);
    _title->setPosition(size.width / 2, size.height * 0.6f);
    addChild(_title, 1);
    _address = Label::create("", "Dosis-Regular.otf", 10, size.width - 2 * kMargin, TextAlign::Center);
    _address->setColor({60, 60, 60});
    _address->setPosition(size.width / 2, size.height * 0.4f);
    addChild(_address, 1);
}

void WebView::loadURL(const std::string& url) {
    _url = url;
    _address->setString(url);
    addresses().push_back(url);
    Browser::open(url);
}

const std::vector<std::string>& WebView::loaded() {
    return addresses();
}

void WebView::onEnter() {
    Node::onEnter();
    TouchListener open;
    open.swallow = true;
    // A touch counts only while the panel is visible and the point, converted to the panel's own
    // coordinates, lies inside its size.
    open.onBegan = [this](const Touch& t) {
        Size size = getContentSize();
        return isVisible() && Rect(0, 0, size.width, size.height).contains(toNodeSpace(t.location));
    };
    open.onEnded = [this](const Touch&) {
        if (!_url.empty()) {
            Browser::open(_url);
        }
    };
    _touch = EventDispatcher::instance().addTouchListener(open, this);
}

void WebView::onExit() {
    EventDispatcher::instance().removeListener(_touch);
    _touch = 0;
    Node::onExit();
}

} // namespace kite
