#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

class DrawNode;
class Label;

/// A web page. The desktop shows a framed panel with the page's address and opens the page in the
/// system browser (headless runs only record it); a click on the panel opens it again.
class WebView : public Node {
public:
    /// A panel of that size in points, anchored at its centre.
    static std::shared_ptr<WebView> create(Size size);
    /// Use `create`.
    explicit WebView(Size size);
    /// Shows the address and opens the page.
    void loadURL(const std::string& url);
    /// The address loaded last.
    const std::string& getURL() const { return _url; }
    /// Kept for the phone's web view; the panel always fits its address.
    void setScalesPageToFit(bool on) { _scalesPageToFit = on; }
    /// Whether pages would be scaled to fit.
    bool getScalesPageToFit() const { return _scalesPageToFit; }
    /// Every address a web view loaded in this run, in order.
    static const std::vector<std::string>& loaded();

    /// Starts listening to clicks on the panel.
    void onEnter() override;
    /// Stops listening to clicks.
    void onExit() override;

private:
    std::string _url;
    bool _scalesPageToFit = false;
    std::shared_ptr<DrawNode> _frame;
    std::shared_ptr<Label> _title;
    std::shared_ptr<Label> _address;
    ListenerId _touch = 0;
};

} // namespace kite
