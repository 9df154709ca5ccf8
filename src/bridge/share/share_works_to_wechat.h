// Sharing a child's work: an upload token and the share texts from the API, the host uploads the work to the cloud
// storage, and the Lua share panel "ShareWXPanel" opens with title, text, cover and the share page link. Pictures go
// to the API's material store. `SharePanel` is the older panel: five buttons that hand a picture or a link to the
// host's share function.
#pragma once

#include "bridge/host/native_bridge_helper.h"
#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;

using upLoadImageEvent = std::function<void(const std::string& imageUrl, const std::string& imagePath)>;

class ShareWorksToWeChat : public Trackable, public Singleton<ShareWorksToWeChat> {
public:
    void register_();
    void unRegister();
    void setURLData(const std::string& curShareTitle, const std::string& curShareContent);
    void OnShareBtnClick(const std::string& worksPath, const std::string& shareName, const std::string& name,
                         const std::string& musicUrl);
    void OpenSharePanel();
    void GetUpLoadImageToken(const std::string& name, const std::string& picturePath);
    void OnUploadCompleteCallback(const std::string& content);

    /// The share-page web server, ending in "/"; each kind of work has its page there ("zqh5/normal.html").
    static inline std::string sharePageBaseUrl = "http://127.0.0.1:8080/";
    static constexpr const char* kWorksPage = "zqh5/normal.html";

    upLoadImageEvent upLoadImageCall;
    bool upLoadOk = false;
    std::string imageUrl;
    std::optional<std::string> curShareTitle, curShareContent;
    std::string share_content, share_cover, share_url;

private:
    std::string pendingKey_;
};

enum class ShareType { ShareUrl = 0, ShareImg = 1 };

class SharePanel : public Behaviour {
public:
    static void describe(Type<SharePanel>& type);

    void OnShareToWeibo();
    void OnShareToWeixin();
    void OnShareToTimeline();
    void OnShareToQQ();
    void OnShareToQzone();
    void OnCloseClick();

    std::string imgPath = "share.png";
    static inline ShareType shareType = ShareType::ShareUrl;
    static inline std::string url;
    static inline std::string content;

protected:
    void onCreated() override;

private:
    void shareTo(SSDKPlatformType target);
};

} // namespace pellomar
