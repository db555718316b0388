/*
 * Checks the profile and service pages through the boxes, labels and notifications a player meets,
 * and the rules behind them by direct calls. Page tests show a page, reach its fields by tag,
 * submit through the navigation layer, then look at the scene and the user. The answer rules run
 * without a network: tables of codes go straight into the functions that apply an answer to a
 * user. One test sends a profile to a scripted server and reads back what was posted. The
 * configured server address is shared between tests, so it is cleared around each one.
 */
#include "ScriptedServer.h"
#include "engine/Application.h"
#include "engine/Base64.h"
#include "engine/DrawNode.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "menus/MenuFixture.h"
#include "online/CountryEditBox.h"
#include "online/CountryList.h"
#include "online/InputField.h"
#include "online/JsonText.h"
#include "online/ProfileForm.h"
#include "online/ServerConfig.h"
#include "online/SinglePageEditProfile.h"
#include "online/SinglePageService.h"
#include "online/User.h"
#include "platform/GameEvents.h"

#include <chrono>
#include <thread>

namespace {

// Tests start with no server configured, so a request reports a missing connection unless the test
// sets an address itself.
class ProfilePagesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ServerConfig::clear();
    }
    // The address is cleared while the game still exists, before the base fixture takes it down.
    void TearDown() override {
        ServerConfig::clear();
        MenuFixture::TearDown();
    }

    // Notifications lie above every layer of the scene.
    int countInHud(const std::string& text) const {
        int n = 0;
        for (kite::Label* label : labels(scene.get())) {
            n += label->getString() == text;
        }
        return n;
    }
    // The country field is a different class from the other fields, so both casts are tried. A tag
    // that is absent or belongs to something else gives null, which the callers here do not
    // expect.
    kite::EditBox* box(int tag) const {
        kite::Node* field = nav->_pageLayer->getChildByTag(tag);
        if (auto* input = dynamic_cast<InputField*>(field)) {
            return input->editBox();
        }
        auto* country = dynamic_cast<CountryEditBox*>(field);
        return country != nullptr ? country->editBox() : nullptr;
    }
    // Types into the box as the player would: click into it, type, leave it.
    static void type(kite::EditBox* target, const std::string& text) {
        target->beginEditing();
        kite::Application::deliverText(text);
        target->endEditing();
    }
    // The red flashes on the page now.
    size_t flashes() const {
        // A flash is recognised as a draw node that is a direct child of the page with draw order
        // 200. Changing that order in the page makes this count zero.
        size_t n = 0;
        for (const auto& child : nav->_pageLayer->getChildren()) {
            n += dynamic_cast<kite::DrawNode*>(child.get()) != nullptr && child->getDrawOrder() == 200;
        }
        return n;
    }
    // Sets the texts directly instead of typing them, so it can also fill a box that is closed to
    // the player, such as the nickname of a registered one.
    void fill(const char* first, const char* last, const char* mail, const char* nick, const char* country) {
        box(SinglePageEditProfile::kFirstNameTag)->setText(first);
        box(SinglePageEditProfile::kLastNameTag)->setText(last);
        box(SinglePageEditProfile::kEmailTag)->setText(mail);
        box(SinglePageEditProfile::kNicknameTag)->setText(nick);
        box(SinglePageEditProfile::kCountryTag)->setText(country);
    }
};

TEST_F(ProfilePagesTest, FieldsTurnTypedLettersIntoCapitalsAndLeaveOthers) {
    auto field = InputField::create();
    // Only the letters a to z are raised: the ž, two bytes in UTF-8, passes through unchanged, as
    // do the space, the digit and the underscore.
    field->editBoxTextChanged(field->editBox(), "ana žan_9");
    EXPECT_EQ(field->getText(), "ANA žAN_9");
    EXPECT_EQ(field->getContentSize(), kite::Size(200, 20));
    EXPECT_EQ(field->getChildByTag(407), field->editBox());
}

