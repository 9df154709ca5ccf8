/*
 * Runs a chain of practices and bridges the gap between one and the next. showResouce starts a
 * practice through setupPractice, the practice reports back, and its result goes to the server;
 * readReply turns the answer into hasNext, nexBITRes and the transfer tips. showTransfer then
 * waits for a tap, a voice or a timer, and onRightClick starts what follows while onLeftClick
 * repeats. Stave practices differ: they get their parameters and hand over the reply through
 * callbacks of their own. Hidden stops timers and hides the practice views, so handlers call it
 * before they start anything new.
 */
#include "lesson/panels/transfer_panel.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/resources/bit_quiz.h"
#include "lesson/timeline/bit_parse.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node_active.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "TransferPanel";
constexpr const char* kAgain = "再来一遍";
constexpr const char* kGoOn = "继续";

bool staveKind(ResourceType t) {
    return t == ResourceType_Stave || t == ResourceType_VideoStaveInternal || t == ResourceType_VideoStaveExternal;
}

/// Score practices show their own result panel, so the transfer hides once the reply is read.
bool showsOwnResult(ResourceType t) {
    return staveKind(t) || t == ResourceType_ZqGamePractice || t == ResourceType_NumberedScoreVideo;
}

} // namespace

std::map<ResourceType, TransferPanel::SuccessHook>& TransferPanel::hooks() {
    // A local static is built on first use, so hooks can be registered during static
    // initialisation of other files, whatever its order.
    static std::map<ResourceType, SuccessHook> table;
    return table;
}

void TransferPanel::registerSuccessHook(ResourceType type, SuccessHook hook) { hooks()[type] = std::move(hook); }

void TransferPanel::describe(Type<TransferPanel>& type) {
    type.field("closeObj", &TransferPanel::closeObj)
        .field("backListObj", &TransferPanel::backListObj)
        .field("leftObj", &TransferPanel::leftObj)
        .field("rightObj", &TransferPanel::rightObj)
        .field("leftText", &TransferPanel::leftText)
        .field("rightText", &TransferPanel::rightText)
        .field("descText", &TransferPanel::descText)
        .field("bgImg", &TransferPanel::bgImg)
        .field("spU", &TransferPanel::spU)
        .field("spG", &TransferPanel::spG)
        .field("btnColorU", &TransferPanel::btnColorU)
        .field("btnColorG", &TransferPanel::btnColorG)
        .field("countDown", &TransferPanel::countDown)
        .method("onLeftClick", &TransferPanel::onLeftClick)
        .method("onRightClick", &TransferPanel::onRightClick)
        .method("onCloseClick", &TransferPanel::onCloseClick)
        .method("onBackClick", &TransferPanel::onBackClick);
}

void TransferPanel::onFirstFrame() {
    if (leftObj) ClickListener::Get(*leftObj).onClickAction = bind(this, &TransferPanel::onLeftClick);
    if (rightObj) ClickListener::Get(*rightObj).onClickAction = bind(this, &TransferPanel::onRightClick);
    if (closeObj) ClickListener::Get(*closeObj).onClickAction = bind(this, &TransferPanel::onCloseClick);
    if (backListObj) ClickListener::Get(*backListObj).onClickAction = bind(this, &TransferPanel::onBackClick);
}

void TransferPanel::regsiterCallback(Callback<void()> goBack, Callback<void()> onEnd, Callback<void()> onLoaded) {
    goBackButtonCallback = std::move(goBack);
    onAllPracticeFinish = std::move(onEnd);
    // An empty onLoaded keeps the callback set earlier, while the other two are replaced even by
    // empty ones.
    if (onLoaded) onLoadingFinish = std::move(onLoaded);
}

void TransferPanel::setBranchObj(BITBranchTimelineLayer* layer) { branchLayer = Ref<BITBranchTimelineLayer>(layer); }

