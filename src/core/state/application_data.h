// App-wide facts: the edition, the learner's instrument, the lesson kind, the audio delay, and the values that the
// start-up reply, the host bridge and the scripts fill in and read.
#pragma once

#include "platform/scene/object.h"
#include "platform/script/value.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {

// Type and Registry appear below just as references in declarations, so naming them is enough
// here; the source file needs their full definitions.
template <class T>
class Type;
class Registry;

/// The edition, from the bundle identifier.
enum class Appersion {
    Davov_odiza = 0,
    ChannelVersion = 1,
    SchoolEdition = 2,
    Organization = 3,
    OrganizationNursery = 4,
    // Stands apart from the run 0 to 4, so code must not treat the editions as a contiguous range
    // or use them as array indexes.
    Organization_Live_PC = 10000,
};

// These numbers are written to the stored settings, so renumbering would change what an existing
// install has saved: a stored 1 has to remain ukulele. registerEnums() and instrumentTypeString()
// repeat the names and need the same additions.
enum class InstrumentType {
    // The value _instrumentType holds until an instrument is stored or chosen.
    none = -1,
    guitar = 0,
    ukulele = 1,
    kalimba = 2,
    djembe = 3,
    piano = 4,
    davov_odiza = 5,
    harmonica = 6,
    enlightenment = 7,
};

// SetLessonType() casts a plain int to this type, so callers depend on the numbers: 4 becomes
// DoReMi. Add new kinds at the end rather than renumbering.
enum class MaterialType {
    None = 0,
    XueYiXue = 1,
    WanYiWan = 2,
    LianYiLian = 3,
    DoReMi = 4,
    TuoKouXiu = 5,
    WuTaiXiu = 6,
    ZuoYe = 7,
    FuXi = 8,
    LaiPaiLian = 9,
    WuTaiXiu2 = 10,
    WanYiWan2 = 11,
    ZuoYe2 = 12,
    LaiPaiLian2 = 13,
};

// Scripts see the same numbers through registerEnums(). Zero is Tutorial, not Hidden, so a card
// whose type is never filled in counts as a Tutorial card.
enum class CardButtonType { Hidden = -1, Tutorial = 0, Parenting = 1, Advance = 2, Scores = 3, Web = 4, Goods = 5 };

/// What the app state asks of the layers above; `app/` fills these in.
struct AppStateServices {
    /// The device's total memory in bytes, from the host.
    std::function<std::int64_t()> totalRam;
    /// Hands a measured delay to the audio engine as playback delay and as event delay.
    std::function<void(float seconds)> setAudioDelay;
};

/// The edition a bundle identifier stands for.
Appersion editionFor(std::string_view bundleId);
/// Whether the edition's screens are landscape (the school and organisation editions); the others are upright.
bool landscapeEdition(Appersion edition);

// Holds the shared state mostly as public fields that others read and write directly. Such a write
// lives in memory until the app ends. To keep a value across starts, use the methods that also
// store it: instrumentType(), saveAudioDelayTime(), savaAudioRecordStatus() and
// setCurAppUseTime().
class ApplicationData : public Object, public Singleton<ApplicationData> {
public:
    // Reads services() and AppPaths::bundleId once, so a callback or identifier set afterwards
    // does not change the edition, memory size or restored audio delay.
    ApplicationData();
    static void describe(Type<ApplicationData>& type);
    static void registerEnums(Registry& registry);
    static AppStateServices& services();

    // The cast is unchecked, so the result can be a value with no enumerator if the stored or
    // script-given number had none.
    InstrumentType instrumentType() const { return static_cast<InstrumentType>(_instrumentType); }
    void instrumentType(InstrumentType type);
    int instrumentTypeInt() const { return _instrumentType; }
    // Goes through the saving overload: instrumentTypeInt(1) selects the ukulele and also stores 1
    // for the next start.
    void instrumentTypeInt(int type) { instrumentType(static_cast<InstrumentType>(type)); }
    std::string instrumentTypeString() const;
    // Kept in memory alone, so the lesson kind is None again after a restart.
    void SetLessonType(int type) { _lessonType = static_cast<MaterialType>(type); }
    MaterialType GetLessonType() const { return _lessonType; }
    // Any non-zero number counts as open, negative ones included.
    bool isOpenReplayKit() const { return openReplayKit != 0; }
    bool isCorvane() const;
    /// The organisation edition, and its nursery variant.
    bool isOrganisation() const { return appType == Appersion::Organization; }
    // Cannot be true together with isOrganisation(), as each compares appType with a single value.
    // Code meant for both has to ask both.
    bool isNursery() const { return appType == Appersion::OrganizationNursery; }
    static bool isGuitar();
    static std::vector<int> GetGuitarTune();
    void saveAudioDelayTime(float seconds);
    void clearAudioDelayTime();
    void savaAudioRecordStatus(bool selfRecord);
    static void setAppUseTime(const std::vector<int>& values);
    static int getCurAppUseTime();
    static void setCurAppUseTime(int value);
    bool testBool(const Value& a, const Value& b) const;
    // Returns the field that scripts can also write as testLuaAccess, so a script can set it one
    // way and read it back the other.
    int getTest() const { return testLuaAccess; }
    void testCallDelegate();
    /// Members the scripts' self-test calls, which do nothing.
    void testMutilArg() {}
    void testPrint() {}
    void test() {}
    void DebugLogErr() {}

