/*
 * Builds the app-wide state object from stored settings, the service addresses and the bundle
 * identifier, then keeps it open to native code and scripts. The constructor calls the host
 * callbacks in services() and reads AppPaths::bundleId, so both have to be filled in before the
 * object is built. Later changes to the instrument, audio delay and recording switch go through
 * setters that also store them, which is how the next start finds them again. registerEnums() and
 * describe() publish the enums and members to the script side by name.
 */
#include "core/state/application_data.h"

#include "core/state/app_paths.h"
#include "core/state/prefs.h"
#include "core/state/service_settings.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Trims and lower-cases, so " Com.Tessivar.Campus " compares equal to "com.tessivar.campus".
// testBool() uses the same rule for script values.
std::string normalised(std::string_view id) { return lowerAscii(trim(id)); }
// These texts are the names under which values sit in the stored settings. Changing one hides what
// an existing install has saved: the instrument, for example, would count as never chosen.
constexpr const char* kInstrumentKey = "InstrumentType";
constexpr const char* kAudioDelayKey = "android_audio_delay_new";
constexpr const char* kSelfRecordKey = "android_audio_self_record";
constexpr const char* kAppUseTimeKey = "AppUseTime";
} // namespace

// An edition missing from this list is upright, which includes ChannelVersion, Davov_odiza and
// Organization_Live_PC. A new landscape edition has to be added here.
bool landscapeEdition(Appersion e) {
    return e == Appersion::SchoolEdition || e == Appersion::Organization || e == Appersion::OrganizationNursery;
}

// The first test matches a prefix and the rest match whole identifiers. So
// "com.tessivar.corlen.beta" gives Davov_odiza, while "com.tessivar.campus.beta" misses
// SchoolEdition and falls through to Organization, as does an empty identifier.
// Organization_Live_PC is not returned for any identifier.
Appersion editionFor(std::string_view bundleId) {
    const std::string id = normalised(bundleId);
    if (id.rfind("com.tessivar.corlen", 0) == 0) return Appersion::Davov_odiza;
    if (id == "com.tessivar.children") return Appersion::ChannelVersion;
    if (id == "com.tessivar.campus") return Appersion::SchoolEdition;
    if (id == "com.tessivar.nursery") return Appersion::OrganizationNursery;
    return Appersion::Organization;
}

// The function-local static is built on the first call, so the callbacks can be installed before
// an ApplicationData exists. They start empty, which is why each use tests them first.
AppStateServices& ApplicationData::services() {
    static AppStateServices s;
    return s;
}

ApplicationData::ApplicationData() {
    const std::string contact = ServiceSettings::customerServiceWechat();
    // One contact text seeds all five ids; they are separate strings, so a later change to one
    // leaves the others alone.
    guitar_wechat_id = ukulele_wechat_id = kalimba_wechat_id = djembe_wechat_id = customer_service_wechat = contact;
    const std::string web = ServiceSettings::staticWebBase();
    guitar_wechat_url = web + "/static/contact/guitar.png";
    ukulele_wechat_url = web + "/static/contact/ukulele.png";
    kalimba_wechat_url = web + "/static/contact/kalimba.png";
    djembe_wechat_url = web + "/static/contact/djembe.png";
    customer_service_wechat_url = web + "/static/contact/service.png";
    local_Advertising_video_path = packagedFile("video/beginvideo.mp4");
    // The mere presence of the key ends the review state, whatever value it holds. A fresh install
    // outside the editor starts with true.
    in_review = !(prefs::HasKey("already_review") || PlatformUtil::isEditor());

    // Without a stored delay the field keeps its -1 and the audio engine is not called, so the -1
    // never reaches it from here.
    if (prefs::HasKey(kAudioDelayKey)) {
        android_audio_delay = prefs::GetFloat(kAudioDelayKey);
        if (services().setAudioDelay) services().setAudioDelay(android_audio_delay);
    }
    // A missing key means on. The HasKey test is needed because a missing int reads as 0, which
    // would otherwise switch self-recording off on a fresh install.
    isNeedSelfRecord = !prefs::HasKey(kSelfRecordKey) || prefs::GetInt(kSelfRecordKey) == 1;
    // Has to come before the lines below: isOrganisation() and the instrument fallback both read
    // appType, which until now holds its initial Organization.
    appType = editionFor(AppPaths::bundleId);
    // An organisation's teachers evaluate their classes over the lesson.
    isShowEvaluation = isOrganisation();

    // A stored number goes straight into the field, since passing it through instrumentType()
    // would just write the same value back.
    if (prefs::HasKey(kInstrumentKey)) {
        _instrumentType = prefs::GetInt(kInstrumentKey);
        isNoInstrument = false;
    } else {
        // The flag records that nothing was stored at this start. Outside the Davov_odiza edition
        // the fallback then stores 5, so the next start takes the branch above and the flag is
        // false. The Davov_odiza edition stays at -1 with no key, and the flag is true again at
        // each start until an instrument is set.
        isNoInstrument = true;
        if (appType != Appersion::Davov_odiza) instrumentType(InstrumentType::davov_odiza);
    }

    // Without a host callback the total counts as 0 and memory_size becomes "0".
    const std::int64_t bytes = services().totalRam ? services().totalRam() : 0;
    // Converts bytes to whole units of 2^30, rounded to the nearest: 3972844748 bytes is about 3.7
    // and gives "4". The cast to an integer type keeps decimals out of the text, which would
    // otherwise read "4.000000".
    memory_size = std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(bytes) / (1ll << 30))));
    logError("NativeBridgeHelper.getTotalRAM:{} memory_size:{}", bytes, memory_size);
}

