/*
 * Shows a long numbered song list through a warp content component and reports taps. onFirstFrame
 * checks the layout's parts, sets up the component and starts it; the component calls fillRow with
 * a view and an index, and fillRow hooks up the tap handler. The tap handler reads the index back
 * from the view's item, so no list of rows is kept here. The end of the file registers this scene
 * together with the controls gallery.
 */
#include "ui/gallery/widget_gallery.h"

#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/gallery/controls_gallery.h"
#include "ui/input/click_listener.h"
#include "ui/lists/warp_content.h"

#include "platform/ui/kit_icons.h"

#include <fmt/core.h>

#include <array>

namespace pellomar {

namespace {
constexpr std::array<const char*, 10> kSongs = {
    "Mary Had a Little Lamb", "Twinkle, Twinkle", "London Bridge", "Old MacDonald", "Row Your Boat",
    "Hickory Dickory",        "小星星",           "两只老虎",      "小蜜蜂",        "Five Little Ducks",
};
// Used for both the row's own size and the list's cell, which have to agree or rows would overlap
// or drift apart.
constexpr glm::vec2 kRowSize{520, 96};
constexpr float kRowGap = 12;
} // namespace

void WidgetGallery::describe(Type<WidgetGallery>& type) {
    type.field("list", &WidgetGallery::list)
        .field("row", &WidgetGallery::row)
        .field("counter", &WidgetGallery::counter)
        .field("chosen", &WidgetGallery::chosen);
}

// The number keeps counting while the names repeat after ten: index 12 gives "13. London Bridge".
// The controls gallery labels its rows with this too.
std::string WidgetGallery::songTitle(int index) {
    return fmt::format("{}. {}", index + 1, kSongs[std::size_t(index) % kSongs.size()]);
}

void WidgetGallery::onFirstFrame() {
    Node* listNode = list.get();
    Node* rowNode = row.get();
    if (!listNode || !rowNode) {
        logError("WidgetGallery: the template lacks its list or row");
        return;
    }
    // A scroll view whose content is not set yet gets the child named "content". Without a scroll
    // view there is no content either, and the setup ends with the error below.
    auto* scroll = listNode->get<ScrollRect>();
    if (scroll && !scroll->content)
        if (Node* c = listNode->find("content")) scroll->content = RectTransform::of(*c);
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content) {
        logError("WidgetGallery: the list has no scrolled content");
        return;
    }
    // Rows are placed from the content's top-left corner down.
    content->setAnchors({0, 1}, {0, 1});
    content->setPivot({0, 1});
    content->setAnchoredPosition({0, 0});
    // The row is the pattern for the list's items, so it gets the same top-left origin as the
    // content before the list starts.
    if (auto* rr = RectTransform::of(*rowNode)) {
        rr->setAnchors({0, 1}, {0, 1});
        rr->setPivot({0, 1});
        rr->setSizeDelta(kRowSize);
    }
    // Reuses a component the layout already has, so that a second one does not drive the same
    // content.
    auto& warp = listNode->get<UIWarpContent>() ? *listNode->get<UIWarpContent>() : listNode->add<UIWarpContent>();
    warp.arrangement = UIWarpContent::Arrangement::Vertical;
    warp.maxPerLine = 1;
    warp.cellWidth = kRowSize.x;
    warp.cellHeight = kRowSize.y;
    warp.cellHeightSpace = kRowGap;
    warp.paddingLeft = 10;
    warp.paddingTop = 10;
    warp.paddingBottom = 10;
    warp.viewCount = 7;
    warp.scrollRect = scroll;
    warp.content = content;
    warp.goItemPrefab = rowNode;
    warp.onInitializeItem = bind(this, &WidgetGallery::fillRow);
    // Has to come after the settings above: it receives just the number of songs, and the rest,
    // fillRow included, is read from the fields.
    warp.Init(kSongCount);
}

void WidgetGallery::fillRow(Node& view, int index) {
    if (Node* label = view.find("label"))
        if (auto* text = label->get<Text>()) text->setText(songTitle(index));
    // Assigned, not added, so filling the same view again still leaves one handler and a tap
    // counts once.
    ClickListener::Get(view).onClick = bind(this, &WidgetGallery::rowClicked);
}

void WidgetGallery::rowClicked(Node& view) {
    ++taps;
    if (Text* t = counter.get()) t->setText(fmt::format("{}", taps));
    // The index is looked up at the tap instead of being stored in the handler, so it is the one
    // the item holds at that moment. A view without an item still counts as a tap but leaves the
    // chosen title unchanged.
    const auto* item = view.get<UIWarpContentItem>();
    if (Text* t = chosen.get(); t && item) {
        t->setText(songTitle(item->Index()));
        showKitIcon(t->node().find("icon"), "note");
    }
}

namespace ui {
// One call makes both galleries available, each under its own scene name.
void addScenes(Engine& engine) {
    engine.scenes().addBuilder(WidgetGallery::kScene, TemplateLibrary::global().sceneBuilder(WidgetGallery::kTemplate));
    addControlsGallery(engine);
}
} // namespace ui

} // namespace pellomar
