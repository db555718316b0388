// The bridge against a real Java VM: the test's Java bridge class loads the game's shared library
// and records every call the game makes into it.
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "menus/NavigationLayer.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A process can create one VM only; it lives until the process ends, on the thread that runs the
// tests, which thereby is the game's main thread too.
JNIEnv* javaVm() {
    // The static is set up on the first call and shared by the later ones. A failed start is kept
    // as null as well and is reported by SetUp.
    static JNIEnv* env = [] {
        std::string classPath = "-Djava.class.path=" VORLO_JAVA_CLASSES;
        std::string libraryPath = "-Djava.library.path=" VORLO_NATIVE_DIR;
        // Makes the VM check the arguments and the state of JNI calls, so misuse by the bridge
        // shows up in the tests.
        std::string checks = "-Xcheck:jni";
        // The options point into the strings above, which have to stay alive until the VM has been
        // created.
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {libraryPath.data(), nullptr}, {checks.data(), nullptr}};
        // JNI_FALSE means that an option the VM does not know makes the creation fail instead of
        // being skipped.
        JavaVMInitArgs args{JNI_VERSION_10, 3, options, JNI_FALSE};
        JavaVM* vm = nullptr;
        void* made = nullptr;
        return JNI_CreateJavaVM(&vm, &made, &args) == JNI_OK ? static_cast<JNIEnv*>(made) : nullptr;
    }();
    return env;
}

// One leaderboard record as Java hands it over. Both texts are borrowed pointers, so the strings
// behind them must outlive the delivery; either may be null.
struct Fetched {
    const char* id;
    const char* formatted;
    int rank;
    long long value;
};

// The test's Java bridge class, driven from here.
class JavaBridge {
public:
    // A JNIEnv belongs to one thread. This one is tied to the thread that created the VM, so the
    // helpers must be called from there.
    explicit JavaBridge(JNIEnv* env) : env(env) {
        // Loading the class loads the game's library through System.loadLibrary.
        jclass local = env->FindClass("app/vorlo/platform/VorloBridge");
        // FindClass returns a local reference. The global one keeps the class usable for as long
        // as this object holds it. If the class is not found, cls stays null and loaded() tells
        // SetUp.
        cls = local ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
    }
    bool loaded() const { return cls != nullptr; }

    void init(bool enabled) { callVoid("init", "(Z)V", static_cast<jboolean>(enabled)); }
    void reportShareSuccess(int times) { callVoid("reportShareSuccess", "(I)V", times); }
    void fetched(const Fetched& r) { deliverFromThreads({r}, 1); }

    // Splits the records into parallel arrays, where index i is the same record in each, and
    // passes them on with the number of Java threads that are to deliver them.
    void deliverFromThreads(const std::vector<Fetched>& records, int threads) {
        LocalFrame frame(env);
        const auto n = static_cast<jsize>(records.size());
        jobjectArray ids = env->NewObjectArray(n, env->FindClass("java/lang/String"), nullptr);
        jobjectArray formatted = env->NewObjectArray(n, env->FindClass("java/lang/String"), nullptr);
        jintArray ranks = env->NewIntArray(n);
        jlongArray values = env->NewLongArray(n);
        for (jsize i = 0; i < n; ++i) {
            // NewStringUTF reads Java's modified UTF-8, which matches plain UTF-8 for the texts
            // used here: none has a character beyond 16 bits. A null id stays a null element, and
            // so does a null formatted text below.
            env->SetObjectArrayElement(ids, i, records[i].id ? env->NewStringUTF(records[i].id) : nullptr);
            if (records[i].formatted) {
                env->SetObjectArrayElement(formatted, i, env->NewStringUTF(records[i].formatted));
            }
            // The region calls copy from JNI types through a pointer, so the fields are first
            // converted to jint and jlong.
            const jint rank = records[i].rank;
            const jlong value = records[i].value;
            env->SetIntArrayRegion(ranks, i, 1, &rank);
            env->SetLongArrayRegion(values, i, 1, &value);
        }
        callVoid("deliverFromThreads", "([Ljava/lang/String;[Ljava/lang/String;[I[JI)V", ids, formatted,
                 ranks, values, threads);
    }

