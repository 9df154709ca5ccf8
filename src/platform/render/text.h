// Text in UI rectangles, and text in the world. Both lay out once per change; preferred size and glyph advances
// are available at once, on inactive nodes too.
#pragma once

#include "platform/render/font.h"
#include "platform/render/graphic.h"

#include <string>
#include <vector>

namespace pellomar {

class Text : public Graphic {
public:
    static void describe(Type<Text>& type);
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return settings_.font; }
    void setFont(std::string name);
    float fontSize() const { return settings_.size; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return settings_.style; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return settings_.alignment; }
    void setAlignment(TextAnchor a);
    bool richText() const { return settings_.richText; }
    void setRichText(bool on);
    HorizontalOverflow horizontalOverflow() const { return settings_.horizontalOverflow; }
    void setHorizontalOverflow(HorizontalOverflow o);
    /// Whether lines wrap at the rectangle's width (the horizontal overflow as a flag, for templates).
    bool wraps() const { return settings_.horizontalOverflow == HorizontalOverflow::Wrap; }
    void setWraps(bool on) { setHorizontalOverflow(on ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow); }
    VerticalOverflow verticalOverflow() const { return settings_.verticalOverflow; }
    void setVerticalOverflow(VerticalOverflow o);
    float lineSpacing() const { return settings_.lineSpacing; }
    void setLineSpacing(float spacing);
    /// Short forms for templates: `align = "center"` (the nine places by name, as anchors), `bold = true`.
    std::string alignName() const;
    void setAlignName(const std::string& name);
    bool bold() const { return settings_.style == FontStyle::Bold || settings_.style == FontStyle::BoldItalic; }
    void setBold(bool on) { setFontStyle(on ? FontStyle::Bold : FontStyle::Normal); }
    bool bestFit() const { return settings_.bestFit; }
    void setBestFit(bool on);
    void setBestFitRange(float minSize, float maxSize);
    float bestFitMinSize() const { return settings_.minSize; }
    float bestFitMaxSize() const { return settings_.maxSize; }

    /// The width the text wants unwrapped, and the height it wants wrapped at its rectangle's width.
    float preferredWidth();
    float preferredHeight();
    glm::vec2 preferredSize() override;
    /// Advances of the visible characters, in units, and the laid-out result.
    std::vector<float> glyphAdvances();
    const TextLayout& layout();
    /// Whether some of the text does not show: lines dropped at the bottom of its box.
    bool cut() { return layout().cut; }
    /// Text layouts made since start; a still screen makes none.
    static long layoutCount();

    void draw(DrawSink& sink) override;
    void onRectChanged() override;

protected:
    void populate(MeshData& out) override;

private:
    void changed();

    std::string text_;
    TextSettings settings_;
    TextLayout layout_;
    bool layoutStale_ = true;
    glm::vec2 laidBox_{-1};
    float laidScale_ = 0;
    // One mesh per atlas page the glyphs sit on.
    struct PageMesh {
        Texture* texture;
        MeshData mesh;
    };
    std::vector<PageMesh> pages_;
    bool pagesStale_ = true;
};

/// Text in the world (3D text): characterSize units per font unit, anchored at its node.
class TextMesh final : public Component, public Drawable {
public:
    static void describe(Type<TextMesh>& type);
    void setText(std::string text);
    const std::string& text() const { return text_; }
    TextSettings settings;
    float characterSize = 0.01f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    /// Marks the settings changed after editing them.
    void refresh() { stale_ = true; }
    void draw(DrawSink& sink) override;

private:
    std::string text_;
    std::vector<std::pair<Texture*, MeshData>> pages_;
    bool stale_ = true;
    float laidScale_ = 0;
};

} // namespace pellomar
