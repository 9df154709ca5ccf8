// The end of a lesson or of an item of it, what the screen reports to the server, the completion card with its
// again and go-on paths, and the ways out: back, the next lesson and the diploma.
#include "lesson/player/zezerizuz.h"

#include "bridge/api/result_outbox.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_download_manager.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "core/timing/time_util.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/panels/transfer_panel.h"
#include "lesson/screen/lesson_reports.h"
#include "platform/anim/tween.h"
#include "platform/data/json.h"
#include "platform/net/http.h"
#include "platform/render/text.h"
#include "platform/script/lua.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

namespace {
// Brings a lesson or one of its items to its end and turns the outcome into server reports and the
// completion card. The end of play runs through LessonPlayEnd, and the server's reply, good or
// bad, leads to OnStudentLessonCompleted, which builds the card from the integral fields stored
// just before. The completion report of checkAndSendLessonComplete travels separately and leaves
// its reply text in a field that the same card picks up. From the card the child either rewinds
// and plays again or leaves through goBackCallback, and OnBackButtonClick posts the study time
// before the scene goes back. Replies and card callbacks can come late, so they are bound to the
// screen or test a reference to it first.
constexpr const char* kTag = "ZEZErizuz";
/// Above the end cards that games show on the alert layer (order 0) and the upload progress (1).
constexpr int kLeaveQuestionOrder = 2;

Appersion edition() { return ApplicationData::Instance().appType; }

void analytics(const std::string& name) { Log::i(kTag, "统计事件 " + name, false); }

// Adapts a handler without a result to the script side, which gets an empty Value back. The
// handler is moved into the closure, so it lives as long as the callable does.
Value callable(std::function<void(std::span<const Value>)> fn, const char* name) {
    return Value(scriptCallable(
        [fn = std::move(fn)](std::span<const Value> args) {
            fn(args);
            return Value();
        },
        name));
}

// Reads the choice a panel hands back. A missing or non-numeric first argument gives 0 and a
// fraction is cut, so 2.9 becomes 2. OnBackButton does nothing on 0, while playAgainChoice treats
// it as leaving.
int firstInt(std::span<const Value> args) {
    return args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
}
} // namespace

// Practices count as done when the lesson is already marked completed or the book has them all
// passed. Combine mode asks for more: with three items of which only the second has a practice,
// the result stays false until that second item is finished, and the other two never hold it back.
bool ZEZErizuz::checkLessonComplete() const {
    const bool practices = LessonData::Instance().completed || book_.allPassed();
    if (!practices) return false;
    if (!player_->isCombineMode) return true;
    for (const ZEZErizuzData& item : player_->items.playerDataArr)
        if (item.hasPractice && !item.isFinished) return false;
    return true;
}

void ZEZErizuz::LessonPlayEnd() {
    LessonPlayer& p = *player_;
    // The end time is taken first because OnSendTimeStampToServer puts it into its report. A
    // preview still goes through that call but stops right after it, without a card and without
    // ended_ being set.
    org_lessonEndTime = TimeUtil::getTimeStamp();
    OnSendTimeStampToServer();
    if (p.isPreview) return;
    // OnPlayButtonClick reads this flag: the next press of play then rewinds through
    // playAgainCallback instead of going on from the end.
    ended_ = true;
    const LessonData& lesson = LessonData::Instance();
    LessonEndFacts facts{.lessonKind = static_cast<int>(ApplicationData::Instance().GetLessonType()),
                         .organisation = ApplicationData::Instance().isOrganisation(),
                         .lessonId = lesson.lessonId,
                         .materialId = p.materialId,
                         .classId = lesson.courseData.currentClassId,
                         .needIntegral = p.currentNeedIntegral,
                         .showIntegralTimes = p.showIntegralTimes};
    // A nursery gets its card at once, with no request from here and no tip texts. The integral
    // fields keep whatever they held.
    if (ApplicationData::Instance().isNursery()) {
        OnStudentLessonCompleted("", "");
        return;
    }
    // lessonEndRequest picks path, parameters and method from the facts. The card is not shown
    // here; it waits for onCompleteReply.
    const CompletionRequest request = lessonEndRequest(facts);
    ResultOutbox::Instance().Send(request.post ? APIRequest::kHttpMethodPOST : APIRequest::kHttpMethodGET, request.path,
                                  request.params, APIRequest::kDefaultTimeOut, bind(this, &ZEZErizuz::onCompleteReply));
}

