/*
 * Asks the server for an opening advert, shows it with a countdown and reports views and clicks.
 * CheckStartAdver() limits how often it asks and passes a good reply to ShowPanel() on the static
 * instance. ShowPanel() stores the reply and activates the node, which makes onEnabled() start the
 * timer; tick() counts down and calls Close(), whose deactivation removes the timer in
 * onDisabled(). Taps go out through the host's AdvertServices functions, which may be unset.
 */
#include "app/advert/start_advert_panel.h"

#include "core/lua/panel_manager.h"
#include "core/net/api_sender.h"
#include "core/nodes/node_text.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/application_data.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/net/http.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
// The countdown is found and deleted by this name, so one name stands for one running countdown.
constexpr const char* kTimer = "StartAdvert";
constexpr const char* kActionText = "开屏广告";
/// Seconds an ask for the opening advert may take.
constexpr double kAdvertTimeout = 3;

// Cuts white space at both ends: " image\n" becomes "image". A text of nothing but white space
// becomes empty, which ShowPanel() takes as no advert.
std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
/// The organisation editions ask for their advert quietly: a failure is neither resent nor toasted.
bool organisationEdition() {
    const Appersion edition = ApplicationData::Instance().appType;
    return edition == Appersion::Organization || edition == Appersion::OrganizationNursery;
}
} // namespace

AdvertServices& StartAdvertPanel::services() {
    static AdvertServices s;
    return s;
}

void StartAdvertPanel::onCreated() { node().root().keepAcrossScenes(); }

// The panel becomes reachable through instance only here; a reply that comes earlier finds no
// instance and is dropped. The node is hidden until ShowPanel() activates it.
void StartAdvertPanel::onFirstFrame() {
    instance.reset(this);
    Close();
}

// Stamps the time without asking, so a CheckStartAdver() that follows closely is held back as if
// an advert had just been requested.
void StartAdvertPanel::CheckStartAdverTime() { lastTime = TimeUtil::getTimeStamp(); }

void StartAdvertPanel::CheckStartAdver(bool isopen) {
    const std::int64_t now = TimeUtil::getTimeStamp();
    // A call is refused when canOpen is false or when the last stamp is at most 5 old: after a
    // stamp of 100, a call at 105 is refused and one at 106 goes out. A refusal sets canOpen
    // again, so CloseOpenState(false) holds back one call, and it leaves lastTime as it was.
    if (!canOpen || now - lastTime <= 5) {
        canOpen = true;
        return;
    }
    lastTime = now;
    // An advert that does not come in a few seconds is none: the start goes on without it.
    const ApiCall call{.path = "advertising/open_screen/get",
                       .fields = {{"isopen", isopen ? "1" : "0"}},
                       .timeout = kAdvertTimeout,
                       .quiet = organisationEdition()};
    // The callback belongs to no panel and looks instance up when the reply comes, as the panel
    // may not exist at either moment.
    ApiSender::send(call, detached([](bool ok, const std::string& text) {
                        if (!ok || text.empty()) return;
                        JsonNode reply = JsonNode::parse(text);
                        const JsonNode& data = reply["data"];
                        if (!data.exists() || reply["error"].asInt() != 0) {
                            logInfo("ERROR：数据异常！{}", reply["error"].asInt());
                            return;
                        }
                        // A missing or zero display time is the server's way of having no advert,
                        // so it is logged as a warning and the panel is left alone.
                        if (!data["second"].exists() || data["second"].asInt() == 0) {
                            logInfo("warn：数据为空！");
                            return;
                        }
                        // data lives inside reply, which ends with this callback, so ShowPanel()
                        // copies what it keeps.
                        if (instance) instance->ShowPanel(data);
                    }));
}

namespace {
/// A member that is shown or followed as text: text itself, or a number's digits. A list, a record or a flag is no
/// title nor address, and is dropped with a log line.
std::string textOf(const JsonNode& data, std::string_view key) {
    const JsonNode& value = data[key];
    if (value.isText() || value.isNumber()) return value.asString();
    if (value.exists()) logInfo("start advert: {} is not text, left out", key);
    return {};
}
} // namespace

void StartAdvertPanel::ShowPanel(const JsonNode& data) {
    // Login is tested when the reply is in, not when the request is sent.
    if (!UserHelper::Instance().isLogin()) {
        Close();
        return;
    }
    time_ = data["second"].asInt();
    jump_type = data["jump_type"].asInt();
    jump_url = textOf(data, "jump_url");
    applet_name = textOf(data, "applet_name");
    id = textOf(data, "_id");
    const std::string type = trimmed(textOf(data, "advertising_type"));
    // Both a positive time and a type are needed. The members above are already overwritten by
    // then, which does no more than replace the previous advert's values.
    if (time_ <= 0 || type.empty()) {
        Close();
        return;
    }
    // Must be set before the node is activated: onEnabled() returns at once while show is false,
    // and no countdown would start.
    show = true;
    SetOrientation();
    node().setActive(true);
    if (jumpBtn) jumpBtn->setActive(true);
    if (title) setNodeText(*title, textOf(data, "title"));
    std::string url;
    if (type == "image") {
        // Android takes the small picture, phones that report isiPhoneX() the tall one, and
        // everything else the general address.
        url = PlatformUtil::isAndroid()   ? textOf(data, "small_img_url")
              : PlatformUtil::isiPhoneX() ? textOf(data, "max_img_url")
                                          : textOf(data, "advertising_url");
        if (video) video->setActive(false);
        loadPicture(url);
    } else if (type == "video") {
        url = textOf(data, "advertising_url");
        if (video) video->setActive(true);
    } else {
        return;
    }
    // With no address no view is reported, while the panel itself stays up and counts down.
    if (url.empty()) return;
    SendPV(jump_url, "view", kActionText, id);
}

