/*
 * Holds one profile and a signed-in flag in memory and keeps them in step with the stored settings
 * and the outside services. Construction restores the last session; SetLoginData() replaces the
 * profile, stores it and announces it; LogOut() ends the session. The outside is reached through
 * the optional hooks in services(), which have to be filled before the UserHelper is built if they
 * are to hear of a restored session. The profile outlives a log-out in memory, which is why UID()
 * and TOKEN() test the flag first.
 */
#include "core/state/user_helper.h"

#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/service_settings.h"
#include "platform/base/log.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
constexpr const char* kLoggedIn = "KEY_IS_LOGGEDIN";
constexpr const char* kUid = "KEY_UID";
constexpr const char* kToken = "KEY_TOKEN";
constexpr const char* kConflict = "connect_conflict_flag";
constexpr const char* kSound = "SOUND-KEY";

/// The stored keys of the profile, one field each; the user id and the token are kept apart. What identifies the
/// child's family (the phone number, and the account's reply that holds it) is kept with the secrets.
struct StoredField {
    const char* key;
    // Each row sets exactly one of number and text. The loops in restore() and store() test number
    // and otherwise go through text, so a row with neither would use a null member pointer.
    int UserFields::*number = nullptr;
    std::string UserFields::*text = nullptr;
    // Looked at for text fields only; a number goes to the plain settings whatever this says.
    bool secret = false;
};
// restore() and store() both walk this table, so a new row is saved and read back without further
// code. A field without a row, such as username, is gone after a restart. The key is what finds
// the stored value again: renaming one loses what existing installs hold. Note that KEY_LGRADE
// belongs to grade and KEY_GRADE to grade_id.
const StoredField kFields[] = {
    {"KEY_AID_PAD", &UserFields::aid_pad},
    {"KEY_AID_PC", &UserFields::aid_pc},
    {"KEY_LEVEL", &UserFields::level},
    {"KEY_LGRADE", &UserFields::grade},
    {"KEY_AID", &UserFields::aid},
    {"KEY_ZONE", nullptr, &UserFields::zone},
    {"KEY_TELPHONE", nullptr, &UserFields::telphone, true},
    {"KEY_USERDATA", nullptr, &UserFields::userdatajson, true},
    {"KEY_AVATAR", nullptr, &UserFields::avatar_url},
    {"KEY_NICKNAME", nullptr, &UserFields::nickname},
    {"KEY_SEX", nullptr, &UserFields::sex},
    {"KEY_BIRTHDAY", nullptr, &UserFields::birthday},
    {"KEY_AGE", nullptr, &UserFields::age},
    {"KEY_LOCATION", nullptr, &UserFields::location},
    {"KEY_GRADE_NAME", nullptr, &UserFields::grade_name},
    {"KEY_CLASS_NAME", nullptr, &UserFields::class_name},
    {"KEY_GRADE", &UserFields::grade_id},
    {"KEY_CLASS", &UserFields::class_id},
    {"KEY_SCHOOL", nullptr, &UserFields::school},
    {"KEY_INVITER", nullptr, &UserFields::inviter},
    {"KEY_SCHOOL_ID", &UserFields::school_id},
    {"KEY_IDENTITY", &UserFields::identity},
    {"KEY_SEXINT", &UserFields::sex_int},
    {"KEY_INSTITUTIONS_ID", nullptr, &UserFields::institutions_id},
};

/// A secret, moved once from the plain settings where an earlier install left it.
std::string storedSecret(const char* key) {
    // The secret is written before the plain copy is deleted, so the value is never without a home
    // in between. An empty plain value is dropped without overwriting a secret that is already
    // there. Once the plain key is gone, later calls go straight to the secret.
    if (prefs::HasKey(key)) {
        const std::string plain = prefs::GetString(key);
        if (!plain.empty()) prefs::SetSecret(key, plain);
        prefs::DeleteKey(key);
        prefs::Save();
    }
    return prefs::GetSecret(key);
}

std::string storedToken() { return storedSecret(kToken); }

/// Only decimal user ids count: anything else is not a session.
bool parseUid(const std::string& text, int& uid) {
    // stoi stops at the first character that is no digit, so "12ab" is read as 12 with 2 of 4
    // characters used and is refused by the length check. Text without a number, or one too large
    // for an int, throws and is refused too. As uid may have been written even then, callers must
    // go by the result.
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        uid = std::stoi(text, &used);
    } catch (const std::exception&) { return false; }
    return used == text.size();
}
} // namespace

// Being a static inside the function, the hooks come into being at the first call, so they can be
// filled before any UserHelper exists.
UserServices& UserHelper::services() {
    static UserServices s;
    return s;
}