void ZEZErizuz::onCompleteReply(APIRequest& request, bool isSuccess, const std::string& responseText) {
    // A reply that says no is no completion: the card shows without the server's words.
    if (!replySucceeded(isSuccess, responseText)) {
        Log::E(kTag, "接口请求失败 " + responseText, false);
        OnStudentLessonCompleted("", "");
        return;
    }
    const JsonNode data = JsonNode::parse(responseText)["data"];
    // The three integral values are stored before the card is built, since
    // OnStudentLessonCompleted reads them from the fields and gets only the two tip texts as
    // arguments. After a refused reply they stay as they were.
    has_integral = data["has_integral"].asInt();
    totalIntegral = data["total_integral_count"].asInt();
    _integral = data["integral"].asInt();
    Log::i(kTag, "完成接口请求", false);
    OnStudentLessonCompleted(data["result_tip_video"].asString(), data["result_tip_content"].asString());
}

// Returns true whenever the lesson is complete, also when nothing is sent because the same path
// went out before. The result therefore says nothing about the server having accepted the report.
bool ZEZErizuz::checkAndSendLessonComplete() {
    if (!checkLessonComplete()) return false;
    const LessonData& lesson = LessonData::Instance();
    ApiParams params;
    if (!lesson.courseData.currentClassId.empty()) params.emplace_back("class_id", lesson.courseData.currentClassId);
    std::string path = "students/complete_lesson/" + lesson.lessonId;
    if (player_->isCombineMode) {
        // In combine mode the path names the lesson of the current item, and the enclosing
        // lesson's id moves into the parameters.
        path = "students/complete_lesson/" + lesson.getCurrentLessonId();
        params.emplace_back("intercection_id", lesson.lessonId);
        params.emplace_back("is_last", "1");
        params.emplace_back("is_integral", "1");
    }
    // Every pass after the last one needed asks again; the lesson is completed once.
    if (completionPosted_ == path) return true;
    // The path is remembered before sending, so a second pass that comes while the reply is still
    // on its way stops at the test above. The path contains the lesson id, so a different lesson
    // is still reported.
    completionPosted_ = path;
    Log::i(kTag, "接口请求：" + path, false);
    ResultOutbox::Instance().Send(
        ApplicationData::Instance().isOrganisation() ? APIRequest::kHttpMethodPOST : APIRequest::kHttpMethodGET, path,
        params, APIRequest::kDefaultTimeOut, bind(this, [this](APIRequest&, bool ok, const std::string& text) {
            if (replySucceeded(ok, text)) {
                // Kept for the card, which adds it only when it is not empty. A card built before
                // this reply arrives goes without it.
                complete_lesson_responseText = text;
                return;
            }
            Log::E(kTag, "请求报错 " + text, false);
            // One the server refused may be tried again by the next pass; one it never
            // answered is in the outbox.
            if (ResultOutbox::judge(ok, text) == ResultOutbox::Verdict::Answered) completionPosted_.clear();
        }));
    return true;
}

// Decides what follows the end of an item: its practice, the next item or the end of the whole
// lesson. With isFromPractice set the practice is not offered again, so the item can be marked
// finished and left behind.
void ZEZErizuz::onItemLessonEnd(bool isFromPractice) {
    LessonPlayer& p = *player_;
    LessonItems& items = p.items;
    // An index outside the list, such as -1, means there is no item to close, and the lesson as a
    // whole ends.
    if (items.currentItemIndex < 0 || items.currentItemIndex >= static_cast<int>(items.playerDataArr.size())) {
        LessonPlayEnd();
        return;
    }
    ZEZErizuzData& item = items.playerDataArr[static_cast<std::size_t>(items.currentItemIndex)];
    if (item.hasPractice && !isFromPractice) {
        auto practice = items.allPracticeResMap.find(item.curPracticeMaterialId);
        // A practice that is not in the map leaves this null. The method then does not stop at the
        // transfer panel but moves on as if the item had no practice.
        currentPracticeRes = practice == items.allPracticeResMap.end() ? nullptr : practice->second;
        if (transferPanel && currentPracticeRes) {
            transferPanel->showResouce(ApplicationData::Instance().instrumentType(), currentPracticeRes,
                                       item.isFinished);
            // The item is not marked finished here. That waits for a call with isFromPractice set.
            return;
        }
    }
    // With three items the last has index 2, and 2 + 1 >= 3 ends the lesson. The finished flag has
    // to be set before LessonPlayEnd, because in combine mode the card's pass value comes from
    // checkLessonComplete, which looks at the flags of the items with a practice.
    if (items.currentItemIndex + 1 >= items.itemTopicCount) {
        item.isFinished = true;
        LessonPlayEnd();
        return;
    }
    // The flag is tested before it is set further down, so an item that is played through a second
    // time is not reported again. The lesson id is read while this item is still the current one,
    // ahead of the seek to the next.
    if (ApplicationData::Instance().isNursery() && !item.isFinished) {
        p.currentCompleteId = LessonData::Instance().getCurrentLessonId();
        p.sendItemComplete(p.currentCompleteId);
    }
    item.isFinished = true;
    updateCombineItemLessonForSlider();
    // The next item opens behind the loading screen and plays once its video is ready.
    p.seekTo(items.subTime2AllTime(0, items.currentItemIndex + 1) + 1, true, true);
}