void StartAdvertPanel::loadPicture(const std::string& url) {
    if (url.empty() || !bg) return;
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->send(bind(this, [this](const HttpResponse& r) {
        // bg is tested again because the picture arrives later than the test above.
        if (!r.ok() || !bg) return;
        auto texture = Texture::decode(std::as_bytes(std::span(r.body.data(), r.body.size())), r.url);
        Image* image = bg->get<Image>();
        // The old sprite stays unless the bytes decode and bg has an Image.
        if (texture && image) {
            image->setSprite(Sprite::create(texture));
            image->setColor(palette::white);
        }
    }));
}

void StartAdvertPanel::onEnabled() {
    if (!show) return;
    if (jumpTxt) setNodeText(*jumpTxt, "跳过 " + std::to_string(time_));
    // A countdown left under the same name is removed first, or two timers would take seconds off
    // time_ together.
    if (Timer::HasTimer(kTimer)) Timer::DelTimer(std::string(kTimer));
    Timer::AddTimer(1, kTimer, true, true)->OnCompleted(bind(this, &StartAdvertPanel::tick));
}

void StartAdvertPanel::onDisabled() {
    if (Timer::HasTimer(kTimer)) Timer::DelTimer(std::string(kTimer));
}

// With time_ at 3 the label starts at 3, the ticks show 2, 1 and 0, and the third tick closes the
// panel.
void StartAdvertPanel::tick() {
    --time_;
    if (jumpTxt) setNodeText(*jumpTxt, "跳过 " + std::to_string(time_));
    if (time_ <= 0) Close();
}

// Besides hiding the node this clears show, so activating the node by other means starts no
// countdown.
void StartAdvertPanel::Close() {
    if (jumpBtn) jumpBtn->setActive(false);
    node().setActive(false);
    show = false;
}

// iPads keep the orientation they have. Elsewhere the school and organisation editions and Kirrow
// devices turn to landscape, the rest to portrait.
void StartAdvertPanel::SetOrientation() {
    if (PlatformUtil::isIpad()) return;
    const Appersion e = ApplicationData::Instance().appType;
    const bool landscape = e == Appersion::SchoolEdition || e == Appersion::Organization ||
                           e == Appersion::OrganizationNursery || PlatformUtil::isKirrow();
    ScreenResolution::setOrientation(landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait, true);
    ScreenResolution::SetRealAppropriateResolution();
}

// Opens the target according to jump_type: 0 is a web page, 2 a mini program that also needs
// applet_name. fromVideo only leaves out a log line.
void StartAdvertPanel::tap(bool fromVideo) {
    if (!jump_url.empty()) {
        auto& s = services();
        if (jump_type == 0) {
            if (!fromVideo) logError("跳转H5:{}", jump_url);
            if (s.openUrl) s.openUrl(jump_url);
        } else if (jump_type == 1) {
            logError("跳转App内");
        } else if (jump_type == 2 && !applet_name.empty()) {
            // An unset wechatInstalled counts as not installed, so the learner gets the toast.
            if (s.wechatInstalled && s.wechatInstalled()) {
                if (s.openApplet) s.openApplet(applet_name, jump_url);
            } else {
                PanelManager::Instance().ShowToast(1, "未检测到微信");
            }
            logError("跳转小程序:applet_name{};Jump_url:{};_id={}", applet_name, jump_url, id);
        }
    }
    // The click is reported even when there is no address to open.
    SendPV(jump_url, "click", kActionText, id);
}

void StartAdvertPanel::OnJumpClick() { tap(false); }
void StartAdvertPanel::OnVideoClick() { tap(true); }
void StartAdvertPanel::OnJumpBtnClick() { Close(); }

void StartAdvertPanel::SendPV(const std::string& jumpUrl, const std::string& action, const std::string& actionInfo,
                              const std::string& ext) {
    ApiFields fields{{"app", "Pellomar"},
                     {"url", jumpUrl},
                     {"action", action},
                     {"action_info", actionInfo},
                     {"category", std::to_string(ApplicationData::Instance().instrumentTypeInt())},
                     {"account", UserHelper::Instance().maskedTelphone()}};
    // ext is sent only when there is an id to send. The reply is ignored, so a lost report changes
    // nothing on screen.
    if (!ext.empty()) fields.emplace_back("ext", ext);
    ApiSender::send(HttpMethod::Post, ServiceSettings::logServiceBase(), "app/point", fields,
                    detached([](bool, const std::string&) {}));
}

void StartAdvertPanel::describe(Type<StartAdvertPanel>& type) {
    using S = StartAdvertPanel;
    type.method("OnJumpBtnClick", &S::OnJumpBtnClick).method("OnJumpClick", &S::OnJumpClick).method("Close", &S::Close);
}

} // namespace pellomar