UserHelper::UserHelper() { restore(); }

void UserHelper::restore() {
    // Only the presence of this key counts, not its value, which is why signing out deletes it. A
    // session also needs a readable uid and a token that is not empty; if one of them fails, the
    // profile keeps its defaults and nobody is signed in.
    if (prefs::HasKey(kLoggedIn)) {
        const std::string uidText = prefs::GetString(kUid);
        const std::string token = storedToken();
        int uid = 0;
        if (parseUid(uidText, uid) && !token.empty()) {
            isLoggedIn = true;
            myUserData.uid = uid;
            myUserData.token = token;
            for (auto& f : kFields) {
                if (f.number) myUserData.*f.number = prefs::GetInt(f.key);
                else myUserData.*f.text = f.secret ? storedSecret(f.key) : prefs::GetString(f.key);
            }
            // Comes after the loop because the messaging login passes on the nickname and avatar
            // just read.
            signInOutside();
            logInfo("当前用户UID:{}", uid);
        }
    }
    auto& s = services();
    // The sound choice belongs to the install, not to the user, so it is applied with or without a
    // session. The first start stores 1 and switches the sound on; later a stored value other than
    // 1 means off.
    if (prefs::HasKey(kSound)) {
        if (s.setEaseMobSound) s.setEaseMobSound(prefs::GetInt(kSound) == 1);
    } else {
        prefs::SetInt(kSound, 1);
        if (s.setEaseMobSound) s.setEaseMobSound(true);
    }
}

// Needs isLoggedIn and myUserData to be set already, since UID() answers "0" for a signed-out
// user. The review account is reported to analytics but not logged in to messaging.
void UserHelper::signInOutside() {
    auto& s = services();
    if (s.analyticsSignIn) s.analyticsSignIn(UID());
    if (!isAppleAccount() && s.loginEaseMob)
        s.loginEaseMob(UID(), myUserData.token, myUserData.nickname, myUserData.avatar_url);
}

void UserHelper::store() {
    prefs::SetInt(kLoggedIn, 1);
    // Kept as text because restore() reads it as a string and checks it with parseUid().
    prefs::SetString(kUid, std::to_string(myUserData.uid));
    prefs::SetSecret(kToken, myUserData.token);
    for (auto& f : kFields) {
        if (f.number) prefs::SetInt(f.key, myUserData.*f.number);
        else if (f.secret) prefs::SetSecret(f.key, myUserData.*f.text);
        else prefs::SetString(f.key, myUserData.*f.text);
    }
    // Without this reset, a conflict flag of 1 left from the previous session would make
    // checkEmchatConflict() sign the new user out.
    prefs::SetInt(kConflict, 0);
    prefs::Save();
}

// The profile is replaced as a whole, not merged, so a field the caller left alone falls back to
// its default. With saveLocal false the new session lives in memory only, and what was stored
// before comes back at the next start.
void UserHelper::SetLoginData(const UserData& userData, bool saveLocal) {
    isLoggedIn = true;
    myUserData = userData;
    if (saveLocal) store();
    signInOutside();
    if (services().resetNativeHeaders) services().resetNativeHeaders();
}

void UserHelper::reSaveUserData() {
    prefs::SetString("KEY_AVATAR", myUserData.avatar_url);
    prefs::SetString("KEY_NICKNAME", myUserData.nickname);
    prefs::Save();
    if (services().updateUserInfo)
        services().updateUserInfo(UID(), TOKEN(), myUserData.nickname, myUserData.avatar_url);
}

// Just the signed-in key is deleted; the stored uid, token and profile fields remain, and
// restore() ignores them without that key. The flag is cleared before the hooks run, so a hook
// that asks TOKEN() already gets the guest token.
void UserHelper::LogOut() {
    isLoggedIn = false;
    prefs::DeleteKey(kLoggedIn);
    prefs::Save();
    if (ApplicationData::Instance().appType == Appersion::Davov_odiza)
        ApplicationData::Instance().instrumentType(InstrumentType::enlightenment);
    auto& s = services();
    if (s.resetNativeHeaders) s.resetNativeHeaders();
    if (s.analyticsSignOut) s.analyticsSignOut();
    if (s.logoutEaseMob) s.logoutEaseMob();
}

// Ends the session in the settings and in memory but runs none of the hooks that LogOut() does.
// The conflict flag itself stays at 1 until store() resets it, so a repeated call returns true
// again.
bool UserHelper::checkEmchatConflict() {
    const int flag = prefs::GetInt(kConflict);
    logInfo("登录冲突标志为__________________{}", flag);
    if (flag != 1) return false;
    prefs::DeleteKey(kLoggedIn);
    isLoggedIn = false;
    return true;
}