    // The calls the game made since the last look, as Java encoded their texts in UTF-8.
    std::vector<std::string> takeCalls() {
        LocalFrame frame(env);
        // The signature stands for a byte[][]. Bytes are taken instead of Java strings because
        // JNI's own UTF-8 functions encode characters beyond 16 bits as two surrogates, and an
        // emoji would then not compare equal.
        jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()[[B");
        auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id));
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<std::string> out;
        // A null result gives an empty list instead of a JNI call on null.
        for (jsize i = 0; calls && i < env->GetArrayLength(calls); ++i) {
            auto bytes = static_cast<jbyteArray>(env->GetObjectArrayElement(calls, i));
            std::string line(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
            env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(line.size()),
                                    reinterpret_cast<jbyte*>(line.data()));
            out.push_back(line);
        }
        return out;
    }

private:
    // The test thread never returns to Java, so each helper frees the local references it made.
    struct LocalFrame {
        // Up to 128 local references are guaranteed room. The pop frees those made since the push,
        // and passing null means that none of them is carried out.
        explicit LocalFrame(JNIEnv* env) : env(env) { env->PushLocalFrame(128); }
        ~LocalFrame() { env->PopLocalFrame(nullptr); }
        JNIEnv* env;
    };

    // Calls a static void method by name and JNI signature. The arguments go through C varargs, so
    // the compiler does not compare them with the signature; a wrong type there would be read
    // wrongly in Java. An ASSERT in here leaves this helper but not the test that called it.
    template <typename... Args> void callVoid(const char* name, const char* signature, Args... args) {
        jmethodID id = env->GetStaticMethodID(cls, name, signature);
        ASSERT_NE(nullptr, id) << name;
        env->CallStaticVoidMethod(cls, id, args...);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }

    JNIEnv* env;
    jclass cls = nullptr;
};

// Joins the parts with a \x01 byte, the way the Java class records a call and its arguments. A
// separator is added once the line has content, so the first part must not be empty. Joining a
// joined line again gives the same result as joining its parts at once.
std::string call(const std::vector<std::string>& parts) {
    std::string line;
    for (const std::string& part : parts) {
        line += (line.empty() ? "" : "\x01") + part;
    }
    return line;
}

// True for a slot in its cleared state: not set, both numbers at -999999 and both texts empty.
bool untouched(const GCScore& s) {
    return !s.isSet && s.rank == -999999 && s.value == -999999 && s.leaderboardId[0] == '\0' &&
           s.formattedValue[0] == '\0';
}

class JavaBridgeTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running without a VM or class. The director
    // and dispatcher are emptied so that no scene or listener of an earlier test remains; the
    // shared bridge and its slots are not reset.
    void SetUp() override {
        env = javaVm();
        ASSERT_NE(nullptr, env) << "no Java VM";
        java = std::make_unique<JavaBridge>(env);
        ASSERT_TRUE(java->loaded()) << "the Java bridge class or the game's library did not load";
        kite::Director::instance().reset();
        kite::EventDispatcher::instance().reset();
    }
    void TearDown() override {
        kite::Director::instance().reset();
        kite::EventDispatcher::instance().reset();
        // The sink may refer to a vector local to the test that set it, which is gone by now, so
        // it has to be removed before anything else logs.
        kite::setLogSink(nullptr);
    }

    // One step of the main loop. Records delivered by Java threads reach their slots here.
    static void frame() { kite::Director::instance().step(1.0 / 60); }

    // Every call into Java the game can make, with the bridge in whatever state it is.
    static void callEverything() {
        MyGameBridge* bridge = MyGameBridge::shared();
        bridge->shareSocial("Look: 123.5 m", "/tmp/screenShot.png");
        bridge->gameCenterReportScore(GameCenterData::leaderboardId(0), 12350);
        bridge->gameCenterAuthenticate();
        bridge->gameCenterShowLeaderboards(GameCenterData::leaderboardId(1));
        bridge->data.fetchDataFromGameCenter();
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<JavaBridge> java;
};

