/*
 * Starts one scrolling news item when the main page is free for it, and fits the sponsor picture
 * to that item. The _newsShown flag blocks further starts from the moment an item is picked, and
 * the label's own action sequence calls runNewNews once the scroll is over.
 */
#include "online/NewsTicker.h"

#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/SinglePageMain.h"
#include "online/News.h"
#include "online/SponsorPicture.h"

#include <vector>

void NewsTicker::update(PageNavigator* layer) {
    const auto* list = static_cast<const std::vector<News>*>(layer->_newsList);
    // The list is tested for null before it is asked for its size, and an empty list never reaches
    // the random pick.
    if (layer->_currentPage != pageMain || layer->_newsShown || list == nullptr || list->empty() ||
        layer->_newsNode == nullptr) {
        return;
    }
    layer->_newsShown = true;
    const News& news = (*list)[static_cast<size_t>(randomPick(randomDraw(), static_cast<int>(list->size())))];
    const float w = layer->_width;
    const float h = layer->_height;

    auto label = kite::Label::create(news.tickerText(), MenuStyle::kRegular, 16);
    label->setColor(MenuStyle::kIconBlue);
    label->setAnchorPoint({0, 0});
    label->setPosition(w, 0.02f * h);
    layer->_newsNode->addChild(label, 202);
    // The label starts just beyond the right edge and must also clear its own width: 480 across
    // with a label of 120 gives a move of 600. The time is fixed, so longer texts scroll faster.
    const float distance = w + label->getContentSize().width;
    // Removing the label stops its actions, so the next item is allowed just before.
    label->runAction(
        kite::act::sequence({kite::act::moveBy(kScrollSeconds, {-distance, 0}),
                             kite::act::call([layer] { layer->runNewNews(); }), kite::act::removeSelf()}));

    kite::Node* page = layer->_pageLayer.get();
    auto* sponsor = dynamic_cast<kite::Sprite*>(page->getChildByTag(SinglePageMain::kTagSponsor));
    if (sponsor == nullptr) {
        return;
    }
    const std::string frame =
        news.type() == "2" ? SponsorPicture::frameFor(news.sponsorId(), "sponsor_%i.png") : "";
    // Reached by items of any type but "2", and by sponsor items for which frameFor gives no
    // picture.
    if (frame.empty()) {
        sponsor->runAction(kite::act::scaleTo(0.3f, 0));
        return;
    }
    const float scale = GameManager::getInstance()->get_uiScale();
    sponsor->setFrameName(frame);
    sponsor->runAction(kite::act::scaleTo(0.3f, scale));
    kite::Node* menu = page->getChildByTag(SinglePageMain::kTagMenu);
    if (kite::Node* button =
            menu != nullptr ? menu->getChildByTag(SinglePageMain::kTagSponsorButton) : nullptr) {
        // The button takes the picture's size and scale, so that the area to tap matches what is
        // drawn.
        button->setContentSize(sponsor->getContentSize());
        button->setScale(scale);
    }
    GameManager::getInstance()->set_sponsorUrl(news.url());
}
