/*
 * Checks the settings parser, the choice of edition from a bundle identifier, the application
 * object that scripts reach, and the signed-in user. Preferences, AppPaths::bundleId and the
 * UserHelper services are shared by the whole process, so the tests that read stored values clear
 * them before they construct anything. In the user tests a second UserHelper plays the part of a
 * restart: the session it reports can only have come from storage.
 */
#include "core/state/app_config.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "platform/script/lua.h"
#include "support/layer_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(AppConfigTest, LinesSplitAtEqualsAndBlanks) {
    // The first line has blanks around the equals sign and ends in \r\n, so both must be trimmed
    // away for its value to read as 1.
    auto dict = DictionaryStringUtils::parse("isUseNetworkUpdate = 1\r\n"
                                             "isShowAllLog=1 the rest is ignored\n"
                                             "answer=yes\n"
                                             "noequalsorblank\n"
                                             "count=12\n"
                                             "count=13\n"
                                             "ratio=x1\n");
    // Keys are matched without regard to case.
    EXPECT_TRUE(DictionaryStringUtils::GetBool(dict, "ISUSENETWORKUPDATE"));
    EXPECT_TRUE(DictionaryStringUtils::GetBool(dict, "isShowAllLog"));
    // A value of yes does not count as true.
    EXPECT_FALSE(DictionaryStringUtils::GetBool(dict, "answer"));
    EXPECT_FALSE(DictionaryStringUtils::GetBool(dict, "missing"));
    EXPECT_TRUE(DictionaryStringUtils::GetBool(dict, "missing", true));
    // The last line for a key wins: 12 is replaced by 13.
    EXPECT_EQ(DictionaryStringUtils::GetInt(dict, "count"), 13);
    // x1 is not a number, so the caller's default of 7 comes back instead of a partial reading.
    EXPECT_EQ(DictionaryStringUtils::GetInt(dict, "ratio", 7), 7);
    EXPECT_EQ(dict.count("noequalsorblank"), 0u);
}

TEST(AppStateTest, EditionFollowsTheBundleIdentifier) {
    // Blanks at the ends, capitals and a further part such as .beta do not change the edition.
    EXPECT_EQ(editionFor("  COM.Tessivar.Corlen.beta "), Appersion::Davov_odiza);
    EXPECT_EQ(editionFor("com.tessivar.children"), Appersion::ChannelVersion);
    // Here a further part does matter: children alone gives ChannelVersion, children.x gives
    // Organization.
    EXPECT_EQ(editionFor("com.tessivar.children.x"), Appersion::Organization);
    EXPECT_EQ(editionFor("com.tessivar.campus"), Appersion::SchoolEdition);
    EXPECT_EQ(editionFor("com.tessivar.nursery"), Appersion::OrganizationNursery);
}

TEST(AppStateTest, TheScriptsSelfTestMembersAnswerAndTheRestDoNothing) {
    testing::LayerWorld<testing::Layer::Core> world;
    LuaEnv lua;
    // Both functions are set to nil before the script returns, because the application object
    // outlives this LuaEnv and would otherwise keep functions of a closed environment.
    const ValueList r = lua.run(R"(
        local app = ApplicationData.Instance()
        app.testLuaAccess = 7
        local said = {}
        app.testLuaFunc1 = function(text) said[#said + 1] = text end
        app.testLuaFunc = function(text) said[#said + 1] = text end
        app:testCallDelegate()
        app:testMutilArg() app:testPrint() app:test() app:DebugLogErr()
        app.testLuaFunc1 = nil app.testLuaFunc = nil
        return app:getTest(), said[1], said[2], app:testBool("Yes", "yES"), app:testBool(nil, nil),
               app:testBool("a", nil))");
    EXPECT_EQ(r.at(0).asInt(), 7);
    EXPECT_EQ(r.at(1).asText(), "AppData testPublic_____________________________NiceWork");
    EXPECT_EQ(r.at(2).asText(), "AppData_____________________________NiceWork");
    EXPECT_TRUE(r.at(3).asBool()) << "equal but for case";
    EXPECT_TRUE(r.at(4).asBool()) << "both null";
    EXPECT_FALSE(r.at(5).asBool()) << "only one null";
    // The instance keeps its fields between tests, so the 7 is taken back.
    ApplicationData::Instance().testLuaAccess = 0;
}

TEST(AppStateTest, FirstStartStoresTheDefaultInstrumentOutsideTheMainEdition) {
    prefs::resetForTests();
    AppPaths::bundleId = "com.tessivar.campus";
    // The constructor reads the preferences and the bundle identifier, so both must be in place
    // before this line.
    ApplicationData school;
    EXPECT_TRUE(school.isNoInstrument);
    EXPECT_EQ(school.instrumentType(), InstrumentType::davov_odiza);
    EXPECT_EQ(prefs::GetInt("InstrumentType"), 5);

    prefs::resetForTests();
    AppPaths::bundleId = "com.tessivar.corlen";
    ApplicationData main;
    EXPECT_TRUE(main.isNoInstrument);
    EXPECT_EQ(main.instrumentType(), InstrumentType::none);
    // The main edition writes nothing, so the key is still absent at the next start.
    EXPECT_FALSE(prefs::HasKey("InstrumentType"));
    AppPaths::bundleId = "com.tessivar.campus";
}

// Gives each user test empty preferences and services that only record what they are told.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs::resetForTests();
        UserHelper::services() = {};
        UserHelper::services().setEaseMobSound = [this](bool on) { soundOn = on; };
        UserHelper::services().loginEaseMob = [this](auto& uid, auto&, auto&, auto&) {
            messagingLogins.push_back(uid);
        };
    }
    // The hooks capture this fixture and must be gone before it is.
    void TearDown() override { UserHelper::services() = {}; }
    // Leaves the account ids unset, which the fallback test at the end relies on.
    static UserData learner() {
        UserData d;
        d.uid = 42;
        d.token = "secret-token";
        d.nickname = "小明";
        d.telphone = "13800000000";
        return d;
    }
    bool soundOn = false;
    std::vector<std::string> messagingLogins;
};