// Runs first, while nothing in this process has switched the bridge on yet.
TEST_F(JavaBridgeTest, SwitchedOffBridgeCallsNothingAndEntryPointsChangeNothing) {
    // The bridge is tried first with init not yet called, then after init(false). The first round
    // works only as long as no earlier test has called init in this process.
    for (const bool initCalled : {false, true}) {
        SCOPED_TRACE(initCalled ? "after init(false)" : "before init");
        if (initCalled) {
            java->init(false);
        }
        callEverything();
        EXPECT_TRUE(java->takeCalls().empty());

        java->fetched({GameCenterData::leaderboardId(2), "99.5", 3, 9950});
        java->reportShareSuccess(1);
        // Work queued for the main thread would run in this step, so the slots are checked after
        // it and not before.
        frame();
        for (const GCScore& slot : MyGameBridge::shared()->data.scores) {
            EXPECT_TRUE(untouched(slot));
        }
        EXPECT_FALSE(MyGameBridge::shared()->takeShareSocialSuccess());
    }
}

TEST_F(JavaBridgeTest, ShareReachesJavaWithBothTextsIntact) {
    java->init(true);
    std::vector<std::string> logged;
    // The sink keeps a reference to the local vector; TearDown removes it.
    kite::setLogSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        std::string text;
        std::string path;
        std::string arrives; // empty: as sent
    };
    // In the last row a lone 0xFF and a two-byte sequence cut off after 0xC3 each arrive as
    // U+FFFD, the bytes EF BF BD. Its expected value already holds both texts with the separator
    // between them. The literals are split because a hex escape would otherwise swallow a
    // following b or c as another digit.
    const Case cases[] = {
        {"I flew 123.5 m!", "/data/screenShot.png", ""},
        {"Skok na 123,5 m \xE2\x80\x93 \xC5\xBB\xC3\xB3\xC5\x82w \xC2\xA9 120",
         "/home/\xC3\xA9lise/screenShot.png", ""},
        // Outside the 16-bit range (an emoji, a rare CJK ideograph) and text after it.
        {"\xF0\x9F\x8E\xBF jump \xF0\xA0\x80\x80 end", "/tmp/\xF0\x9F\x8E\xBF.png", ""},
        {std::string(1000, 'x'), std::string(300, 'p'), ""},
        // A stray byte is replaced, the rest kept.
        {"a\xFF"
         "b",
         "c\xC3",
         "a\xEF\xBF\xBD"
         "b\x01"
         "c\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        logged.clear();
        MyGameBridge::shared()->shareSocial(c.text.c_str(), c.path.c_str());
        const std::vector<std::string> calls = java->takeCalls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(call({"shareSocial", c.arrives.empty() ? call({c.text, c.path}) : c.arrives}), calls[0]);
        // The log receives the bytes as they were passed in; the replacement of stray bytes
        // affects only what Java gets.
        EXPECT_EQ((std::vector<std::string>{"TEXT: " + c.text, "IMAGE PATH: " + c.path}), logged);
    }
}

TEST_F(JavaBridgeTest, JavaExceptionDropsOnlyThatCall) {
    java->init(true);
    // The text "throw" makes the Java class throw after it has recorded the call. JNI forbids most
    // calls while an exception is pending, so the second call can arrive only if the bridge has
    // cleared it.
    MyGameBridge::shared()->shareSocial("throw", "/tmp/a.png");
    MyGameBridge::shared()->gameCenterAuthenticate();
    EXPECT_EQ(
        (std::vector<std::string>{call({"shareSocial", "throw", "/tmp/a.png"}), "gameCenterAuthenticate"}),
        java->takeCalls());
}

