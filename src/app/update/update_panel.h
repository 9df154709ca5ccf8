// The app update dialog: tells of a newer version and offers it. On Android the host downloads and installs the
// package while the dialog shows the progress; on iOS the store page opens. A forced update cannot be closed.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;

struct UpdateServices {
    std::function<void(const std::string& packageUrl)> androidUpdate;
    std::function<void(const std::string& url)> openUrl;
};

class UpdatePanel : public Behaviour {
public:
    static void describe(Type<UpdatePanel>& type);
    static UpdateServices& services();

    void ShowUpdatePanel();
    void OnUpdateButtonClick();
    void OnCloseButtonClick();
    void onGetProgressEvent(const ValueList& args);
    void test();

    Ref<Node> closeButton, progressBarObj, titleText, descText, progressText, progressImage, UpdateButton;
    const std::string& progressLabel() const { return progressLabel_; }

protected:
    void onEnabled() override;
    void onDestroyed() override;

private:
    Routine simulate();
    void setProgressText(const std::string& text);
    int iPro = 0;
    bool listening_ = false;
    std::string progressLabel_;
};

} // namespace pellomar
