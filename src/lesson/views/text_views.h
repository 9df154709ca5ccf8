// Texts over the lesson video: a coloured tip bubble placed, sized and coloured by its resource data, and a plain
// text in a masked scroll view that scrolls under the finger.
#pragma once

#include "lesson/views/lesson_view.h"

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;

class TipsText : public LessonView {
public:
    static constexpr const char* kTemplate = "lesson/views/tips_text.lua";
    static constexpr float kAppearSeconds = 1.0f;
    static void describe(Type<TipsText>& type);

    /// A hidden bubble; null when the template cannot be made.
    static TipsText* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    /// Lays the bubble out from its data; the tips editor previews with it.
    void showView(const ZIR::TipsTextData& data);
    /// Fades the bubble and its text in.
    void showAnim();
    void onRemoveClick(Node&) { onClose(); }

    Ref<Node> textObj;
    Ref<Node> imgObj;
    Ref<Image> img;
    Ref<Text> text;
    ZIR::TipsTextData tipsTextData;

protected:
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_TipsText; }
};

class ScrollText : public LessonView {
public:
    static constexpr const char* kTemplate = "lesson/views/scroll_text.lua";
    static void describe(Type<ScrollText>& type);

    static ScrollText* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    std::string getText() const;
    /// An empty value clears the text.
    void setText(const std::string& value);

    /// Each text view has its own text ("ScrollWithMask/contentText").
    Ref<Text> contentText;

protected:
    void onCreated() override;
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_Text; }
};

} // namespace pellomar