void TransferPanel::say(const Ref<Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

void TransferPanel::skin(InstrumentType type) {
    const bool ukulele = type == InstrumentType::ukulele;
    if (bgImg) {
        const auto& sprite = ukulele ? spU : spG;
        if (sprite) bgImg->setSprite(sprite);
    }
    for (const Ref<Node>* button : {&leftObj, &rightObj}) {
        if (!*button) continue;
        // A kit button shows its colour on its face.
        Node* face = (*button)->find("face");
        if (auto* g = (face ? face : button->get())->get<Graphic>()) g->setColor(ukulele ? btnColorU : btnColorG);
    }
}

void TransferPanel::buttons(bool shown) {
    setActive(leftObj, shown);
    setActive(rightObj, shown);
}

void TransferPanel::showResouce(InstrumentType type, BITResourcePtr res, bool bFinish) {
    skin(type);
    curBITRes = std::move(res);
    isFinish = bFinish;
    setupPractice(curBITRes);
}

void TransferPanel::setupPractice(BITResourcePtr res) {
    if (!res) return;
    if (staveKind(res->type)) {
        if (!onPracticeStave) return;
        // Runs before stavePractice is read, so a practice set by the handler gets the callbacks.
        // One that does not implement ITransferStavePractice gets none.
        onPracticeStave(res);
        if (auto* practice = dynamic_cast<ITransferStavePractice*>(stavePractice))
            practice->registerTransferCallbacks(
                bind(this, &TransferPanel::stavePracticeBack), bind(this, &TransferPanel::onStavePracticeScoreCallback),
                bind(this, &TransferPanel::onLeftClick), bind(this, &TransferPanel::onStaveRightClick),
                bind(this, &TransferPanel::onStaveResultPanelShow));
        return;
    }
    // Must come before the quiz or view is looked up in branchLayer, so that the lookup finds what
    // this call put there.
    if (onPracticeBranch) onPracticeBranch(res);
    if (!branchLayer) return;
    if (res->type == ResourceType_Quiz) {
        if (BITQuiz* quiz = branchLayer->getQuiz())
            quiz->registerAnswerCallback(bind(this, &TransferPanel::stringPracticeBack));
        return;
    }
    // Types other than stave and quiz report through a hook registered for the type; without one,
    // no callback is attached.
    auto hook = hooks().find(res->type);
    if (hook == hooks().end()) return;
    if (IBITResourceObject* view = branchLayer->subBITObject.get())
        hook->second(*view, bind(this, &TransferPanel::voidPracticeBack));
}

TransferPanel::Params TransferPanel::resultParams(const std::string* answer) const {
    const LessonData& lesson = LessonData::Instance();
    Params p = {{"material_id", std::to_string(curBITRes ? curBITRes->id : 0)},
                {"material_type", std::to_string(curBITRes ? static_cast<int>(curBITRes->type) : 0)},
                {"is_pass", "1"},
                {"intersection_id", lesson.lessonId},
                {"instrument_type", std::to_string(ApplicationData::Instance().instrumentTypeInt())},
                {"lesson_id", lesson.getCurrentLessonId()}};
    // The pointer tells no answer from an empty one: null leaves result out, an empty string is
    // still sent.
    if (answer) p.emplace_back("result", *answer);
    return p;
}

void TransferPanel::onPracticeEnd() {
    node().setActive(true);
    // While the result is on its way the last reply no longer holds, so both buttons go until a
    // new one arrives.
    buttons(false);
    say(descText, kSendingText);
}

void TransferPanel::voidPracticeBack() {
    onPracticeEnd();
    pushResultToServer(resultParams(nullptr));
}

void TransferPanel::stringPracticeBack(std::string json) {
    onPracticeEnd();
    pushResultToServer(resultParams(&json));
}

TransferPanel::Params TransferPanel::stavePracticeBack(std::string score, std::string level, std::string, std::string) {
    // Nothing is sent here; the practice gets the parameters as the return value. The two flags
    // are added by hand because this path does not pass through pushResultToServer.
    Params p = resultParams(nullptr);
    p.emplace_back("score", score);
    p.emplace_back("score_level", level);
    p.emplace_back("is_repeat", isRepeat ? "1" : "0");
    p.emplace_back("is_finish", isFinish ? "1" : "0");
    return p;
}

void TransferPanel::pushResultToServer(Params paramsDict, const std::string&) {
    paramsDict.emplace_back("is_repeat", isRepeat ? "1" : "0");
    paramsDict.emplace_back("is_finish", isFinish ? "1" : "0");
    // Saved with the flags already in it, so a resend carries the same parameters.
    lastParams_ = paramsDict;
    request_ = APIRequest::Create();
    request_->Send(APIRequest::kHttpMethodGET, kResultPath, paramsDict,
                   bind(this, &TransferPanel::onPushResultCallback));
}

bool TransferPanel::readReply(const JsonNode& reply) {
    // A reply that fails this test changes no field, so callers set their defaults beforehand.
    if (!reply.isObject() || !reply["error"].exists() || reply["error"].asInt() != 0) return false;
    const JsonNode& data = reply["data"];
    hasNext = data["has_next"].asBool();
    transferTips = data["transfer_tips"].asString();
    transferVoice = data["transfer_voice"].asString();
    transferType = data["transfer_type"].asInt();
    // nexBITRes is replaced only when the reply carries a practice; otherwise it keeps its value.
    if (data.has("next_practice") && data["next_practice"].isObject()) {
        const JsonNode& next = data["next_practice"];
        auto res = std::make_shared<ZIR::BITResource>();
        res->id = next["id"].asInt();
        res->name = next["name"].asString();
        ResourceType type = ResourceType_Null;
        res->data = BITParse::ConvertAPIResourceData(next, LessonData::Instance().getCurrentLessonId(), type);
        res->type = type;
        nexBITRes = res;
    }
    const int nextId = data["next_practice_id"].asInt();
    const int nextIndex = data["next_index"].asInt();
    if (nextId != -1 && onUpdateRes) onUpdateRes(nextId, nextIndex);
    return true;
}

void TransferPanel::onPushResultCallback(APIRequest&, bool isSuccess, const std::string& responseText) {
    // Defaults go in first so that a failed upload leaves no tip or voice of an earlier reply.
    transferType = 0;
    transferTips = kDefaultTip;
    transferVoice.clear();
    postFailed = !isSuccess || !readReply(JsonNode::parse(responseText));
    if (postFailed) {
        // Nothing is known of what follows, so the learner may send the result again or try the practice again.
        Log::E(kTag, "练习成绩上传失败 " + responseText, false);
        node().setActive(true);
        buttons(true);
        say(leftText, kAgain);
        say(rightText, kGoOn);
        say(descText, kFailedText);
        setActive(backListObj, true);
        return;
    }
    buttons(true);
    say(leftText, kAgain);
    // readReply may overwrite the default with an empty tip, which is replaced here by one that
    // fits hasNext.
    if (transferTips.empty()) transferTips = hasNext ? kNextTip : kLastTip;
    say(descText, transferTips);
    if (curBITRes && showsOwnResult(curBITRes->type)) {
        Hidden();
        return;
    }
    showTransfer(transferType, transferTips, transferVoice, true);
}

void TransferPanel::onStavePracticeScoreCallback(const JsonNode& jsonNode, bool, std::string) {
    transferType = 0;
    transferTips = kDefaultTip;
    transferVoice.clear();
    // Without a usable reply hasNext is cleared, so the right button does not lead to a practice
    // left from an earlier one.
    if (!readReply(jsonNode)) hasNext = false;
}

void TransferPanel::onStaveResultPanelShow() { Hidden(); }

// The type decides how the panel moves on. Type 1 plays the voice and leaves as it ends; with
// buttons but no voice it waits for a tap. Type 0 counts down on the right button, or silently if
// buttons are off. Any other type hides the buttons and uses the timer. With countDown at 5, the
// labelled countdown takes 5 seconds and the silent one 4.9.
void TransferPanel::showTransfer(int type, const std::string& content, const std::string& voice, bool showButton) {
    node().setActive(true);
    buttons(true);
    say(leftText, kAgain);
    say(rightText, kGoOn);
    say(descText, content);
    if (type == 1) {
        playTipsVoice(voice);
        if (!showButton) {
            buttons(false);
            // Without buttons and without a voice nothing would move on.
            if (voice.empty()) startRoutine(startNextAfter(static_cast<float>(countDown) - 0.1f));
        }
    } else if (type == 0) {
        if (showButton) startRoutine(nextButtonCoroutine(countDown));
        else {
            buttons(false);
            startRoutine(startNextAfter(static_cast<float>(countDown) - 0.1f));
        }
    } else {
        buttons(false);
        startRoutine(startNextAfter(static_cast<float>(countDown) - 0.1f));
    }
}

void TransferPanel::playTipsVoice(const std::string& tipVoice) {
    if (tipVoice.empty()) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // The listeners are set before playback is asked for, so an early report is not missed.
    audio->OnMp3PlayCall = bind(this, &TransferPanel::onVoiceStarted);
    audio->onMp3PlayErr = bind(this, &TransferPanel::onVoiceFailed);
    audio->PlayUrl(tipVoice);
}

void TransferPanel::onVoiceStarted(AudioClip* clip) {
    // Cleared at once so that a later clip does not start a second timer.
    if (AudioManager* audio = AudioManager::Instance()) audio->OnMp3PlayCall = {};
    const float length = clip ? clip->length() : 0.0f;
    // A 12 second clip moves on after 11.9 seconds; with no clip the result is -0.1, which
    // startNextAfter raises to zero.
    startRoutine(startNextAfter(length - 0.1f));
}

void TransferPanel::onVoiceFailed() {
    Log::i(kTag, "OnPlayAudioErr_________________________________________________", false);
    if (AudioManager* audio = AudioManager::Instance()) audio->onMp3PlayErr = {};
    // A timer still running would call onRightClick as well and could skip a practice, so it is
    // stopped first.
    stopRoutines();
    startRoutine(startNextAfter(static_cast<float>(countDown) - 0.1f));
}

// The slots belong to the shared audio manager; left set, they would bring clips played elsewhere
// back to this panel.
void TransferPanel::clearVoiceListeners() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnMp3PlayCall = {};
        audio->onMp3PlayErr = {};
    }
}

