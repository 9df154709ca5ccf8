// What the lesson's own small views share: a behaviour that shows one resource over the video, hides, and tells the
// player when the child closes it, through a close button of the player's or the strip of buttons.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "utils/engine/template_copy.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace pellomar {

class LessonView : public Behaviour, public ZIR::IBITResourceObject {
public:
    /// What the lesson says of a block it cannot open, beside the block's skip button.
    static constexpr const char* kCannotOpenText = "这个练习暂时打不开，可以跳过";

    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override {}
    void BITPause(const ZIR::BITEvent*, bool) override {}
    void Hidden() override { node().setActive(false); }
    /// Tells the player first, then hides.
    void onClose() override;
    /// Hangs the player's close button on the view's top-left corner; the callback is kept in every case.
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    /// A lone close button under the view's bottom-right corner; the remove callback is kept in every case.
    void registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack removeCallback,
                                 ZIR::onRecognizeClickCallback recognizeClickCallback) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return curBITResource; }

    ZIR::BITResourcePtr curBITResource;
    ZIR::onResRemoveCallBack removeCallback;
    Ref<Node> closeBtnObj;

protected:
    /// The resource type whose strip the view shows.
    virtual ZIR::ResourceType stripType() const = 0;
    /// Keeps the resource and shows the view under `parent`, keeping its local placement.
    void attach(Node& parent, const ZIR::BITResourcePtr& resource);
    /// A copy of the template at the root of the active scene, hidden; null (logged) when it cannot be made.
    template <class T>
    static T* instantiate(std::string_view path) {
        return inactiveCopyOf<T>(path, "LessonView", std::string(path) + " ");
    }
};

} // namespace pellomar
