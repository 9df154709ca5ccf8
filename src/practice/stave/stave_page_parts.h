// Small helpers that the practice page's files share.
#pragma once

#include "core/logs/analytics.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/program/trace.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/selectable.h"
#include "recording/capture/record_video.h"
#include "utils/log/log.h"

#include <string>

namespace pellomar::stave_page {

inline void show(const Ref<Node>& node, bool on) {
    if (node) node->setActive(on);
}

inline void setText(const Ref<Node>& node, const std::string& text) {
    if (Text* t = node ? node->getInChildren<Text>(true) : nullptr) t->setText(text);
}

/// Buttons whose panel is open, or whose sound is on, wear a ring (their child "selected").
inline bool isSelected(const Ref<Node>& button) {
    Node* ring = button ? button->find("selected") : nullptr;
    return ring && ring->activeSelf();
}

inline void setSelected(const Ref<Node>& button, bool on) {
    if (Node* ring = button ? button->find("selected") : nullptr) ring->setActive(on);
}

inline void setUsable(const Ref<Node>& button, bool on) {
    if (auto* s = button ? button->get<Selectable>() : nullptr) s->setInteractable(on);
}

/// Tells the analytics service what the child did on the page.
inline void analytics(const std::string& event) { Analytics::event(event); }

inline void analyticsPage(const std::string& what, const std::string& page) { Analytics::page(what, page); }

/// Fades a node that holds a canvas group (an empty tween without one), and sets its alpha at once.
Tween fadeGroup(Node& node, float alpha, float seconds);
void setGroupAlpha(Node& node, float alpha);

/// Filming the child: one recorder for the page, released when the page goes.
inline TakeRecorder& camera() {
    static TakeRecorder recorder(kRecordVideoManagerLooks);
    return recorder;
}

} // namespace pellomar::stave_page