Routine TransferPanel::nextButtonCoroutine(int countTime) {
    // From 3 the label shows 3, 2, 1, a second each, and then the routine acts like a tap. Zero
    // moves on at once.
    for (int left = countTime; left > 0; --left) {
        say(rightText, "继续学习 (" + std::to_string(left) + ")");
        co_await wait::seconds(1);
    }
    onRightClick();
}

Routine TransferPanel::startNextAfter(float dur) {
    co_await wait::seconds(dur > 0 ? dur : 0);
    onRightClick();
}

Routine TransferPanel::delayHidden(float delay) {
    co_await wait::seconds(delay);
    Hidden();
    if (onLoadingFinish) onLoadingFinish();
}

void TransferPanel::onRightClick() {
    // Stops any countdown first, as taps and timers both end here and must not advance the chain
    // twice.
    Hidden();
    isRepeat = false;
    if (postFailed) {
        // Send the same result again; the reply decides what follows.
        onPracticeEnd();
        // Sent directly rather than through pushResultToServer, which would append is_repeat and
        // is_finish to lastParams_ a second time.
        request_ = APIRequest::Create();
        request_->Send(APIRequest::kHttpMethodGET, kResultPath, lastParams_,
                       bind(this, &TransferPanel::onPushResultCallback));
        return;
    }
    if (hasNext && nexBITRes) {
        BITResourcePtr next = std::move(nexBITRes);
        nexBITRes = nullptr;
        setupPractice(next);
        curBITRes = next;
    } else if (hasNext) {
        // The server says more follows but no practice is at hand, so the current one runs again.
        setupPractice(curBITRes);
    } else if (onAllPracticeFinish) {
        onAllPracticeFinish();
    }
}

