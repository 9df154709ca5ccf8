/*
 * Puts a resource's text over the lesson, as a styled bubble or as plain scrolling text. Each
 * `Show` attaches the view first and then fills it from the resource data. The bubble takes place,
 * size and colours from that data, while the scrolling text takes only its words and finds its
 * text component when it is created.
 */
#include "lesson/views/text_views.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/tools/util_tools.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

// ---- TipsText

void TipsText::describe(Type<TipsText>& type) {
    type.field("textObj", &TipsText::textObj)
        .field("imgObj", &TipsText::imgObj)
        .field("img", &TipsText::img)
        .field("text", &TipsText::text)
        .method("showAnim", &TipsText::showAnim);
}

TipsText* TipsText::Create() { return instantiate<TipsText>(kTemplate); }

void TipsText::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    attach(parent, bitResource);
    // A missing resource is logged as -1, one of another kind by its id; the bubble is attached by
    // then and keeps its earlier look.
    if (const auto* data = bitResource ? bitResource->dataAs<ZIR::TipsTextData>() : nullptr) showView(*data);
    else
        Log::E("TipsText", "TipsText......资源不是提示文字: " + std::to_string(bitResource ? bitResource->id : -1),
               false);
}

void TipsText::showView(const ZIR::TipsTextData& data) {
    tipsTextData = data;
    const Color textColor = UtilTools::hexToColor(data.tips_color);
    const Color bgColor = UtilTools::hexToColor(data.tips_bg_color);
    // The data's position goes through `convertAbsPos` before it is used, while width and height
    // are applied as they are.
    const UtilTools::Vec2 at = UtilTools::convertAbsPos({data.tips_posx, data.tips_posy});
    if (textObj) GameObjectPanelExtend::setColor(*textObj, textColor);
    if (imgObj) GameObjectPanelExtend::setColor(*imgObj, bgColor);
    GameObjectPanelExtend::setPosition(node(), at.x, at.y);
    GameObjectPanelExtend::setContentSize(node(),
                                          {static_cast<float>(data.tips_width), static_cast<float>(data.tips_hight)});
    if (text) {
        text->setText(data.tips_text);
        text->setFontSize(static_cast<float>(data.tips_size));
    }
}

void TipsText::showAnim() {
    if (img) tween::fade(*img, 1.0f, kAppearSeconds);
    if (text) tween::fade(*text, 1.0f, kAppearSeconds);
}

// ---- ScrollText

void ScrollText::describe(Type<ScrollText>& type) { type.method("setText", &ScrollText::setText); }

ScrollText* ScrollText::Create() { return instantiate<ScrollText>(kTemplate); }

void ScrollText::onCreated() {
    Node* found = node().find("ScrollWithMask/contentText");
    // If the child or its text component is missing, this stays empty: `setText` then does nothing
    // and `getText` returns an empty string.
    contentText = Ref<Text>(found ? found->get<Text>() : nullptr);
}

void ScrollText::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    attach(parent, bitResource);
    const auto* data = bitResource ? bitResource->dataAs<ZIR::SampleData>() : nullptr;
    std::string words = data ? data->url : "";
    // A block of a kind this app does not know (a new one, or a reply whose "type" came scrambled) is a text
    // without words: as a branch of the lesson its card says it cannot be opened, beside the skip, not nothing.
    if (words.empty() && mode == ZIR::BITShowMode_Branch) words = kCannotOpenText;
    // Runs for empty words too, so a view shown again does not keep its previous text.
    setText(words);
}

std::string ScrollText::getText() const { return contentText ? contentText->text() : std::string(); }

void ScrollText::setText(const std::string& value) {
    if (contentText) contentText->setText(value);
}

} // namespace pellomar