// Reports when a class was taught, and only for a teacher of an organisation. If the class, course
// or lesson id is empty, nothing is sent. The end time must already be stored, as LessonPlayEnd
// does.
void ZEZErizuz::OnSendTimeStampToServer() {
    if (!IsORGTeacher()) return;
    const LessonData& lesson = LessonData::Instance();
    if (lesson.getClassId().empty() || lesson.getCourserId().empty() || lesson.getCurrentLessonId().empty()) return;
    ApiParams params{{"class_id", lesson.getClassId()},
                     {"course_id", lesson.getCourserId()},
                     {"lesson_id", lesson.getCurrentLessonId()},
                     {"start_time", std::to_string(player_->org_lessonStarTime)},
                     {"end_time", std::to_string(org_lessonEndTime)}};
    // The request is held in a field, and its reply is only logged; a failed report is not
    // repeated from here.
    stampRequest_ = APIRequest::Create();
    stampRequest_->Send(APIRequest::kHttpMethodPOST, "students/update_class_data", params,
                        bind(this, [](APIRequest&, bool ok, const std::string& text) {
                            Log::i(kTag, replySucceeded(ok, text) ? "SUCCESS" : "FAILED", false);
                        }));
}

void ZEZErizuz::postStudyTimeToServer() {
    if (ApplicationData::Instance().isNursery()) return;
    // A pause that is still open is closed now. If it began at 60000 ms and the clock shows 90000,
    // another 30000 ms go to the paused time that studySeconds receives.
    if (pausedAt_ > 0) onApplicationPauseDuration += TimeUtil::currentMillisecond() - pausedAt_;
    pausedAt_ = 0;
    const long long study =
        studySeconds(TimeUtil::currentMillisecond(), player_->inclassTime, onApplicationPauseDuration);
    // Cleared only after studySeconds has taken it, and together with pausedAt_, so the same pause
    // is not carried into a later report.
    onApplicationPauseDuration = 0;
    ApiParams params{{"type", "0"},
                     {"study_time", std::to_string(study)},
                     {"last_study_time", std::to_string(player_->_curPlayTime)},
                     {"lesson_id", LessonData::Instance().getCurrentLessonId()}};
    // The report outlives the screen, which closes at once.
    APIRequest::Create()->SetTimeOut(5)->Send(
        APIRequest::kHttpMethodGET, "students/study_time", params,
        detached([](APIRequest&, bool ok, const std::string& text) {
            Log::i("ZEZErizuz", "study_time______" + (ok ? text : std::string("False")), false);
        }));
}

