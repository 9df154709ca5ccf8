// What the organisation editions lay over a lesson for a teacher: an evaluate button that opens the evaluation
// panel, and an example button that opens the current event's outline page in a web page panel. And a small
// drop-down filler for script panels.
//
//   ORGCourseContent* org = ORGCourseContent::Create(playerNode);
//   org->zezErizuz = this;
//   org->SetEvaluateBtnEnable(!lessonData.org_classId.empty());
//   org->SetOutlineUrl(resource->pre_guide_url);
#pragma once

#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Dropdown;
class PagoraPanel;
class ZEZErizuz;
struct DropdownOption;

class ORGCourseContent : public Behaviour {
public:
    static constexpr const char* kTemplate = "lesson/org_course_content.lua";
    static constexpr const char* kEvaluatePanel = "ORGEvaluatePanel";

    static void describe(Type<ORGCourseContent>& type);
    /// The overlay over the whole of `parent`; null when the template cannot be made.
    static ORGCourseContent* Create(Node& parent);

    Ref<Node> evaluateObj, exampleObj;
    Ref<PagoraPanel> uniWebPanel;
    std::string currentOutLineUrl;
    Ref<ZEZErizuz> zezErizuz;

    void SetOutlineUrl(const std::string& url);
    void SetEvaluateBtnEnable(bool enable);
    void OnEvaluateClick(Node& go);
    void OnExampleClick(Node& go);

protected:
    void onCreated() override;
};

class ORGCourseDropDown : public Behaviour {
public:
    static void describe(Type<ORGCourseDropDown>& type);

    Ref<Node> dropDownObj;
    Ref<Dropdown> dropDown;
    std::vector<std::string> optionDataList;

    /// One option a text, in order, and the list shows them.
    void OnSetDropDownOptionsData(const std::vector<std::string>& dataList);
    /// The list shows the kept options again (the argument is not read).
    void OnUpdateDropDownList(const std::vector<std::string>& optionDatas = {});

protected:
    void onCreated() override;
};

} // namespace pellomar
