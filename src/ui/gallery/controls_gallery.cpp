/*
 * Fills the gallery page on its first frame and shows in labels what its controls report. Gate,
 * calendar and web page are instantiated from their own templates under holder nodes, then
 * callbacks are attached; the pager and the pull list come with the page's layout. A holder or
 * control that is absent is skipped, so a partial layout still works. The pull list imitates a
 * server: refresh shows a busy text, and a delayed callback adds rows and ends the refresh.
 */
#include "ui/gallery/controls_gallery.h"

#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/calendar.h"
#include "ui/controls/circle_slider.h"
#include "ui/gallery/widget_gallery.h"
#include "ui/lists/drag_scroll_rect.h"
#include "ui/lists/snapping.h"
#include "ui/web/pagora.h"

#include <fmt/format.h>

namespace pellomar {

// These names tie the layout template to the fields. The gate and the calendar are missing here
// because onFirstFrame sets them from the nodes it instantiates.
void ControlsGallery::describe(Type<ControlsGallery>& type) {
    type.field("gateHolder", &ControlsGallery::gateHolder)
        .field("calendarHolder", &ControlsGallery::calendarHolder)
        .field("gateState", &ControlsGallery::gateState)
        .field("picked", &ControlsGallery::picked)
        .field("pager", &ControlsGallery::pager)
        .field("page", &ControlsGallery::page)
        .field("pull", &ControlsGallery::pull)
        .field("pullContent", &ControlsGallery::pullContent)
        .field("pullRow", &ControlsGallery::pullRow)
        .field("pullState", &ControlsGallery::pullState)
        .field("webHolder", &ControlsGallery::webHolder)
        .method("openPage", &ControlsGallery::openPage);
}

namespace {
/// Sets a kit label's words and, when one is named, the kit icon before them.
void say(const Ref<Text>& text, const std::string& words, std::string_view icon = {}) {
    // Labels are optional in the layout. Without an icon name the icon shown before stays.
    if (!text) return;
    text->setText(words);
    if (!icon.empty()) showKitIcon(text->node().find("icon"), icon);
}
} // namespace

void ControlsGallery::onFirstFrame() {
    if (gateHolder) {
        Node& made = TemplateLibrary::global().instantiate(kGateTemplate, gateHolder.get());
        made.setName("gate");
        gate.reset(made.get<CircleSlier>());
    }
    if (calendarHolder) {
        Node& made = TemplateLibrary::global().instantiate(kCalendarTemplate, calendarHolder.get());
        made.setName("calendar");
        calendar.reset(made.get<CalendarManager>());
    }
    // Tested apart from the holder, as the instantiated node may lack the component.
    if (gate) gate->successCallBack = bind(this, [this] { say(gateState, "家长你好 Hi!", "unlock"); });
    if (calendar) {
        calendar->clickDay.add(bind(this, &ControlsGallery::dayChosen));
        calendar->clickClose.add(bind(this, [this] { say(picked, "—"); }));
    }
    if (pager) {
        pager->SetDragForce(40);
        // The pager counts from 0, the label from 1.
        pager->onCenter.add(bind(this, [this](int index) { say(page, fmt::format("{}", index + 1)); }));
    }
    if (webHolder) {
        Node& page = TemplateLibrary::global().instantiate(kPageTemplate, webHolder.get());
        // openPage looks the node up by this name. The local variable hides the label field of the
        // same name.
        page.setName("page");
        if (auto* panel = page.get<PagoraPanel>()) panel->Init();
    }
    if (pull) {
        pull->Init();
        pull->onDoRefrushData.add(bind(this, &ControlsGallery::refresh));
        // Needs pullContent and pullRow from the layout; otherwise the list stays empty.
        addRows(8);
    }
}

void ControlsGallery::openPage() {
    Node* page = webHolder ? webHolder->find("page") : nullptr;
    if (auto* panel = page ? page->get<PagoraPanel>() : nullptr) panel->OpenUrl("");
}

void ControlsGallery::dayChosen(DateTime day) {
    // Month and day are padded to two digits: 5 March 2024 reads 2024-03-05.
    say(picked, fmt::format("{}-{:02}-{:02}", day.year, day.month, day.day));
}

// Type 0 is a refresh and leaves the rows alone; type 1 loads four more once the delay is over.
void ControlsGallery::refresh(int type) {
    ++refreshes;
    if (type == 0) say(pullState, "刷新中 Refreshing", "again");
    else say(pullState, "加载中 Loading more", "down");
    // The "server" answers a moment later.
    after(0.8f, bind(this, [this, type] {
              if (type == 1) addRows(4);
              // The count is read when the answer comes, so two refreshes started within the delay
              // both report the later number.
              say(pullState, fmt::format("{} 次 refreshed", refreshes), "check");
              // Comes last, so the new rows and the content's height are in place when the list
              // ends its refresh. The list is tested again because it may be gone after the delay.
              if (pull) pull->DoRefrushComplete();
          }));
}

void ControlsGallery::addRows(int count) {
    if (!pullContent || !pullRow) return;
    RectTransform* content = RectTransform::of(*pullContent);
    for (int i = 0; i < count; ++i) {
        // Taken before the clone joins the content, so numbering continues from the children
        // already there: with eight present, the next is row08.
        const int index = static_cast<int>(pullContent->childCount());
        Node& copy = clone(*pullRow, pullContent.get());
        copy.setName(fmt::format("row{:02}", index));
        // Lets the layout keep the pattern row itself inactive.
        copy.setActive(true);
        if (auto* r = RectTransform::of(copy)) {
            r->setAnchors({0.5f, 1}, {0.5f, 1});
            r->setPivot({0.5f, 1});
            // Rows hang from the top centre, 84 apart below a margin of 10: row 0 at -10, row 3 at
            // -262.
            r->setAnchoredPosition({0, -10 - static_cast<float>(index) * 84});
        }
        if (Node* label = copy.find("label"))
            if (auto* t = label->get<Text>()) t->setText(WidgetGallery::songTitle(index));
    }
    // The margin counts at both ends: eight children give 20 + 8 * 84 = 692. The height has to
    // grow with the rows for the new ones to be scrolled to.
    if (content)
        content->setSizeDelta({content->sizeDelta().x, 20 + static_cast<float>(pullContent->childCount()) * 84});
}

} // namespace pellomar

namespace pellomar::ui {
void addControlsGallery(Engine& engine) {
    engine.scenes().addBuilder(ControlsGallery::kScene,
                               TemplateLibrary::global().sceneBuilder(ControlsGallery::kTemplate));
}
} // namespace pellomar::ui