// Changes the field and stores it in one step. instrumentTypeInt(int), and with it the script
// property, ends here too. isNoInstrument is left as it was.
void ApplicationData::instrumentType(InstrumentType type) {
    _instrumentType = static_cast<int>(type);
    prefs::SetInt(kInstrumentKey, _instrumentType);
}

// The switch has no default, so a number without an enumerator falls out of it and is returned as
// digits: 12 gives "12".
std::string ApplicationData::instrumentTypeString() const {
    switch (instrumentType()) {
    case InstrumentType::none: return "none";
    case InstrumentType::guitar: return "guitar";
    case InstrumentType::ukulele: return "ukulele";
    case InstrumentType::kalimba: return "kalimba";
    case InstrumentType::djembe: return "djembe";
    case InstrumentType::piano: return "piano";
    case InstrumentType::davov_odiza: return "davov_odiza";
    case InstrumentType::harmonica: return "harmonica";
    case InstrumentType::enlightenment: return "enlightenment";
    }
    return std::to_string(_instrumentType);
}

// Compares the identifier itself because appType cannot tell this app apart: editionFor() maps
// "com.dravelin.corvane" to the general Organization.
bool ApplicationData::isCorvane() const { return normalised(AppPaths::bundleId) == "com.dravelin.corvane"; }

bool ApplicationData::isGuitar() { return Instance().instrumentType() == InstrumentType::guitar; }

// The length depends on the instrument: six entries for the guitar, four for any other value, none
// and piano included. Callers should go by the size of the list.
std::vector<int> ApplicationData::GetGuitarTune() {
    if (isGuitar()) return {64, 59, 55, 50, 45, 40};
    return {69, 64, 60, 67};
}

void ApplicationData::saveAudioDelayTime(float seconds) {
    android_audio_delay = seconds;
    if (services().setAudioDelay) services().setAudioDelay(seconds);
    prefs::SetFloat(kAudioDelayKey, seconds);
}

// Restores the field's initial -1 and drops the key, so the next start finds no delay and skips
// setAudioDelay.
void ApplicationData::clearAudioDelayTime() {
    android_audio_delay = -1;
    if (prefs::HasKey(kAudioDelayKey)) prefs::DeleteKey(kAudioDelayKey);
}

// Off is stored as 0 rather than by deleting the key, because the constructor takes a missing key
// as on.
void ApplicationData::savaAudioRecordStatus(bool selfRecord) {
    isNeedSelfRecord = selfRecord;
    prefs::SetInt(kSelfRecordKey, selfRecord ? 1 : 0);
}

// Replaces the list in memory. It affects getCurAppUseTime() just while no value is stored, and
// then through its first entry alone.
void ApplicationData::setAppUseTime(const std::vector<int>& values) { appUseTimeArr = values; }

// A stored value wins, even 0. Otherwise the first list entry counts, 10 with the initial list.
// The empty test is needed because front() on an empty vector is undefined.
int ApplicationData::getCurAppUseTime() {
    if (prefs::HasKey(kAppUseTimeKey)) return prefs::GetInt(kAppUseTimeKey);
    return appUseTimeArr.empty() ? 0 : appUseTimeArr.front();
}

void ApplicationData::setCurAppUseTime(int value) { prefs::SetInt(kAppUseTimeKey, value); }

// Nil equals nil and nothing else. Other values are compared as trimmed text without regard to
// ASCII case, so " True" matches "true".
bool ApplicationData::testBool(const Value& a, const Value& b) const {
    if (a.isNil() || b.isNil()) return a.isNil() && b.isNil();
    return normalised(a.asText()) == normalised(b.asText());
}

// Calls testLuaFunc1 before testLuaFunc. The kind is checked before asFunction() is dereferenced,
// so a hook that holds no function is skipped.
void ApplicationData::testCallDelegate() {
    if (testLuaFunc1.kind() == Value::Kind::Function)
        invokeWith(*testLuaFunc1.asFunction(), std::string("AppData testPublic_____________________________NiceWork"));
    if (testLuaFunc.kind() == Value::Kind::Function)
        invokeWith(*testLuaFunc.asFunction(), std::string("AppData_____________________________NiceWork"));
}

