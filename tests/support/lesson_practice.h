// A practice as a lesson shows it, for the lesson practices' tests: the lesson current and offline (a score post
// fails at once, as without a network) with its score in the lesson's folder, the branch events and resources the
// lesson player hands over, and a record of the panels the UI script is asked to show.
#pragma once

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/lua/panel_manager.h"
#include "lesson/model/lesson_records.h"
#include "platform/net/http.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::testing {

/// A branch event: a student's scored take (sub type 3) with its rule, or a teacher's demonstration.
inline ZIR::BITEvent branchEvent(std::vector<int> rule, int subType = 3) {
    ZIR::BITEvent_BranchTimeline payload;
    payload.type = ZIR::BITEventType_BranchTimeline;
    payload.subType = static_cast<ZIR::BITEventType>(subType);
    payload.ruleArr = std::move(rule);
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    event.obj = payload;
    return event;
}

/// A lesson resource whose data names the score `qvtName`.
template <class Data>
ZIR::BITResourcePtr scoreResource(int id, int type, const std::string& qvtName) {
    auto r = std::make_shared<ZIR::BITResource>();
    r->id = id;
    r->type = static_cast<ZIR::ResourceType>(type);
    Data data;
    data.qvtName = qvtName;
    r->data = data;
    return r;
}

/// While it lives, `lessonId` is the current lesson, its folder holds `score`, and the network is unreachable.
class OfflineLesson {
public:
    OfflineLesson(const std::string& lessonId, const std::string& score) : reachable_(HttpClient::reachability()) {
        HttpClient::setReachability(Reachability::NotReachable);
        LessonData::Instance().type = 0;
        LessonData::Instance().lessonId = lessonId;
        LessonUtil::CreateLessonPath(lessonId);
        std::filesystem::copy_file(score,
                                   LessonUtil::lessonPath(lessonId) + std::filesystem::path(score).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~OfflineLesson() { HttpClient::setReachability(reachable_); }
    OfflineLesson(const OfflineLesson&) = delete;
    OfflineLesson& operator=(const OfflineLesson&) = delete;

private:
    Reachability reachable_;
};

/// While it lives, the UI script records the panels it is asked to show in `shown`; tips and toasts are quiet.
class PanelLog {
public:
    PanelLog() {
        auto record = scriptCallable(
            [shown = shown_](std::span<const Value> args) {
                shown->push_back(args.empty() ? "" : args[0].asText());
                return Value();
            },
            "ShowPanel");
        auto quiet = scriptCallable([](std::span<const Value>) { return Value(); }, "Quiet");
        PanelManager::Instance().Init(Value(ValueEntries{{"ShowPanel", Value(record)},
                                                         {"ShowToast", Value(quiet)},
                                                         {"HideToast", Value(quiet)},
                                                         {"PopStackLayer", Value(quiet)}}));
    }
    ~PanelLog() { PanelManager::Instance().Init(Value(ValueEntries{})); }
    PanelLog(const PanelLog&) = delete;
    PanelLog& operator=(const PanelLog&) = delete;

    const std::vector<std::string>& shown() const { return *shown_; }

private:
    std::shared_ptr<std::vector<std::string>> shown_ = std::make_shared<std::vector<std::string>>();
};

} // namespace pellomar::testing