TEST_F(ProfilePagesTest, TheCountryFieldSuggestsAndStoresAFullName) {
    ASSERT_EQ(CountryList::names().size(), 197u);
    // SYRIA stands before SLOVENIA in the list, and yet "s" must suggest SLOVENIA below. The list
    // is therefore not in strict alphabetical order, and taking the first match from its start
    // would break the cases.
    EXPECT_STREQ(CountryList::names()[170], "SLOVENIA");
    EXPECT_STREQ(CountryList::names()[169], "SYRIA");
    struct Case {
        const char* typed;
        const char* suggestion;
    };
    // Where several names share the typed beginning, one particular name is expected: "uk" gives
    // the UK and one more letter moves on to UKRAINE. Empty text suggests SLOVENIA.
    const Case cases[] = {
        {"s", "SLOVENIA"},  {"sl", "SLOVENIA"}, {"uk", "UK (UNITED KINGDOM)"},
        {"ukr", "UKRAINE"}, {"", "SLOVENIA"},   {"cong", "CONGO, DEMOCRATIC REPUBLIC OF THE"},
    };
    for (const Case& c : cases) {
        // A new field for each case, because a field keeps its last suggestion when nothing
        // matches, and an old one could hide a miss.
        auto country = CountryEditBox::create();
        country->editBoxTextChanged(country->editBox(), c.typed);
        EXPECT_EQ(country->suggestion(), c.suggestion) << c.typed;
    }
    // Typed for real: a text no country begins with keeps the last suggestion, which is stored.
    auto country = CountryEditBox::create();
    scene->addChild(country);
    country->editBox()->beginEditing();
    kite::Application::deliverText("u");
    kite::Application::deliverText("k");
    EXPECT_EQ(country->suggestion(), "UK (UNITED KINGDOM)");
    kite::Application::deliverText("q");
    EXPECT_EQ(country->editBox()->getText(), "UKQ");
    EXPECT_EQ(country->suggestion(), "UK (UNITED KINGDOM)");
    // Leaving the field replaces the unmatched "UKQ" with the kept suggestion and then empties the
    // suggestion, so the box ends with a full name from the list.
    country->editBox()->endEditing();
    EXPECT_EQ(country->editBox()->getText(), "UK (UNITED KINGDOM)");
    EXPECT_EQ(country->suggestion(), "");
}

TEST_F(ProfilePagesTest, AFieldBeingEditedDrawsItsTextOnce) {
    show(pageEditProfile);
    // The labels of the page that are drawn: shown all the way up, and not transparent.
    auto drawn = [&](const std::string& text) {
        int n = 0;
        for (kite::Label* label : labels()) {
            bool visible = label->getString() == text && label->getOpacity() > 0;
            // A label can be visible by its own flag while a hidden parent keeps it off the
            // screen, so the whole chain up to the root is walked. Opacity is looked at on the
            // label alone.
            for (const kite::Node* node = label; visible && node != nullptr; node = node->getParent()) {
                visible = node->isVisible();
            }
            n += visible;
        }
        return n;
    };
    kite::EditBox* country = box(SinglePageEditProfile::kCountryTag);
    country->beginEditing();
    kite::Application::deliverText("slo");
    // A suggestion that completes the text is drawn beside the field's caption.
    EXPECT_EQ(drawn("SLO"), 1);
    EXPECT_EQ(drawn("SLOVENIA"), 1);
    // The text now equals the suggestion. The count must stay at one, so the suggestion may not be
    // drawn beside an identical text.
    kite::Application::deliverText("venia");
    EXPECT_EQ(drawn("SLOVENIA"), 1);
    // No country begins with SLOVENIAX, so the earlier suggestion stays and is drawn again, now
    // that it differs from the text.
    kite::Application::deliverText("x");
    EXPECT_EQ(drawn("SLOVENIAX"), 1);
    EXPECT_EQ(drawn("SLOVENIA"), 1);
    country->endEditing();
    EXPECT_EQ(drawn("SLOVENIA"), 1);
    EXPECT_EQ(country->getText(), "SLOVENIA");

    kite::EditBox* first = box(SinglePageEditProfile::kFirstNameTag);
    first->beginEditing();
    kite::Application::deliverText("ana");
    EXPECT_EQ(drawn("ANA"), 1);
    first->endEditing();
}

TEST_F(ProfilePagesTest, TitleAndNicknameFollowTheRegistration) {
    User* user = game->get_user();
    user->set_nickname("ANA_7");
    user->set_countryId("SLOVENIA");
    for (bool registered : {false, true}) {
        // The status is set before the page is shown, so that the page is built for it. A failed
        // sign-up counts as not registered: the title still offers registration and the nickname
        // can still be changed.
        user->setSignupStatus(registered ? User::SIGNUP_REGISTERED : User::SIGNUP_FAILED);
        show(pageEditProfile);
        EXPECT_NE(findLabel(registered ? "EDIT PROFILE" : "REGISTER PROFILE"), nullptr);
        EXPECT_EQ(box(SinglePageEditProfile::kNicknameTag)->getText(), "ANA_7");
        EXPECT_EQ(box(SinglePageEditProfile::kNicknameTag)->isEnabled(), !registered);
        EXPECT_EQ(box(SinglePageEditProfile::kCountryTag)->getText(), "SLOVENIA");
        EXPECT_EQ(box(SinglePageEditProfile::kEmailTag)->getInputMode(),
                  kite::EditBoxInputMode::EmailAddress);
        EXPECT_EQ(box(SinglePageEditProfile::kFirstNameTag)->getMaxLength(), 25);
        EXPECT_EQ(box(SinglePageEditProfile::kEmailTag)->getMaxLength(), 60);
    }
}