TEST_F(UserTest, FreshInstallIsAGuestWithSoundsOn) {
    UserHelper user;
    EXPECT_FALSE(user.isLogin());
    EXPECT_EQ(user.UID(), "0");
    // Even a guest has a token, so an empty TOKEN cannot be used to tell guests apart.
    EXPECT_FALSE(user.TOKEN().empty());
    // Construction alone switches the sound on and stores the setting.
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(prefs::GetInt("SOUND-KEY"), 1);
}

TEST_F(UserTest, ASessionSurvivesARestartOnlyWhenSaved) {
    {
        UserHelper user;
        // With false the session lives in this object only, and nothing is stored for the next
        // one.
        user.SetLoginData(learner(), false);
        EXPECT_TRUE(user.isLogin());
    }
    EXPECT_FALSE(UserHelper().isLogin());
    {
        UserHelper user;
        user.SetLoginData(learner());
    }
    UserHelper restored;
    EXPECT_TRUE(restored.isLogin());
    EXPECT_EQ(restored.uid(), 42);
    EXPECT_EQ(restored.getUserName(), "小明");
    EXPECT_EQ(restored.TOKEN(), "secret-token");
    // The token is kept in the protected store, not among the plain settings.
    EXPECT_FALSE(prefs::HasKey("KEY_TOKEN"));
    // Messaging gets the id as text: 42 arrives as "42".
    EXPECT_EQ(messagingLogins.back(), "42");
}

TEST_F(UserTest, ATokenOrPhoneLeftInThePlainSettingsMovesToTheProtectedStore) {
    // These entries must be written before the UserHelper exists, since its constructor does the
    // move.
    prefs::SetInt("KEY_IS_LOGGEDIN", 1);
    prefs::SetString("KEY_UID", "7");
    prefs::SetString("KEY_TOKEN", "old");
    prefs::SetString("KEY_TELPHONE", "13900000000");
    prefs::SetString("KEY_USERDATA", R"({"telphone":"13900000000"})");
    UserHelper user;
    EXPECT_TRUE(user.isLogin());
    EXPECT_EQ(user.TOKEN(), "old");
    EXPECT_EQ(user.TELPHONE(), "13900000000");
    // Both halves count: a value still among the plain settings was not moved, and one missing
    // from the secrets was lost.
    for (const char* key : {"KEY_TOKEN", "KEY_TELPHONE", "KEY_USERDATA"}) {
        EXPECT_FALSE(prefs::HasKey(key)) << key;
        EXPECT_FALSE(prefs::GetSecret(key).empty()) << key;
    }
}

TEST_F(UserTest, ThePhoneIsKeptWithTheSecretsNeverAmongThePlainSettings) {
    {
        UserData d = learner();
        // The raw user data repeats the phone, so it has to go to the protected store as well.
        d.userdatajson = R"({"telphone":"13800000000"})";
        UserHelper user;
        user.SetLoginData(d);
    }
    for (const char* key : {"KEY_TELPHONE", "KEY_USERDATA"}) EXPECT_FALSE(prefs::HasKey(key)) << key;
    EXPECT_EQ(prefs::GetSecret("KEY_TELPHONE"), "13800000000");
    UserHelper restored;
    EXPECT_EQ(restored.TELPHONE(), "13800000000");
    EXPECT_EQ(restored.getSavedPhone(), "13800000000");
}

TEST_F(UserTest, SigningOutKeepsThePhoneAndConflictsSignOutForTheRun) {
    UserHelper user;
    user.SetLoginData(learner());
    user.LogOut();
    EXPECT_FALSE(user.isLogin());
    EXPECT_EQ(user.TELPHONE(), "");
    // The phone of the session is emptied, while the saved one stays readable after signing out.
    EXPECT_EQ(user.getSavedPhone(), "13800000000");

    user.SetLoginData(learner());
    EXPECT_FALSE(user.checkEmchatConflict());
    // The check does more than answer: with the flag at 1 it signs the user out and removes the
    // stored login key.
    prefs::SetInt("connect_conflict_flag", 1);
    EXPECT_TRUE(user.checkEmchatConflict());
    EXPECT_FALSE(user.isLogin());
    EXPECT_FALSE(prefs::HasKey("KEY_IS_LOGGEDIN"));
}

TEST_F(UserTest, AccountIdsFallBackToTheUserId) {
    UserHelper user;
    UserData d = learner();
    user.SetLoginData(d);
    EXPECT_EQ(user.AID(), 42);
    EXPECT_EQ(user.AID_PAD(), 42);
    EXPECT_EQ(user.AID_PC(), 42);
    d.aid = 1, d.aid_pad = 2, d.aid_pc = 3;
    // Login data can be replaced without signing out first; each id set then wins over the uid of
    // 42.
    user.SetLoginData(d);
    EXPECT_EQ(user.AID(), 1);
    EXPECT_EQ(user.AID_PAD(), 2);
    EXPECT_EQ(user.AID_PC(), 3);
}

} // namespace
} // namespace pellomar
