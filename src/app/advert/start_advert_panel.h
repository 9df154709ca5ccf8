// The start-up advert: a picture for a few seconds with a skip button that counts down. Tapping it opens the
// advert's target; every view and tap is reported to the log service. It lives beside the start-up scene and stays
// across scenes, hidden until an advert arrives for a signed-in learner.
#pragma once

#include "platform/scene/behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class JsonNode;

/// The host's part: opening a web page or a WeChat mini program.
struct AdvertServices {
    std::function<void(const std::string& url)> openUrl;
    std::function<bool()> wechatInstalled;
    std::function<void(const std::string& applet, const std::string& path)> openApplet;
};

class StartAdvertPanel : public Behaviour {
public:
    static void describe(Type<StartAdvertPanel>& type);
    static AdvertServices& services();

    static void CheckStartAdver(bool isopen);
    static void CheckStartAdverTime();
    static void CloseOpenState(bool state) { canOpen = state; }
    static inline Ref<StartAdvertPanel> instance;
    static inline std::int64_t lastTime = 0;
    static inline bool canOpen = true;

    void ShowPanel(const JsonNode& data);
    void Close();
    void SetOrientation();
    void SendPV(const std::string& jumpUrl, const std::string& action, const std::string& actionInfo,
                const std::string& ext);
    void OnJumpBtnClick();
    void OnJumpClick();
    void OnVideoClick();

    bool showing() const { return show; }

    Ref<Node> bg, title, jumpBtn, jumpTxt, video;
    int jump_type = 0;
    std::string jump_url, applet_name, id;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;

private:
    void tick();
    void tap(bool fromVideo);
    void loadPicture(const std::string& url);

    int time_ = 0;
    bool show = false;
};

} // namespace pellomar