TEST_F(ProfilePagesTest, ValidationFlashesEveryFailingFieldAndNotifiesOnce) {
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        const char* mail;
        const char* nick;
        const char* country;
        bool ok;
        size_t flashes;
    };
    // The last column counts failing fields, so five empty ones give 5. A nickname may hold Ž and
    // an underscore but no space, and an address needs a dot in its domain: ANA@KRANJ fails, and
    // with ANA NOVAK that makes 2.
    const Case cases[] = {
        {"all empty", "", "", "", "", "", false, 5},
        {"all good", "ANA", "NOVAK", "ANA@KRANJ.SI", "ŽAN_9", "SLOVENIA", true, 0},
        {"bad mail and nickname", "ANA", "NOVAK", "ANA@KRANJ", "ANA NOVAK", "SLOVENIA", false, 2},
        {"only the country missing", "ANA", "NOVAK", "ANA@KRANJ.SI", "ANA", "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the page again rids it of the previous case's flashes: the second case expects 0
        // straight after the first one produced 5.
        show(pageEditProfile);
        fill(c.first, c.last, c.mail, c.nick, c.country);
        // Notifications belong to the scene and can outlast the page, so only the increase is
        // compared. However many fields fail, it must be 1.
        const int before = countInHud("Invalid input format");
        EXPECT_EQ(nav->validateBla(), c.ok);
        EXPECT_EQ(flashes(), c.flashes);
        EXPECT_EQ(countInHud("Invalid input format") - before, c.ok ? 0 : 1);
    }
    // Each flash is gone after its 0.7 s.
    run(0.8);
    EXPECT_EQ(flashes(), 0u);
}

TEST_F(ProfilePagesTest, SignupAnswersForANewAndARegisteredPlayer) {
    struct Case {
        long code;
        bool registered;
        int status;
        const char* notification;
        bool flash;
        bool tournaments;
    };
    // Code -1 stands for no connection. A failure turns a new player's status to failed but leaves
    // a registered player registered. The text that came with the answer is quoted for 400 and 403
    // only, and only 505 flashes the nickname.
    const Case cases[] = {
        {200, false, User::SIGNUP_REGISTERED, nullptr, false, true},
        {200, true, User::SIGNUP_REGISTERED, "Profile successfully updated", false, true},
        {505, false, User::SIGNUP_FAILED, "Username already taken", true, false},
        {505, true, User::SIGNUP_REGISTERED, "Username already taken", true, false},
        {-1, false, User::SIGNUP_FAILED, "No internet connection. Check your settings.", false, false},
        {-1, true, User::SIGNUP_REGISTERED, "No internet connection. Check your settings.", false, false},
        {500, false, User::SIGNUP_FAILED, "Server failed. Please try later.", false, false},
        {500, true, User::SIGNUP_REGISTERED, "Server failed. Please try later.", false, false},
        {400, false, User::SIGNUP_FAILED, "The server refused the profile: invalid input format.", false,
         false},
        {403, true, User::SIGNUP_REGISTERED, "The server refused the profile: invalid input format.", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.registered ? " registered" : " new"));
        User user;
        user.set_nickname("OLD");
        // A new player starts from none rather than failed, so that a failed status afterwards can
        // only come from the answer.
        user.setSignupStatus(c.registered ? User::SIGNUP_REGISTERED : User::SIGNUP_NONE);
        const std::string id = user.get_id();
        // The submitted profile is a copy with the same id. Its changes reach the user only with
        // code 200, which the first name shows below: ANA after success, still empty otherwise.
        User submitted = user;
        submitted.set_firstName("ANA");
        submitted.set_nickname("NEW");
        const ProfileForm::Reaction r =
            ProfileForm::applySignupAnswer(user, submitted, c.code, "invalid input format");
        EXPECT_EQ(user.get__signupStatus(), c.status);
        EXPECT_EQ(r.notification, c.notification == nullptr ? "" : c.notification);
        EXPECT_EQ(r.flashNickname, c.flash);
        EXPECT_EQ(r.showTournaments, c.tournaments);
        EXPECT_EQ(user.get_firstName(), c.code == 200 ? "ANA" : "");
        EXPECT_EQ(user.get_id(), id);
    }
}

