/*
 * Builds the profile page, which serves both for registering and for editing. A table drives the
 * five inputs: each one is created, filled from the stored user and added under its tag, by which
 * the form code finds it again. Whether the user is registered decides the title and locks the
 * nickname. The buttons only forward to the navigator's callbacks, so checking and sending happen
 * elsewhere.
 */
#include "online/SinglePageEditProfile.h"

#include "online/ProfileForm.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/CountryEditBox.h"
#include "online/InputField.h"
#include "online/User.h"

namespace {
struct Field {
    int tag;
    const char* caption;
    float y;
    int maxLength;
    int drawOrder;
};

// The y values are fractions of the page height: 0.75 on a page 320 high puts the first name at
// 240. Steps of 0.15 keep the inputs evenly spaced.
constexpr Field kFields[] = {
    {SinglePageEditProfile::kFirstNameTag, "First name: ", 0.75f, 25, 202},
    {SinglePageEditProfile::kLastNameTag, "Last name: ", 0.60f, 25, 202},
    {SinglePageEditProfile::kEmailTag, "Email: ", 0.45f, 60, 203},
    {SinglePageEditProfile::kNicknameTag, "Nickname: ", 0.30f, 25, 202},
    {SinglePageEditProfile::kCountryTag, "Country: ", 0.15f, 0, 203},
};

// Every tag without a case of its own yields the country, so a new field needs a case here or it
// would show the country's text.
std::string storedText(const User& user, int tag) {
    switch (tag) {
    case SinglePageEditProfile::kFirstNameTag:
        return user.get_firstName();
    case SinglePageEditProfile::kLastNameTag:
        return user.get_lastName();
    case SinglePageEditProfile::kEmailTag:
        return user.get_email();
    case SinglePageEditProfile::kNicknameTag:
        return user.get_nickname();
    default:
        return user.get_country();
    }
}

// A blue round button with a two-line caption.
std::shared_ptr<kite::MenuItemSprite> captionButton(PageNavigator* layer, const char* text, kite::Vec2 at,
                                                    int captionTag = kite::kNoTag) {
    auto button = layer->createMenuItemBlue();
    button->setScale(GameManager::getInstance()->get_uiScale());
    button->setPosition(at);
    // The caption is a child of the page, not of the button, so it takes neither the button's
    // scale nor its position and is placed by itself. The caller still has to add the returned
    // button to a menu.
    kite::Label* caption = MenuStyle::addLabel(layer->_pageLayer.get(), text, MenuStyle::kBold, 8,
                                               MenuStyle::kIconBlue, PageNavigator::kIconOrder, at);
    caption->setTag(captionTag);
    return button;
}
} // namespace

void SinglePageEditProfile::show(PageNavigator* layer) {
    // Showing the page again while it is current must keep the page the player came from.
    // Otherwise _previousPage would become this page and the exit button would no longer lead back
    // to the tournaments.
    if (layer->_currentPage != pageEditProfile) {
        layer->_previousPage = layer->_currentPage;
    }
    layer->_currentPage = pageEditProfile;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    const float scale = GameManager::getInstance()->get_uiScale();
    const User* user = GameManager::getInstance()->get_user();
    const bool registered = user != nullptr && user->isRegistered();
    MenuStyle::addLabel(page, registered ? "EDIT PROFILE" : "REGISTER PROFILE", MenuStyle::kBold, 22,
                        MenuStyle::kGreen, 201, {0.5f * w, h - m});

    for (const Field& f : kFields) {
        std::shared_ptr<kite::Node> widget;
        kite::EditBox* box = nullptr;
        // The country has its own widget, and the maxLength of 0 in its table row is never
        // applied. Both branches leave the inner edit box in box, so the text is set in one place.
        if (f.tag == kCountryTag) {
            auto country = CountryEditBox::create();
            box = country->editBox();
            widget = country;
        } else {
            auto input = InputField::create();
            input->setMaxLength(f.maxLength);
            if (f.tag == kEmailTag) {
                input->setInputMode(kite::EditBoxInputMode::EmailAddress);
            }
            box = input->editBox();
            widget = input;
        }
        box->setText(user != nullptr ? storedText(*user, f.tag) : "");
        // Comes after the text is set, so a registered player sees the nickname but cannot change
        // it.
        if (f.tag == kNicknameTag && registered) {
            box->setEnabled(false);
        }
        widget->setAnchorPoint({0.5f, 0.3f});
        widget->setPosition(0.5f * w, f.y * h);
        page->addChild(widget, f.drawOrder, f.tag);
        const kite::Size size = widget->getContentSize();
        // The widget is anchored at 0.3 of its height, so its top lies 0.7 of the height above its
        // position; the caption's middle sits 8 units above that, flush with the widget's left
        // edge.
        MenuStyle::addLabel(page, f.caption, MenuStyle::kRegular, 12, MenuStyle::kMidGrey, 201,
                            {0.5f * w - 0.5f * size.width, f.y * h + 0.7f * size.height + 8}, {0, 0.5f},
                            kite::TextAlign::Left);
    }

    auto menu = kite::Menu::create();
    page->addChild(menu, 201);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) {
        // Only the tournaments page is returned to; from any other page the exit leads to the main
        // menu.
        if (layer->_previousPage == pageTournaments) {
            layer->callbackTournaments(item);
        } else {
            layer->callbackMainMenu(item);
        }
    });
    menu->addItem(exit);
    auto submit = captionButton(layer, "SUBMIT", {w - m, 0.75f * h}, kSubmitTag);
    // Must follow the creation of the SUBMIT caption, which it works on. A sign-up may still be
    // under way from an earlier showing of the page, and a freshly built caption would not tell.
    ProfileForm::showSending(layer);
    submit->setCallback([layer](kite::MenuItem* item) { layer->callbackSubmitSignup(item); });
    menu->addItem(submit);
    layer->setMainButton(submit);
    auto lost = captionButton(layer, "LOST\nPROFILE", {m, 0.75f * h});
    lost->setCallback([layer](kite::MenuItem* item) { layer->callbackLostProfile(item); });
    menu->addItem(lost);
    auto info = layer->createMenuItemBlue();
    info->setScale(scale);
    info->setPosition(m, h - m);
    info->setCallback([layer](kite::MenuItem* item) { layer->callbackTournamentsInfo(item); });
    menu->addItem(info);
    auto icon = kite::Sprite::createWithFrameName("menu_info.png");
    icon->setScale(scale);
    icon->setColor(MenuStyle::kIconBlue);
    icon->setPosition(m, h - m);
    page->addChild(icon, PageNavigator::kIconOrder);
}