    // Static values kept for the scripts.
    static inline float audioDelayOffset = 0.1f;
    static inline bool UsingTestServer = false;
    static inline bool isChangeInstrumentType = false;
    static std::string cooperChannelUrl();
    static std::string helpUrl();
    static std::string tunerHelpUrl();
    static std::string btHelpUrl();
    static std::string rewardUrl();
    // The order matters: the first entry is what getCurAppUseTime() returns while nothing is
    // stored.
    static inline std::vector<int> appUseTimeArr = {10, 20, 30, 40};

    // The constructor replaces this with the result of editionFor(), which falls back to the same
    // value for an unknown identifier.
    Appersion appType = Appersion::Organization;
    bool isGameEnd = false, isHomeVideoPlayed = false;
    // Change it through instrumentType(), since a direct write is not stored and is lost at the
    // next start.
    int _instrumentType = -1;
    std::string guitar_wechat_id, ukulele_wechat_id, kalimba_wechat_id, djembe_wechat_id;
    std::vector<int> guitarShowArr = {0, 1, 2, 4, 5};
    std::vector<int> ukuShowArr = {0, 1, 2, 3, 4, 5};
    std::vector<int> kalimbaShowArr = {0, 1, 4, 5};
    std::vector<int> homeShowList, instrumentsShowList;
    MaterialType _lessonType = MaterialType::None;
    int aid_pad = 0, new_enlightenment = 0;
    std::string evaluating_json;
    // Tells whether an instrument was stored when the object was built. It can be true while
    // _instrumentType already holds the fallback, and choosing an instrument does not clear it.
    bool isNoInstrument = false;
    int openReplayKit = 0;
    bool isRequestCameraPermission = false;
    float totalStudyDuration = 0.2f;
    bool isAttainStudyDuraton = false;
    std::string privacy_policy, service_agreement, update_notification_txt, app_down_url;
    bool isNeedSelfRecord = true;
    int vflag = 0;
    // -1 means no delay has been stored, which keeps it distinct from a measured delay of 0.
    float android_audio_delay = -1;
    // The constructor overwrites this from the stored settings and the editor check.
    bool in_review = true;
    std::string service_wechat_id, service_wechat_url, help_url, about_url, problems_url, user_agreement_url,
        privacy_policy_url;
    int open_msg = 1;
    std::string tutorial_id = "42", parenting_id = "109";
    std::string background_image, background_video, welcome_title, welcome_subtitle, welcome_button;
    CardButtonType welcome_button_type = CardButtonType::Tutorial;
    std::string welcome_button_value, welcome_bottom_text;
    int welcome_bottom_progress = 0;
    std::string card1_title, card1_desc, card1_button;
    CardButtonType card1_type = CardButtonType::Tutorial;
    std::string card1_value;
    std::string card2_title, card2_desc, card2_button;
    CardButtonType card2_type = CardButtonType::Tutorial;
    std::string card2_value;
    bool is_open_update = true;
    std::string index_file_url, map_file_url, new_asset_bundle_ver, assetbundle_url_prefix;
    bool has_new_version = false;
    std::string new_version_code;
    bool force_update = false;
    std::string ios_download_url, android_download_url, update_description, advertising_video_url;
    std::string local_Advertising_video_path;
    std::string bannerImg_gain_url, bannerTitle_gain;
    bool new_user = false, use_NewLearningpath = false;
    std::string app_download_qr, has_loginbanneradvert_url, logintipbanner_url, logintipstring, kefu_phonenum,
        kefu_servertime;
    int kefu_iscall = 0;
    std::string kefu_wxnum, sales_wechat_id, sales_wechat_qrcode_url, sales_service_uid, sales_telphone;
    std::string customer_service_wechat;
    std::string guitar_wechat_url, ukulele_wechat_url, kalimba_wechat_url, djembe_wechat_url,
        customer_service_wechat_url;
    std::string invite_url;
    int unreadNoticeCount = 0, newMyClassCount = 0, newMyCouponCount = 0;
    std::int64_t lastNoticeTime = 0;
    std::string lastNoticeContent;
    float latitude = 0, longitude = 0;
    bool sfftValidOnly = false, sfftFlag = true, locationGetOver = false;
    // The province starts with a ready message, "location failed", instead of an empty text. A
    // test for emptiness therefore does not show that the location is missing; city and
    // formatAddress do start empty.
    std::string province = "定位失败", city, formatAddress;
    std::string roomId, lessonId, courseId;
    std::string captureDeviceId, micphoneDeviceId, business_cooperation_url;
    // Starts true in the Organization edition, where the constructor sets it from
    // isOrganisation(); the nursery variant starts false.
    bool isShowEvaluation = false;
    // Kept as a script Value, so a script can leave a song list here and fetch it later without a
    // native type for it.
    Value curTempSongListData;
    // -1 stands for no choice, since 0 is already a usable index.
    int curSongListClassIndex = -1, curSongListIndex = -1, current_songlist_id = -1;
    bool current_is_song_course = false;
    int curPlayType = 0;
    bool nsTestModeEnable = false, drumTestModeEnable = false;
    bool open_switch_instrument = false;
    int ORG_MeiYu_Level = 0, keep_time = 0;
    std::string feedback_title;
    // isNewUser is a separate member from new_user above; setting one leaves the other unchanged.
    int sever_timedamping = 0, isNewUser = 0, isShowLocaleUnusual = 0;
    // Whole units of 2^30 bytes as text, so it has to be converted before it is compared as a
    // number: as text, "16" sorts before "4".
    std::string memory_size = "0";
    /// The asset index's list of instruments on offer.
    std::vector<int> musical_instruments;

    // Script self-test hooks.
    int testLuaAccess = 0;
    // Scripts put functions here for testCallDelegate(), which passes each a text and skips a
    // value of another kind.
    Value testLuaFunc, testLuaFunc1;
};

} // namespace pellomar