// Reads the stored secret rather than the profile, so the number is still available after a
// log-out, when TELPHONE() gives an empty string.
std::string UserHelper::getSavedPhone() const { return storedSecret("KEY_TELPHONE"); }

std::string UserHelper::TOKEN() const { return isLoggedIn ? myUserData.token : ServiceSettings::guestToken(); }

// Compares the profile's uid without testing isLoggedIn, so the answer stays the same after a
// log-out until another profile is set.
bool UserHelper::isAppleAccount() const { return myUserData.uid == ServiceSettings::reviewAccountUid(); }

// Starts from a default profile, so names absent from the table keep their defaults. Nil values
// and names that UserData::describe() did not register are skipped.
void UserHelper::setLoginTable(const Value& table, bool saveLocal) {
    UserData data;
    const Registry& registry = Registry::global();
    if (const TypeInfo* info = registry.find<UserData>())
        for (auto& [name, value] : table.asTable())
            if (info->field(name) && !value.isNil()) info->set(data, name, value);
    SetLoginData(data, saveLocal);
}

namespace {
// The fields sit in the base class, so &UserFields::uid is an int UserFields::*. The cast makes it
// a member pointer of UserData, the class being described.
template <class F>
void profileField(Type<UserData>& type, const char* name, F UserFields::*member) {
    type.field(name, static_cast<F UserData::*>(member));
}
} // namespace

// These names are the ones a login table may use. A field not registered here, such as
// played_beats, is ignored when a script passes it in.
void UserData::describe(Type<UserData>& type) {
    profileField(type, "userdatajson", &UserFields::userdatajson);
    profileField(type, "uid", &UserFields::uid);
    profileField(type, "aid", &UserFields::aid);
    profileField(type, "aid_pad", &UserFields::aid_pad);
    profileField(type, "aid_pc", &UserFields::aid_pc);
    profileField(type, "level", &UserFields::level);
    profileField(type, "grade", &UserFields::grade);
    profileField(type, "token", &UserFields::token);
    profileField(type, "grade_id", &UserFields::grade_id);
    profileField(type, "grade_name", &UserFields::grade_name);
    profileField(type, "class_id", &UserFields::class_id);
    profileField(type, "class_name", &UserFields::class_name);
    profileField(type, "username", &UserFields::username);
    profileField(type, "nickname", &UserFields::nickname);
    profileField(type, "avatar_url", &UserFields::avatar_url);
    profileField(type, "portrait_url", &UserFields::portrait_url);
    profileField(type, "birthday", &UserFields::birthday);
    profileField(type, "age", &UserFields::age);
    profileField(type, "location", &UserFields::location);
    profileField(type, "identity", &UserFields::identity);
    profileField(type, "sex", &UserFields::sex);
    profileField(type, "school", &UserFields::school);
    profileField(type, "school_id", &UserFields::school_id);
    profileField(type, "sex_int", &UserFields::sex_int);
    profileField(type, "zone", &UserFields::zone);
    profileField(type, "telphone", &UserFields::telphone);
    profileField(type, "inviter", &UserFields::inviter);
    profileField(type, "institutions_id", &UserFields::institutions_id);
    profileField(type, "needsetinfo", &UserFields::needsetinfo);
    profileField(type, "desc", &UserFields::desc);
    profileField(type, "study_duration", &UserFields::study_duration);
    profileField(type, "nickname_changed", &UserFields::nickname_changed);
    profileField(type, "wechat_id", &UserFields::wechat_id);
    profileField(type, "wechat_qrcode_url", &UserFields::wechat_qrcode_url);
}

void UserHelper::describe(Type<UserHelper>& type) {
    using U = UserHelper;
    // Scripts reach setLoginTable() under the name SetLoginData, as they pass a table and not a
    // UserData. A member pointer carries no default arguments, so the default of saveLocal in the
    // C++ SetLoginData() does not apply here.
    type.staticMethod(
            "Instance", +[] { return Ref<UserHelper>(&Instance()); })
        .method("SetLoginData", &U::setLoginTable)
        .method("reSaveUserData", &U::reSaveUserData)
        .method("LogOut", &U::LogOut)
        .method("checkEmchatConflict", &U::checkEmchatConflict)
        .method("getSavedPhone", &U::getSavedPhone)
        .method("isLogin", &U::isLogin)
        .method("UID", &U::UID)
        .method("TOKEN", &U::TOKEN)
        .method("TELPHONE", &U::TELPHONE)
        .method("getUserName", &U::getUserName)
        .method("getUserAvatar", &U::getUserAvatar)
        .method("AID", &U::AID);
}

} // namespace pellomar