void TransferPanel::onLeftClick() {
    Hidden();
    isRepeat = true;
    // The failed result is given up here, so the next right tap does not resend it; isRepeat marks
    // the new attempt in its report.
    postFailed = false;
    setupPractice(curBITRes);
}

void TransferPanel::onStaveRightClick() {
    // The stave practice shows its own result, so the transfer appears without buttons and moves
    // on by voice or timer. With no next practice at hand that step is left out.
    if (hasNext && nexBITRes) showTransfer(transferType, transferTips, transferVoice, false);
    else onRightClick();
}

void TransferPanel::onCloseClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SoundEffect::Open);
    Hidden();
    // Closing leaves the chain; the lesson goes on rather than standing at the item's end.
    postFailed = false;
    if (goBackButtonCallback) goBackButtonCallback();
}

void TransferPanel::onBackClick() {
    Hidden();
    postFailed = false;
    // Leaving this way moves curBITRes to the next practice without starting it, whereas
    // onCloseClick leaves curBITRes alone.
    if (hasNext && nexBITRes) curBITRes = nexBITRes;
    if (goBackButtonCallback) goBackButtonCallback();
}

void TransferPanel::Hidden() {
    node().setActive(false);
    // This stops the countdowns and the delayed hide too. Calling Hidden after a practice has
    // started would hide that practice.
    stopRoutines();
    clearVoiceListeners();
    if (stavePractice) stavePractice->Hidden();
    if (branchLayer) branchLayer->Hidden();
}

void TransferPanel::showLoadingOnly(InstrumentType type, const std::string& tips, int delay,
                                    Callback<void()> onLoaded) {
    node().setActive(true);
    // An older timer would cut the new loading short: with 2 seconds pending and a new delay of 5,
    // the panel must stay for 5.
    if (delayedHide_.valid()) stopRoutine(delayedHide_);
    delayedHide_ = {};
    skin(type);
    say(descText, tips.empty() ? kLoadingText : tips);
    buttons(false);
    setActive(backListObj, false);
    setActive(closeObj, false);
    // With a delay of zero or less the panel stays until something else hides it, since its own
    // buttons are all switched off.
    if (delay > 0) delayedHide_ = startRoutine(delayHidden(static_cast<float>(delay)));
    if (onLoaded) onLoadingFinish = std::move(onLoaded);
}

void TransferPanel::show(InstrumentType type, const std::string& desc, const std::string& left,
                         const std::string& right, bool showLoading) {
    node().setActive(true);
    skin(type);
    // Empty strings keep the text already there.
    if (!left.empty()) say(leftText, left);
    if (!right.empty()) say(rightText, right);
    if (!desc.empty()) say(descText, desc);
    buttons(!showLoading);
    setActive(backListObj, !showLoading);
    setActive(closeObj, !showLoading);
    if (!showLoading) startRoutine(nextButtonCoroutine(countDown));
}

} // namespace pellomar
