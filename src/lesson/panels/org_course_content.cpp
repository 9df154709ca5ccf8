/*
 * Builds the overlay from a template and turns its two buttons into actions on the lesson. Create
 * makes the copy and stretches it over the parent, onCreated finds the buttons and the web page
 * panel, and the owner then sets zezErizuz and calls the setters that decide which buttons show.
 * Both taps pause the lesson through zezErizuz before anything opens. The drop-down class is
 * separate: it keeps a list of texts and rebuilds its control from it.
 */
#include "lesson/panels/org_course_content.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "lesson/player/zezerizuz.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "ui/web/pagora.h"
#include "utils/log/log.h"

#include <exception>

namespace pellomar {

namespace {
constexpr const char* kTag = "ORGCourseContent";
constexpr const char* kPageTemplate = "ui/web/pagora_panel.lua";
} // namespace

void ORGCourseContent::describe(Type<ORGCourseContent>& type) {
    type.field("evaluateObj", &ORGCourseContent::evaluateObj)
        .field("exampleObj", &ORGCourseContent::exampleObj)
        .field("uniWebPanel", &ORGCourseContent::uniWebPanel)
        .field("currentOutLineUrl", &ORGCourseContent::currentOutLineUrl)
        .method("SetOutlineUrl", &ORGCourseContent::SetOutlineUrl)
        .method("SetEvaluateBtnEnable", &ORGCourseContent::SetEvaluateBtnEnable);
}

ORGCourseContent* ORGCourseContent::Create(Node& parent) {
    Node* copy = nullptr;
    try {
        copy = &TemplateLibrary::global().instantiate(kTemplate, &parent);
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("organisation overlay: ") + e.what(), false);
        return nullptr;
    }
    auto* content = copy->get<ORGCourseContent>();
    // A copy without this component is of no use here, so it is destroyed and does not stay behind
    // under the parent.
    if (!content) {
        pellomar::destroy(*copy);
        return nullptr;
    }
    copy->transform().setLocalScale({1, 1, 1});
    if (auto* rect = RectTransform::of(*copy)) {
        // Anchors at opposite corners with zero offsets make the overlay fill the parent and
        // follow its size.
        rect->setAnchors({0, 0}, {1, 1});
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
    }
    return content;
}

void ORGCourseContent::onCreated() {
    if (Node* n = node().find("Top/EvaluateObj")) evaluateObj.reset(n);
    if (Node* n = node().find("Top/ExampleObj")) exampleObj.reset(n);
    Node* page = node().find("UniWebPanel");
    // The overlay's template may lack the page panel. One is then made from its own template under
    // the same name; if that throws, the failure is logged and the overlay is still used.
    if (!page) try {
            page = &TemplateLibrary::global().instantiate(kPageTemplate, &node());
            page->setName("UniWebPanel");
        } catch (const std::exception& e) { Log::E(kTag, std::string("web page panel: ") + e.what(), false); }
    if (page) uniWebPanel.reset(page->get<PagoraPanel>());
    if (evaluateObj) ClickListener::Get(*evaluateObj).onClick = bind(this, &ORGCourseContent::OnEvaluateClick);
    if (exampleObj) {
        ClickListener::Get(*exampleObj).onClick = bind(this, &ORGCourseContent::OnExampleClick);
        // Hidden until SetOutlineUrl brings an address to open.
        exampleObj->setActive(false);
    }
    if (uniWebPanel) uniWebPanel->Init();
}

void ORGCourseContent::SetOutlineUrl(const std::string& url) {
    // The address is read at the tap, so the latest one set is the one that opens.
    currentOutLineUrl = url;
    if (exampleObj) exampleObj->setActive(!url.empty());
}

void ORGCourseContent::SetEvaluateBtnEnable(bool enable) {
    if (evaluateObj) evaluateObj->setActive(enable);
}

void ORGCourseContent::OnEvaluateClick(Node&) {
    if (zezErizuz) zezErizuz->OnMediaPause();
    AudioManager::Instance()->PlayOpenSound();
    // Opened under the overlay's parent, so the panel becomes its sibling and not its child.
    PanelManager::Instance().ShowPanel(kEvaluatePanel, node().parent());
}

void ORGCourseContent::OnExampleClick(Node&) {
    Log::i(kTag, "Open example panel", false);
    if (zezErizuz) zezErizuz->OnMediaPause();
    if (uniWebPanel) uniWebPanel->OpenUrl(currentOutLineUrl);
    AudioManager::Instance()->PlayOpenSound();
}

void ORGCourseDropDown::describe(Type<ORGCourseDropDown>& type) {
    type.field("dropDownObj", &ORGCourseDropDown::dropDownObj)
        .field("dropDown", &ORGCourseDropDown::dropDown)
        .method("OnSetDropDownOptionsData", &ORGCourseDropDown::OnSetDropDownOptionsData);
}

void ORGCourseDropDown::onCreated() {
    if (Node* n = node().find("Dropdown")) {
        dropDownObj.reset(n);
        dropDown.reset(n->get<Dropdown>());
    }
}

void ORGCourseDropDown::OnSetDropDownOptionsData(const std::vector<std::string>& dataList) {
    optionDataList = dataList;
    OnUpdateDropDownList();
}

void ORGCourseDropDown::OnUpdateDropDownList(const std::vector<std::string>&) {
    if (!dropDown) return;
    // Clearing first keeps old options from piling up: after three texts, a new list of two shows
    // two entries, not five.
    dropDown->clearOptions();
    dropDown->addOptions(optionDataList);
    dropDown->refreshShownValue();
}

} // namespace pellomar