void ZEZErizuz::OnStudentLessonCompleted(const std::string& resultTipVideo, const std::string& resultTipContent) {
    // While the branch layer is open the card is dropped, not put off: nothing here shows it again
    // once the layer closes.
    if (branchTimelineLayer_ && branchTimelineLayer_->node().activeSelf()) return;
    ValueEntries table{{"lesson_id", Value(player_->lessonId)},
                       {"pass", Value(checkLessonComplete())},
                       {"back_click", callable(
                                          [this, life = Ref<ZEZErizuz>(this)](std::span<const Value>) {
                                              if (life) goBackCallback();
                                          },
                                          "back_click")},
                       {"playGameType", Value(player_->playGameType)}};
    // Without a stored reply the key is left out altogether rather than passed as an empty text.
    if (!complete_lesson_responseText.empty())
        table.emplace_back("complete_lesson_responseText", Value(complete_lesson_responseText));
    // What the child did, for the card to show: each practice of the lesson with its picture and whether it passed.
    ValueList practices;
    for (const PracticeDone& done : practicesDone(book_, player_->getAllEventArr(), player_->getAllResMap()))
        practices.push_back(Value(
            ValueEntries{{"icon", Value(done.icon)}, {"passed", Value(done.passed)}, {"skipped", Value(done.skipped)}}));
    table.emplace_back("practices", Value(std::move(practices)));
    // The edition and the lesson type pick the panel, and scored tells whether that panel takes
    // the numbered entries. A panel that is not scored gets only the named ones, and touch stays
    // as it was.
    auto [panel, scored] =
        completionPanel(static_cast<int>(edition()), static_cast<int>(ApplicationData::Instance().GetLessonType()));
    if (scored) {
        Ref<ZEZErizuz> life(this);
        table.emplace_back("5", callable(
                                    [this, life](std::span<const Value> args) {
                                        if (life) playAgainChoice(firstInt(args));
                                    },
                                    "choice"));
        table.emplace_back("15", Value(sceneName()));
        table.emplace_back("10", Value(totalIntegral));
        table.emplace_back("11", Value(_integral));
        table.emplace_back("13", Value(has_integral != 0));
        table.emplace_back("16", Value(resultTipVideo));
        table.emplace_back("17", Value(resultTipContent));
        table.emplace_back("18", Value(0));
        // Copied now because the script calls the counter later, when the fields may already hold
        // the values of another reply.
        const int total = totalIntegral, won = _integral;
        // The script passes in the node whose text is to count up; an argument without a Text on
        // it is ignored. With a total of 120 and 20 won, the text runs from 100 to 120 in 0.3
        // seconds, cut to whole numbers on the way.
        table.emplace_back("14", callable(
                                     [this, life, total, won](std::span<const Value> args) {
                                         if (!life || args.empty()) return;
                                         Ref<Object> object = args[0].asObject();
                                         auto* node = dynamic_cast<Node*>(object.get());
                                         Text* text = node ? node->get<Text>() : nullptr;
                                         if (!text) return;
                                         // The card may be closed before the count is over, so
                                         // each step tests this reference before it writes.
                                         Ref<Text> target(text);
                                         tween::number(*this, static_cast<float>(total - won),
                                                       static_cast<float>(total), 0.3f, bind(this, [target](float v) {
                                                           if (target)
                                                               target->setText(std::to_string(static_cast<int>(v)));
                                                       }));
                                     },
                                     "count"));
        // Touch is shut off while a scored card stands; playAgainChoice turns it on again.
        openTouch = false;
    }
    keepCardOverLesson(PanelManager::Instance().ShowPanel(panel, &node(), Value(std::move(table))));
}

// Choice 2 plays the lesson again. Any other number, including the 0 of a missing argument, runs
// the script hook and leaves the lesson.
void ZEZErizuz::playAgainChoice(int index) {
    try {
        openTouch = true;
        if (index == 2) {
            // playAgainCallback only rewinds and clears ended_. OnPlayButtonClick then starts the
            // play without rewinding a second time.
            playAgainCallback();
            OnPlayButtonClick();
        } else {
            LuaEnv& lua = LuaManager::Instance()->GetLuaEnv();
            // The hook is optional: both the table and the function are tested, and without them
            // the choice simply goes on to close the card.
            if (LuaTable hook = lua.globalTable("CourseSecondPl"); hook.valid())
                if (LuaFunction f = hook.function("LessonComplete"); f.valid()) f.call({Value(0)});
        }
        PanelManager::Instance().ClosePanel("LessonCompleteNewPanel2");
        if (index != 2) goBackCallback();
    } catch (const std::exception& e) { Log::E(kTag, std::string("数据解析错误 ") + e.what(), false); }
}

void ZEZErizuz::playAgainCallback() {
    LessonPlayer& p = *player_;
    ended_ = false;
    p._curPlayTime = 0;
    // _curPlayTime counts within the item, while the time display counts over the whole lesson.
    // The start of the current item is therefore converted: if the items before it last 80000 ms,
    // the display starts at 80000 and not at 0.
    showPlayTime(p.items.subTime2AllTime(0, p.items.currentItemIndex));
    if (_mediaPlayer) _mediaPlayer->seek(0);
    setSliderValue(0);
    p.resetObjectsStatus(0);
}