TEST_F(JavaBridgeTest, LeaderboardCallsCarryTheirArguments) {
    java->init(true);
    MyGameBridge* bridge = MyGameBridge::shared();
    // The two int limits show that nothing is narrowed on the way; zero and negative scores are
    // passed on like any other.
    for (const int value : {-123456, 0, 98765, INT_MIN, INT_MAX}) {
        bridge->gameCenterReportScore(GameCenterData::leaderboardId(1), value);
        EXPECT_EQ(std::vector<std::string>{call(
                      {"gameCenterReportScore", "vorlo.experience", std::to_string(value)})},
                  java->takeCalls());
    }
    bridge->gameCenterAuthenticate();
    bridge->gameCenterShowLeaderboards(GameCenterData::leaderboardId(5));
    EXPECT_EQ((std::vector<std::string>{"gameCenterAuthenticate",
                                        call({"gameCenterShowLeaderboards", "vorlo.best_ten_rounds"})}),
              java->takeCalls());

    bridge->data.fetchDataFromGameCenter();
    std::vector<std::string> expected;
    // A fetch asks for one leaderboard per slot, in slot order.
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        expected.push_back(call({"fetchLeaderboardData", GameCenterData::leaderboardId(slot)}));
    }
    EXPECT_EQ(expected, java->takeCalls());
}