namespace {
// The address ends in an open parameter, such as "/static/web/tuner.html?instrument_type=" after
// the base, so the instrument value still has to be appended before use.
std::string webPage(const char* page) {
    return ServiceSettings::staticWebBase() + "/static/web/" + page + "?instrument_type=";
}
} // namespace
std::string ApplicationData::cooperChannelUrl() { return webPage("channel.html"); }
std::string ApplicationData::helpUrl() { return webPage("new_help.html"); }
std::string ApplicationData::tunerHelpUrl() { return webPage("tuner.html"); }
std::string ApplicationData::btHelpUrl() { return webPage("bthelp.html"); }
std::string ApplicationData::rewardUrl() { return webPage("reward.html"); }

// The numbers are copied by hand from the enums in the header. A value added or changed there has
// to be changed here as well, or scripts and native code disagree about it.
void ApplicationData::registerEnums(Registry& registry) {
    registry.addEnum("Appersion", {{"Davov_odiza", 0},
                                   {"ChannelVersion", 1},
                                   {"SchoolEdition", 2},
                                   {"Organization", 3},
                                   {"OrganizationNursery", 4},
                                   {"Organization_Live_PC", 10000}});
    registry.addEnum("InstrumentType", {{"none", -1},
                                        {"guitar", 0},
                                        {"ukulele", 1},
                                        {"kalimba", 2},
                                        {"djembe", 3},
                                        {"piano", 4},
                                        {"davov_odiza", 5},
                                        {"harmonica", 6},
                                        {"enlightenment", 7}});
    registry.addEnum(
        "CardButtonType",
        {{"Hidden", -1}, {"Tutorial", 0}, {"Parenting", 1}, {"Advance", 2}, {"Scores", 3}, {"Web", 4}, {"Goods", 5}});
}

// The quoted names are what scripts use, so a C++ member can be renamed freely as long as its text
// stays. Fields bound here are plain members: a script that writes one triggers no saving, unlike
// the instrumentTypeInt property. The casts on that property choose between the getter and setter
// overloads.
void ApplicationData::describe(Type<ApplicationData>& type) {
    using A = ApplicationData;
    type.staticMethod(
            "Instance", +[] { return Ref<ApplicationData>(&Instance()); })
        .staticMethod("isGuitar", &A::isGuitar)
        .staticMethod("GetGuitarTune", &A::GetGuitarTune)
        .staticMethod("getCurAppUseTime", &A::getCurAppUseTime)
        .staticMethod("setCurAppUseTime", &A::setCurAppUseTime)
        .staticMethod(
            "setAppUseTime", +[](std::vector<int> v) { setAppUseTime(v); })
        .staticMethod("helpUrl", &A::helpUrl)
        .staticMethod("tunerHelpUrl", &A::tunerHelpUrl)
        .property("instrumentTypeInt", static_cast<int (A::*)() const>(&A::instrumentTypeInt),
                  static_cast<void (A::*)(int)>(&A::instrumentTypeInt))
        .method("instrumentTypeString", &A::instrumentTypeString)
        .method("SetLessonType", &A::SetLessonType)
        .method("GetLessonType", &A::GetLessonType)
        .method("isOpenReplayKit", &A::isOpenReplayKit)
        .method("saveAudioDelayTime", &A::saveAudioDelayTime)
        .method("clearAudioDelayTime", &A::clearAudioDelayTime)
        .method("savaAudioRecordStatus", &A::savaAudioRecordStatus)
        .method("testBool", &A::testBool)
        .method("getTest", &A::getTest)
        .method("testCallDelegate", &A::testCallDelegate)
        .method("testMutilArg", &A::testMutilArg)
        .method("testPrint", &A::testPrint)
        .method("test", &A::test)
        .method("DebugLogErr", &A::DebugLogErr)
        .field("appType", &A::appType)
        .field("isGameEnd", &A::isGameEnd)
        .field("isHomeVideoPlayed", &A::isHomeVideoPlayed)
        .field("homeShowList", &A::homeShowList)
        .field("instrumentsShowList", &A::instrumentsShowList)
        .field("guitarShowArr", &A::guitarShowArr)
        .field("ukuShowArr", &A::ukuShowArr)
        .field("kalimbaShowArr", &A::kalimbaShowArr)
        .field("isNoInstrument", &A::isNoInstrument)
        .field("in_review", &A::in_review)
        .field("memory_size", &A::memory_size)
        .field("new_version_code", &A::new_version_code)
        .field("has_new_version", &A::has_new_version)
        .field("force_update", &A::force_update)
        .field("update_description", &A::update_description)
        .field("privacy_policy", &A::privacy_policy)
        .field("service_agreement", &A::service_agreement)
        .field("welcome_title", &A::welcome_title)
        .field("welcome_subtitle", &A::welcome_subtitle)
        .field("unreadNoticeCount", &A::unreadNoticeCount)
        .field("newMyCouponCount", &A::newMyCouponCount)
        .field("province", &A::province)
        .field("city", &A::city)
        .field("formatAddress", &A::formatAddress)
        .field("lessonId", &A::lessonId)
        .field("courseId", &A::courseId)
        .field("curTempSongListData", &A::curTempSongListData)
        .field("testLuaAccess", &A::testLuaAccess)
        .field("testLuaFunc", &A::testLuaFunc)
        .field("testLuaFunc1", &A::testLuaFunc1);
}

} // namespace pellomar