void ZEZErizuz::OnBackButton() {
    // A completed lesson is left without asking. Otherwise the lesson is held first, so nothing
    // plays on behind the question.
    if (LessonData::Instance().completed) {
        OnBackButtonClick();
        return;
    }
    doPause();
    Ref<ZEZErizuz> life(this);
    ValueList data{callable(
        [this, life](std::span<const Value> args) {
            if (!life) return;
            // Choice 2 resumes and 1 leaves. Any other answer, or a call without a number, leaves
            // the lesson paused on the screen.
            const int choice = firstInt(args);
            if (choice == 2) OnPlayButtonClick();
            else if (choice == 1) OnBackButtonClick();
        },
        "choice")};
    // The question comes over whatever the practice shows, its end card on the alert layer too.
    if (Node* ask = PanelManager::Instance().ShowPanel("CourseNotCompleteTipPanel", &node(), Value(std::move(data)))) {
        DeviceServices::ShowOnAlertCanvas(*ask, kLeaveQuestionOrder);
        keepCardOverLesson(ask);
    }
}

void ZEZErizuz::OnBackButtonClick() {
    if (branchTimelineLayer_) branchTimelineLayer_->leaveFinishedGameRun();
    // The report is sent before BackScene because it reads the play position and the pause times
    // from this screen.
    postStudyTimeToServer();
    doPause();
    // Each BackScene in this code is preceded by this reset, here as in loadResource and
    // goOpenDiplomaCallback.
    ScreenResolution::resetRealRatio();
    ImageLoader::Instance().clearMemoryCache();
    ZqSceneManager::Instance()->BackScene();
    EventManager::Instance().Send("BackCoursePage");
}

void ZEZErizuz::goBackCallback() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SoundEffect::Open);
    OnBackButtonClick();
    // LessonPlayEnd and the choice of the card both read the lesson type, so it is put back to 0
    // only on the way out, after they have used it.
    ApplicationData::Instance().SetLessonType(0);
    analytics("home-404");
}

void ZEZErizuz::goNextLessonCallback() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SoundEffect::Open);
    analytics("home-405");
    const LessonData& lesson = LessonData::Instance();
    // The id and the combine mark are copied now, since the dialog below may be answered much
    // later. An empty id and "0" both mean that no lesson follows.
    const std::string next = lesson.next_lesson_id;
    // The next lesson opens combined only if this one is played combined and the next is marked so
    // too.
    const bool combined = player_->isCombineMode && lesson.is_next_combine;
    if (next.empty() || next == "0") return;
    if (!UserHelper::Instance().isLogin()) {
        PanelManager::Instance().ShowPanel("LoginPanel", node().parent(), Value("BackScene"));
        return;
    }
    if (LessonDownloadManager::Instance().isDownloading) {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), "已经有课程正在下载，请稍后再试。");
        return;
    }
    // On mobile data the download waits for consent. Only answer 1 loads; any other leaves the
    // child in the current lesson.
    if (HttpClient::reachability() == Reachability::ViaCarrier) {
        Ref<ZEZErizuz> life(this);
        PanelManager::Instance().ShowDialogPanel(bind(this,
                                                      [this, next, combined](int index) {
                                                          if (index == 1) loadResource(next, combined);
                                                      }),
                                                 "提示", "当前在非WIFI网络环境，继续下载课件将消耗流量", "继续下载",
                                                 "取消", node());
        return;
    }
    loadResource(next, combined);
}

// Goes back first and then opens the loading scene, so the loader takes the place of this screen
// instead of lying on top of it.
void ZEZErizuz::loadResource(const std::string& id, bool combined) {
    ScreenResolution::resetRealRatio();
    ZqSceneManager::Instance()->BackScene();
    // For id 57 the plain form is "redirect=ZEZErizuz&mode=play&lessonId=57". The combined form
    // adds combine=1 and the course id.
    const std::string params = combined ? "redirect=ZEZErizuz&mode=play&combine=1&lessonId=" + id +
                                              "&courseId=" + LessonData::Instance().getCourserId()
                                        : "redirect=ZEZErizuz&mode=play&lessonId=" + id;
    ZqSceneManager::Instance()->Open("LoadResourceScene", params);
}

void ZEZErizuz::goOpenDiplomaCallback() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SoundEffect::Open);
    ScreenResolution::resetRealRatio();
    ZqSceneManager::Instance()->BackScene();
    // Opened after going back and without a parent node, so the panel does not hang on the screen
    // being left.
    PanelManager::Instance().ShowPanel("DiplomaPanel");
}

} // namespace pellomar