TEST_F(JavaBridgeTest, RecordsFromFourJavaThreadsLandInTheirSlotsOnTheMainThread) {
    java->init(true);
    const std::string longValue(40, '7');
    std::vector<Fetched> records;
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        // Each value is beyond 32 bits and different for each slot, so both a truncated number and
        // a swapped record would be noticed.
        records.push_back({GameCenterData::leaderboardId(slot), "", slot + 1, -5'000'000'000LL * (slot + 1)});
    }
    // Texts are taken as they come, with commas, spaces or characters beyond ASCII. The 40 digits
    // are longer than a slot can hold.
    const std::string formatted[] = {"1.234,5", "12 350", "\xE2\x84\x96 3", longValue};
    for (int slot = 0; slot < 4; ++slot) {
        records[slot].formatted = formatted[slot].c_str();
    }
    // A null text must arrive as an empty one, and the rest of the record must still be stored.
    records[9].formatted = nullptr;
    // A real id with 30 more characters. It must be refused as a whole and not match slot 0 by its
    // beginning.
    const std::string tooLongId = std::string(GameCenterData::leaderboardId(0)) + std::string(30, 'x');
    // Three records that belong to no slot: an unknown id, a known one in capitals and the long
    // one. They all carry the value 1, so a wrong match would replace one of the large negative
    // values.
    records.push_back({"vorlo.no_such_board", "1", 1, 1});
    records.push_back({"VORLO.LONGEST_JUMP", "1", 1, 1});
    records.push_back({tooLongId.c_str(), "1", 1, 1});
    java->deliverFromThreads(records, 4);

    GameCenterData& data = MyGameBridge::shared()->data;
    for (const GCScore& slot : data.scores) {
        // Delivery alone must not touch the slots; that is left to the frame below. The check
        // needs slots that no earlier test has filled, since the shared bridge keeps them.
        EXPECT_TRUE(untouched(slot)) << "written off the main thread";
    }
    frame();
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        const GCScore& s = data.scores[slot];
        EXPECT_TRUE(s.isSet);
        EXPECT_STREQ(GameCenterData::leaderboardId(slot), s.leaderboardId);
        EXPECT_EQ(slot + 1, s.rank);
        EXPECT_EQ(-5'000'000'000LL * (slot + 1), s.value);
        // Slots 0 to 2 keep their text whole, slot 3 is cut to 31 characters, and the others are
        // empty, including the one that was sent null.
        EXPECT_EQ(slot < 3 ? formatted[slot] : slot == 3 ? longValue.substr(0, 31) : "", s.formattedValue);
    }
}

TEST_F(JavaBridgeTest, TwoShareReportsWithinASecondPostOneEventOnTheMainThread) {
    // The process id keeps test processes running side by side out of each other's folders; a
    // leftover from an earlier process with the same id is removed first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorlo-jvm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    kite::Clock::setVirtual(20001.0 * 86400);
    kite::Files::setWritableDir(folder.string());
    kite::Files::setAssetDir(VORLO_ASSET_DIR);
    kite::Settings::instance().open(folder.string());
    auto scene = kite::Scene::create();
    scene->addChild(NavigationLayer::create(), 100);
    kite::Director::instance().runWithScene(scene);

    // One thread id is stored per event, so a single comparison checks both how many were posted
    // and on which thread.
    std::vector<std::thread::id> posters;
    kite::EventDispatcher::instance().addListener(
        GameEvents::EVENT_SHARE_SOCIAL_SUCCESS,
        [&](kite::CustomEvent&) { posters.push_back(std::this_thread::get_id()); });
    java->init(true);
    // Steps the game through one second of its own time in ten parts, without waiting.
    const auto second = [] {
        for (int i = 0; i < 10; ++i) {
            kite::Director::instance().step(0.1);
        }
    };
    // Both reports arrive before the game takes a step. They must merge into one event, and the
    // extra second shows that no second one follows late.
    java->reportShareSuccess(2);
    second();
    second();
    EXPECT_EQ(std::vector<std::thread::id>{std::this_thread::get_id()}, posters);
    // A report after the first event has gone out counts as new, which brings the total to two.
    java->reportShareSuccess(1);
    second();
    EXPECT_EQ(2u, posters.size());

    // The checks above are EXPECTs, so a failing one still reaches this cleanup. The settings are
    // flushed before their folder is deleted, and the clock goes back to real time for the tests
    // that follow.
    kite::Director::instance().reset();
    GameManager::end();
    kite::Settings::instance().flush();
    std::filesystem::remove_all(folder);
    kite::Clock::setReal();
}

TEST_F(JavaBridgeTest, StatisticsPageFetchesOnceWhenShownTwiceInARowAndSignsInEachTime) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorlo-jvm-statistics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    kite::Files::setWritableDir(folder.string());
    kite::Files::setAssetDir(VORLO_ASSET_DIR);
    kite::Settings::instance().open(folder.string());
    kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist");
    auto scene = kite::Scene::create();
    scene->addChild(NavigationLayer::create(), 100);
    kite::Director::instance().runWithScene(scene);
    java->init(true);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_MAIN_PAGE);
    // Throws away whatever opening the main page sent to Java, so that the list below starts with
    // the statistics page.
    java->takeCalls();

    // Fresh ranks show the page again: it signs in again but does not fetch again.
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_STATISTICS);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_FETCHED_LEADERBOARD_RANK);
    // The first showing fetches each slot and then signs in; the second adds just another sign-in,
    // which is why the list ends with two.
    std::vector<std::string> expected;
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        expected.push_back(call({"fetchLeaderboardData", GameCenterData::leaderboardId(slot)}));
    }
    expected.push_back("gameCenterAuthenticate");
    expected.push_back("gameCenterAuthenticate");
    EXPECT_EQ(expected, java->takeCalls());

    // The distance cell's button opens that leaderboard.
    const kite::Size size = kite::Director::instance().getVisibleSize();
    // The position is given in fractions of the visible size: on a 480 by 320 view it would be
    // (48, 211.2).
    const kite::Vec2 distanceButton{0.10f * size.width, 0.66f * size.height};
    // Began and ended at the same point make a tap on the button.
    kite::EventDispatcher::instance().touchBegan(distanceButton);
    kite::EventDispatcher::instance().touchEnded(distanceButton);
    EXPECT_EQ(std::vector<std::string>{call({"gameCenterShowLeaderboards", "vorlo.longest_jump"})},
              java->takeCalls());

    // Same order as in the test before: the scene goes first, and the settings are written before
    // their folder is removed.
    kite::Director::instance().reset();
    GameManager::end();
    kite::Settings::instance().flush();
    std::filesystem::remove_all(folder);
}

} // namespace
