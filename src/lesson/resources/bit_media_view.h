// What the lesson's video and audio views share: a rectangle over the lesson video that plays one file of the
// lesson, placed by show mode, with the strip of buttons (play/pause, close) that reports a play or pause to the
// player. The two differ only in the player they drive.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "utils/engine/template_copy.h"

#include <memory>
#include <string>

namespace pellomar {

class APIRequest;

class BITMediaView : public Behaviour, public ZIR::IBITResourcePlayObject {
public:
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override { Pause(); }
    void BITPlay(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) override;
    void onClose() override;
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack callback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return curBITResource; }
    void registerPlayCallback(ZIR::onPlayCallBack callback) override { playCallback = std::move(callback); }
    void registerPauseCallback(ZIR::onPauseCallBack callback) override { pauseCallback = std::move(callback); }
    void registerScrollCallback(ZIR::onScrollCallBack callback) override { scrollCallback = std::move(callback); }
    void registerEndCallback(ZIR::onEndCallBack callback) override { endCallback = std::move(callback); }

    void Play();
    void Pause();
    /// Moves to a time (ms) and leaves the view paused; `Play` afterwards to go on.
    void Seek(int ms);
    void setInLiveMode(int mode = 0) { inLiveMode = mode; }
    void onPlayClick();
    void onPlay(bool isPlay);
    void onRemoveClick() { onClose(); }

    ZIR::BITResourcePtr curBITResource;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onPlayCallBack playCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onEndCallBack endCallback;
    Ref<ItemOperate> curItemOperate;
    int inLiveMode = 0;
    /// The play state last asked for.
    bool isPlaying = false;

    /// Where a view sits for a show mode: (-20, -100), 500 × 400 for the lesson; the whole parent for a branch.
    static constexpr float kMasterX = -20, kMasterY = -100, kMasterWidth = 500, kMasterHeight = 400;

protected:
    virtual ZIR::ResourceType stripType() const = 0;
    /// A hidden copy of a view's template at the root of the active scene; null (logged) when it cannot be made.
    template <class T>
    static T* instantiate(const char* path) {
        return inactiveCopyOf<T>(path, "BITMediaView", std::string(path) + " ");
    }
    /// Opens the resource's file (a local path); false when nothing could be opened.
    virtual void open(const std::string& path) = 0;
    virtual void rewind() = 0;
    /// Ms.
    virtual float durationMs() const = 0;
    virtual float positionMs() const = 0;
    virtual void moveTo(float ms) = 0;
    virtual void SetMediaPlayState(bool isPlay) = 0;
    virtual bool isMediaPlaying() const = 0;
    virtual bool isVideo() const = 0;

private:
    void resetShowMode(Node& parent, ZIR::BITShowMode mode);
    void fetch(const std::string& url, const std::string& path);
    std::shared_ptr<APIRequest> download_;
};

} // namespace pellomar
