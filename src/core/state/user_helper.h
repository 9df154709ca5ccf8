// The signed-in user: restored from the stored settings at start, stored again at every sign-in, and asked by the
// rest of the app (is someone signed in, user id, token, phone, name, avatar, account ids).
#pragma once

#include "platform/scene/object.h"
#include "platform/script/value.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;

/// The fields of the signed-in user's profile.
struct UserFields {
    std::string userdatajson;
    int uid = 0;
    int aid = 0, aid_pad = 0, aid_pc = 0;
    int level = 0, grade = 0;
    std::string token;
    int grade_id = 0;
    std::string grade_name = "未选择";
    int class_id = 0;
    std::string class_name = "未选择";
    std::string username, nickname, avatar_url, portrait_url, birthday, age, location;
    int identity = 0;
    std::string sex, school;
    int school_id = 0, sex_int = 0;
    std::string zone, telphone;
    std::string inviter, institutions_id;
    float todayStudyTotalTime = 0;
    bool needsetinfo = false;
    std::string autograph_url, desc;
    int study_duration = 0, played_beats = 0;
    bool nickname_changed = true;
    std::string voiceUrl_A, voiceUrl_B, voiceUrl_C, voiceUrl_D, voiceUrl_E, voiceUrl_F;
    std::string wechat_id, wechat_qrcode_url;
};

/// The profile record of the signed-in user.
class UserData : public Object, public UserFields {
public:
    static void describe(Type<UserData>& type);
    UserData() = default;
    UserData(const UserData& other) : Object(other), UserFields(other) {}
    UserData& operator=(const UserData& other) {
        static_cast<UserFields&>(*this) = other;
        return *this;
    }
};

/// What a sign-in tells the outside: the host's messaging service, the request headers, the analytics profile.
struct UserServices {
    std::function<void(const std::string&uid, const std::string&token, const std::string&nickname,
                       const std::string&avatar)>
        loginEaseMob, updateUserInfo;
    std::function<void()> logoutEaseMob;
    std::function<void(bool on)> setEaseMobSound;
    std::function<void()> resetNativeHeaders;
    std::function<void(const std::string& uid)> analyticsSignIn;
    std::function<void()> analyticsSignOut;
};

class UserHelper : public Object, public Singleton<UserHelper> {
public:
    UserHelper();
    static void describe(Type<UserHelper>& type);
    static UserServices& services();

    void SetLoginData(const UserData& userData, bool saveLocal = true);
    void reSaveUserData();
    void LogOut();
    bool checkEmchatConflict();
    std::string getSavedPhone() const;

    bool isLogin() const { return isLoggedIn; }
    int uid() const { return isLoggedIn ? myUserData.uid : 0; }
    std::string UID() const { return isLoggedIn ? std::to_string(myUserData.uid) : "0"; }
    std::string TOKEN() const;
    std::string Zone() const { return isLoggedIn ? myUserData.zone : std::string(); }
    std::string TELPHONE() const { return isLoggedIn ? myUserData.telphone : std::string(); }
    /// The phone number as reports and analytics carry it, which need no more than to tell learners apart: its first
    /// three and last four digits ("138****0001"), "***" for a short one, "" when signed out.
    std::string maskedTelphone() const { return maskPhone(TELPHONE()); }
    static std::string maskPhone(const std::string& phone) {
        if (phone.empty()) return phone;
        if (phone.size() < 8) return "***";
        return phone.substr(0, 3) + "****" + phone.substr(phone.size() - 4);
    }
    const std::string& getUserName() const { return myUserData.nickname; }
    const std::string& getUserAvatar() const { return myUserData.avatar_url; }
    const std::string& getInstitutions_id() const { return myUserData.institutions_id; }
    int AID() const { return myUserData.aid_pad != 0 ? myUserData.aid : myUserData.uid; }
    int AID_PAD() const { return myUserData.aid_pad != 0 ? myUserData.aid_pad : myUserData.uid; }
    int AID_PC() const { return myUserData.aid_pad != 0 ? myUserData.aid_pc : myUserData.uid; }
    bool isAppleAccount() const;
    const UserData& profile() const { return myUserData; }

private:
    void restore();
    void store();
    void signInOutside();
    /// A script hands the profile over as a table.
    void setLoginTable(const Value& table, bool saveLocal);

    bool isLoggedIn = false;
    UserData myUserData;
};

} // namespace pellomar