TEST_F(ProfilePagesTest, ARegisteredNicknameIsSentUnchangedAndTheAnswerOpensTheTournaments) {
    ScriptedServer server;
    ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
    server.reply("/api/signup", 200, "");
    User* user = game->get_user();
    user->set_nickname("ANA");
    user->setSignupStatus(User::SIGNUP_REGISTERED);
    show(pageEditProfile);
    // The box holds HACKED, but the request must carry ANA: for a registered player the nickname
    // comes from the user, not from the field.
    fill("ANA", "NOVAK", "ANA@KRANJ.SI", "HACKED", "SLOVENIA");
    nav->callbackSubmitSignup(nullptr);
    // The answer travels over a real socket, so frames are run with short sleeps until the page
    // changes. The limit uses the steady clock and ends the wait after ten seconds if no answer
    // comes.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (page() != pageTournaments && std::chrono::steady_clock::now() < end) {
        run(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(page(), pageTournaments);
    ASSERT_EQ(server.count(), 1u);
    std::string json;
    // The Base64 text starts after the first five characters of the body. The decoded JSON is
    // compared as a whole, so the order of its keys matters too.
    ASSERT_TRUE(kite::base64Decode(server.requests()[0].body.substr(5), json));
    EXPECT_EQ(
        json,
        "{\"user_secret\":\"" + user->get_id() +
            "\",\"firstname\":\"ANA\",\"lastname\":\"NOVAK\",\"username\":\"ANA\",\"mail\":\"ANA@KRANJ.SI\","
            "\"country\":\"SLOVENIA\"}");
    // After the accepted answer the new last name must be both in the user and in the stored
    // settings.
    EXPECT_EQ(user->get_lastName(), "NOVAK");
    EXPECT_EQ(kite::Settings::instance().getString("STORED_PROFILE_LAST_NAME"), "NOVAK");
    EXPECT_EQ(countInHud("Profile successfully updated"), 1);
}

TEST_F(ProfilePagesTest, ServiceAnswers) {
    const char* full =
        R"({"user_secret":"S-1","email":"A@B.CD","firstname":"ANA","lastname":"N","username":"ANA","country":"SLOVENIA"})";
    struct Case {
        const char* name;
        long code;
        int type;
        const char* data;
        const char* notification;
        bool restored;
    };
    // A restore needs code 200, type 1, a country and a secret that is not empty. Code -1 reports
    // the connection, and another failing code such as 429 reports the server.
    const Case cases[] = {
        {"restored", 200, 1, full, "EXISTING USER SUCCESSFULLY REGISTERED", true},
        {"without country", 200, 1,
         R"({"user_secret":"S-1","email":"A@B.CD","firstname":"ANA","lastname":"N","username":"ANA"})",
         "INVALID SERVICE CODE", false},
        {"empty secret", 200, 1,
         R"({"user_secret":"","email":"A@B.CD","firstname":"ANA","lastname":"N","username":"ANA","country":"X"})",
         "INVALID SERVICE CODE", false},
        {"wrong code", 200, 0, "{}", "INVALID SERVICE CODE", false},
        {"no connection", -1, -1, "null", "No internet connection. Check your settings.", false},
        {"rate limited", 429, -1, "null", "Server failed. Please try later.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User user;
        const std::string id = user.get_id();
        rapidjson::Document data;
        ASSERT_TRUE(JsonText::parse(c.data, data));
        EXPECT_STREQ(SinglePageService::applyAnswer(user, c.code, c.type, data), c.notification);
        EXPECT_EQ(user.isRegistered(), c.restored);
        // A restored player takes the secret from the answer as id. A refused answer changes
        // nothing: the case with the empty secret brings country X, yet the user's country stays
        // empty.
        EXPECT_EQ(user.get_id(), c.restored ? "S-1" : id);
        EXPECT_EQ(user.get_country(), c.restored ? "SLOVENIA" : "");
    }
}

TEST_F(ProfilePagesTest, TheServicePageSendsTheCodeAndOfflineSaysSo) {
    post(GameEvents::EVENT_SHOW_SERVICE);
    ASSERT_EQ(page(), pageService);
    EXPECT_NE(findLabel("SERVICE PAGE"), nullptr);
    auto* field = dynamic_cast<InputField*>(nav->_pageLayer->getChildByTag(SinglePageService::kCodeTag));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->editBox()->getMaxLength(), 255);
    field->setText("ABCD-EFGH");
    nav->callbackServiceCode(nullptr);
    // No server is configured, so there is no answer to wait for and a tenth of a second is enough
    // for the notification.
    run(0.1);
    EXPECT_EQ(countInHud("No internet connection. Check your settings."), 1);
    // The exit leads to the credits.
    tap(w - nav->_unit, h - nav->_unit);
    EXPECT_EQ(page(), pageCredits);
}

} // namespace
