/*
 * Floats a short text over a page: one action sequence takes the label from invisible to removed,
 * so callers clean nothing up.
 */
#include "menus/PageMessage.h"

#include "engine/Actions.h"
#include "engine/Label.h"

kite::Label* PageMessage::show(kite::Node* parent, const std::string& text, kite::Size window,
                               float heightFactor, float stay) {
    auto label = kite::Label::create(text, "Dosis-Bold.otf", 12, 0, kite::TextAlign::Center);
    label->setColor({225, 57, 82});
    label->setPosition(0.5f * window.width, heightFactor * window.height);
    label->setOpacity(0);
    parent->addChild(label, kOrder);
    label->runAction(kite::act::sequence({kite::act::fadeIn(0.3f), kite::act::delay(stay),
                                          kite::act::fadeOut(1.0f), kite::act::removeSelf()}));
    // The pointer is usable only until removeSelf ends the sequence.
    return label.get();
}
