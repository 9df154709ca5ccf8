/*
 * Shows one practice over the lesson and carries it from opening to its result. ShowSubObject and
 * ShowPractice reset the layer through open and then pick a view: quizzes and games are made here,
 * while other kinds use a view from the owner or from a registered maker. The view's callbacks
 * record whether the practice was passed, report results and lead to OnBackButtonClick, which
 * stops the view, hides the layer and tells the owner. subBITObject is the view on show and
 * subResourceType decides how it is treated. One layer serves many practices, so state left by the
 * last one must be reset on opening.
 */
#include "lesson/branches/bit_branch_timeline_layer.h"

#include "bridge/api/result_outbox.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/application_data.h"
#include "lesson/resources/bit_musical_basis_game.h"
#include "lesson/branches/teacher_help.h"
#include "lesson/resources/bit_quiz.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"
#include "utils/text/percent.h"

#include <cmath>
#include <exception>
#include <map>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "BITBranchTimelineLayer";

} // namespace

// Types 1 to 4 are fixed cases, and type 3 sets nothing. Any other number asks for the in-class
// guide, with its voices only from 10 up: 5 gives the guide with inClassVoices false, 10 with it
// true.
TunerBranchGuide tunerBranchGuide(int guideType) {
    switch (guideType) {
    case 1: return {.video = true};
    case 2: return {.tipsVoice = true, .inClass = true};
    case 3: return {};
    case 4: return {.tipsVoice = true};
    default: return {.inClass = true, .inClassVoices = guideType > 9};
    }
}

// Only the first number switches the rule: {1, 60, 3} is on, while {0, 60, 3} and an empty list
// are off.
bool branchRuleOn(const std::vector<int>& ruleArr) { return !ruleArr.empty() && ruleArr[0] > 0; }

// Quizzes, new chords and games need a pass whatever the event says. Tuners need one when
// limitTime is exactly 1, the score practices when their rule is on, and the drum game for either
// subType 1 or its rule. A kind not listed here never holds the learner back, so a new kind has to
// be added to be enforced.
bool branchNeedsPass(ResourceType type, const BITEvent_BranchTimeline& branch) {
    switch (type) {
    case ResourceType_Chord:
    case ResourceType_ZqGamePractice: // counted as a practice to pass by the lesson when its rule is on
    case ResourceType_NumberedScoreVideo:
    case ResourceType_DrumStavePractice:
    case ResourceType_MusicalNotationVideo: return branchRuleOn(branch.ruleArr);
    case ResourceType_Tuner:
    case ResourceType_KalimbaTuner: return branch.limitTime == 1;
    case ResourceType_Quiz:
    case ResourceType_ChordNew:
    case ResourceType_MusicalBasisGame: return true;
    case ResourceType_DrumGamePractice: return branch.subType == 1 || branchRuleOn(branch.ruleArr);
    default: return false;
    }
}

void BITBranchTimelineLayer::describe(Type<BITBranchTimelineLayer>& type) {
    type.field("contentNode", &BITBranchTimelineLayer::contentNode)
        .field("backgroundNode", &BITBranchTimelineLayer::backgroundNode)
        .field("backgroundNode1", &BITBranchTimelineLayer::backgroundNode1)
        .field("backgroundNode2", &BITBranchTimelineLayer::backgroundNode2)
        .field("leftNode", &BITBranchTimelineLayer::leftNode)
        .field("helpNode", &BITBranchTimelineLayer::helpNode)
        .field("nextNode", &BITBranchTimelineLayer::nextNode)
        .field("passButtonObj", &BITBranchTimelineLayer::passButtonObj)
        .field("nextButtonText", &BITBranchTimelineLayer::nextButtonText)
        .field("rightHelpBtnObj", &BITBranchTimelineLayer::rightHelpBtnObj)
        .field("rightNextBtnObj", &BITBranchTimelineLayer::rightNextBtnObj)
        .field("rightNextButtonText", &BITBranchTimelineLayer::rightNextButtonText)
        .field("tunerVideoDisplayUI", &BITBranchTimelineLayer::tunerVideoDisplayUI)
        .field("avatarImage", &BITBranchTimelineLayer::avatarImage)
        .field("nicknameText", &BITBranchTimelineLayer::nicknameText)
        .method("GoAsk", &BITBranchTimelineLayer::GoAsk)
        .method("onPass", &BITBranchTimelineLayer::onPass)
        .method("onPlayNextClick", &BITBranchTimelineLayer::onPlayNextClick)
        .method("onHelpButtonClick", &BITBranchTimelineLayer::onHelpButtonClick)
        .method("onContentClick", &BITBranchTimelineLayer::onContentClick);
}

// The layer comes back inactive and appears only once open() activates it. A failed copy gives
// null.
BITBranchTimelineLayer* BITBranchTimelineLayer::Create() {
    auto* layer = inactiveCopyOf<BITBranchTimelineLayer>(kTemplate, kTag, "分支层");
    if (layer) layer->node().setName("BranchTimelineLayer");
    return layer;
}

void BITBranchTimelineLayer::onCreated() {
    if (passButtonObj) passButtonObj->setActive(!ApplicationData::Instance().isNursery());
    passButton = Ref<Button>(passButtonObj ? passButtonObj->get<Button>() : nullptr);
    if (videoButtonObj) videoButton = Ref<Button>(videoButtonObj->get<Button>());
}

void BITBranchTimelineLayer::onFrame() {
    if (Input::keyDown("p")) {
        passed = true;
        OnBackButtonClick(false, 0);
    }
}

// Brings the layer to the same starting state whatever was shown before. It also sets
// subResourceType, which the choice of view, the pass rule and the listening switch all read, so
// it has to run before them.
void BITBranchTimelineLayer::open(Node& parent, const BITResourcePtr& subResource, OnBranchBackCallBack backCallback) {
    // A countdown left from an earlier tuner would otherwise close the new practice on reaching
    // zero.
    stopCountdown();
    node().setParent(&parent, false);
    node().setAsLastSibling();
    node().setActive(true);
    if (backgroundNode) backgroundNode->setActive(false);
    if (backgroundNode1) backgroundNode1->setActive(true);
    // Decided again on each opening, because showPracticeView hides this button for some kinds and
    // the layer is used again afterwards.
    if (passButtonObj) passButtonObj->setActive(!ApplicationData::Instance().isNursery());
    if (leftNode) leftNode->setActive(false);
    // The tuners' own help and next buttons and guide video, which a skipped tuner would leave over the next practice.
    for (const Ref<Node>& tunerPart : {rightHelpBtnObj, rightNextBtnObj, tunerVideoDisplayUI})
        if (tunerPart) tunerPart->setActive(false);
    curBITResource = subResource;
    onBranchBackCallBack = std::move(backCallback);
    subResourceType = subResource ? subResource->type : ResourceType_Null;
    isTeacherPlay = false;
    needPass = false;
    passed = false;
    // With no bars given, this brings back whatever was hidden under them during the last
    // practice.
    clearForBars({});
}

// Opens a practice as a branch of the lesson. An event without a branch payload is treated as a
// default branch. branchEvent must be filled before showPracticeView, which passes its rule on to
// the practice.
void BITBranchTimelineLayer::ShowSubObject(Node& parent, IBITResourceObject* subObject,
                                           const BITResourcePtr& subResource, const BITEvent& bitEvent,
                                           OnBranchBackCallBack backCallback, int historyPassedTime) {
    open(parent, subResource, std::move(backCallback));
    const auto* branch = bitEvent.payload<BITEvent_BranchTimeline>();
    branchEvent = branch ? *branch : BITEvent_BranchTimeline{};
    isTeacherPlay = branchEvent.subType == 1 && (subResourceType == ResourceType_NumberedScoreVideo ||
                                                 subResourceType == ResourceType_DrumGamePractice);
    showPracticeView(subObject, subResource, &bitEvent, historyPassedTime);
    needPass = branchNeedsPass(static_cast<ResourceType>(subResourceType), branchEvent);
    // Cleared once more after the view is shown, so a pass reported while it was appearing is not
    // kept.
    passed = false;
    // The owner counts a game's branch as running from here, while its play call waits for the transition; the
    // bars, which come over a game that stands still, stay away meanwhile.
    isPlaying = subResourceType == ResourceType_MusicalBasisGame;
}

// Opens a practice without a branch event. The branch is reset to its defaults so that no rule of
// an earlier one is passed on, and needPass stays false as open() left it. The null event makes
// showPracticeView take the pass-practice path.
void BITBranchTimelineLayer::ShowPractice(Node& parent, IBITResourceObject* subObject,
                                          const BITResourcePtr& subResource, OnBranchBackCallBack backCallback,
                                          int mode) {
    open(parent, subResource, std::move(backCallback));
    branchEvent = BITEvent_BranchTimeline{};
    showPracticeView(subObject, subResource, nullptr, 0, mode);
}

// Chooses the view, wires its callbacks and only then shows it, so that a callback arriving while
// it appears already has a target. A null bitEvent means the practice was not opened by a branch.
void BITBranchTimelineLayer::showPracticeView(IBITResourceObject* subObject, const BITResourcePtr& subResource,
                                              const BITEvent* bitEvent, int historyPassedTime, int practiceMode) {
    // Cleared first, so that with no resource or no view the pause and back methods do not act on
    // the previous practice.
    subBITObject = nullptr;
    if (!subResource) return;
    Node& content = contentNode ? *contentNode : node();
    // A practice with its own way of appearing is asked first. If it returns false, or the view is
    // not an IBITBranchPractice, the general ShowEvent or Show is used.
    auto show = [&](IBITResourceObject& view) {
        subBITObject = ResourceObjectRef(&view);
        if (auto* practice = dynamic_cast<IBITBranchPractice*>(&view)) {
            const bool shown = bitEvent ? practice->showAsBranch(content, subResource, *bitEvent, historyPassedTime)
                                        : practice->showAsPassPractice(content, subResource, practiceMode);
            if (shown) return;
        }
        if (bitEvent) view.ShowEvent(content, subResource, BITShowMode_Branch, *bitEvent);
        else view.Show(content, subResource, BITShowMode_Branch);
    };
    // Quizzes and games are made here; every other practice is a view of the owner's.
    if (IBITResourceObject* own = ownPracticeView(*subResource)) return show(*own);
    // A quiz or game that could not be made also arrives here, and goes on with the owner's view
    // if there is one.
    if (!subObject) {
        Log::E(kTag, "分支没有练习视图，只能关闭: type " + std::to_string(subResourceType), false);
        return;
    }
    subObject = adoptPracticeView(subObject, *subResource);
    connectPractice(subObject);
    if (subResourceType == ResourceType_Tuner || subResourceType == ResourceType_KalimbaTuner)
        showTunerControls(*subResource);
    // A tap on the guitar tuner, away from its own buttons, brings the lesson's bars back as a tap on the video does.
    if (subResourceType == ResourceType_Tuner)
        ClickListener::Get(subObject->GetGameObject()).onClickAction = bind(this, &BITBranchTimelineLayer::onContentClick);
    show(*subObject);
    if (subResourceType == ResourceType_Tuner) startTunerGuide(*subObject, bitEvent != nullptr);
    if (subResourceType == ResourceType_NumberedScoreVideo || subResourceType == ResourceType_DrumStavePractice ||
        subResourceType == ResourceType_MusicalNotationVideo || subResourceType == ResourceType_DrumGamePractice ||
        (subResourceType == ResourceType_ZqGamePractice && gamePractice)) {
        if (backgroundNode) backgroundNode->setActive(false);
        if (backgroundNode1) backgroundNode1->setActive(false);
        if (passButtonObj) passButtonObj->setActive(false);
    }
    // Listening stays off after opening until BranchPlay switches it on.
    setBranchRecognizeEnable(false);
}

// The quiz is made once and kept, with its callbacks registered anew each time. The game host is
// made for each opening, since it depends on the resource's sub_type. Null means the kind is not
// made here or could not be made.
IBITResourceObject* BITBranchTimelineLayer::ownPracticeView(const ZIR::BITResource& subResource) {
    switch (subResourceType) {
    case ResourceType_Quiz: {
        if (!bitQuiz) bitQuiz = Ref<BITQuiz>(BITQuiz::Create());
        if (!bitQuiz) return nullptr;
        bitQuiz->registerEndCallback(bind(this, &BITBranchTimelineLayer::onQuizOKCallback));
        bitQuiz->registerAnswerCallback(bind(this, &BITBranchTimelineLayer::stringPracticeBack));
        bitQuiz->registerQuizDataCallback(choiceCallback);
        return bitQuiz.get();
    }
    case ResourceType_MusicalBasisGame: {
        BITMusicalBasisGame* host = BITMusicalBasisGame::Create(subResource.sub_type);
        // Stored before the null check, so a failed creation does not leave the previous game in
        // bitMBGame.
        bitMBGame = Ref<BITMusicalBasisGame>(host);
        if (!host) return nullptr;
        host->registerGameResultCallback(bind(this, &BITBranchTimelineLayer::gameResultCallback));
        host->registerEndCallback(bind(this, &BITBranchTimelineLayer::onQuizOKCallback));
        // Assigned as it stands now, so the owner has to set it on the layer before the game
        // opens. The pause and video-end actions below go through lambdas instead and read the
        // layer's callback when they fire.
        host->onBranchPlayStatesChange = onBranchPlayStatesChange;
        host->onGamePauseClickAction = bind(this, [this] {
            if (onGamePauseClickAction) onGamePauseClickAction();
        });
        // The type's guide video over, the lesson shows its play button: the child starts the game.
        host->viddoEndCallBack = bind(this, [this] {
            if (videoEndCallBack) videoEndCallBack();
        });
        host->baseGameCtrlObj = baseGameCtrlObj;
        host->controlContentNodeObj = controlContentNodeObj;
        host->videoButton = videoButtonObj;
        return host;
    }
    default: return nullptr;
    }
}

// Gives the view to use for this kind, normally the one already kept in its slot and only
// otherwise the one passed in. Callers must go on with the returned view, which can differ from
// their own.
IBITResourceObject* BITBranchTimelineLayer::adoptPracticeView(IBITResourceObject* subObject,
                                                              ZIR::BITResource& subResource) {
    switch (subResourceType) {
    case ResourceType_Tuner: return adopt(tunerLand, subObject);
    case ResourceType_KalimbaTuner:
        // The kalimba is always the 17-tine one, without guide videos.
        if (auto* data = std::get_if<TunerData>(&subResource.data)) {
            // These values are written into the resource itself and not into a copy, and before
            // showTunerControls reads it.
            data->type = 2;
            data->stringNum = 17;
            data->videoArr.clear();
            data->durArr.clear();
            data->offArr.clear();
        }
        return adopt(kalimbaTuner, subObject);
    case ResourceType_Chord: return adopt(chordPractice, madeBranchView(ResourceType_Chord, subObject));
    case ResourceType_ChordNew: return adopt(chordPracticeNew, madeBranchView(ResourceType_ChordNew, subObject));
    case ResourceType_NumberedScoreVideo: return adopt(nsPractice, subObject);
    case ResourceType_DrumGamePractice: return adopt(drumGamePractice, subObject);
    case ResourceType_DrumStavePractice: return adopt(ddPractice, subObject);
    case ResourceType_MusicalNotationVideo: return adopt(mnPractice, subObject);
    case ResourceType_ZqGamePractice: {
        // Without a registered view the timeline's own object for the kind stands in, as for any other kind.
        IBITResourceObject* made = madeBranchView(ResourceType_ZqGamePractice, nullptr);
        // Only a made view fills gamePractice; showPracticeView tests that slot to decide whether
        // the backgrounds go.
        return made ? adopt(gamePractice, made) : subObject;
    }
    default: return subObject;
    }
}

// The callbacks differ by how a kind ends. Tuners report success and then wait on the layer's next
// button; chords report success and moving on separately; for the rest, moving on is itself the
// pass. A view that is not an IBITBranchPractice gets none of them.
void BITBranchTimelineLayer::connectPractice(IBITResourceObject* subObject) {
    auto* practice = dynamic_cast<IBITBranchPractice*>(subObject);
    if (!practice) return;
    Callback<void()> onSuccess, onNext;
    switch (subResourceType) {
    case ResourceType_Tuner: onSuccess = bind(this, &BITBranchTimelineLayer::onTunerOkCallback); break;
    case ResourceType_KalimbaTuner: onSuccess = bind(this, &BITBranchTimelineLayer::onKalimbaCallback); break;
    case ResourceType_Chord:
    case ResourceType_ChordNew:
        onSuccess = bind(this, &BITBranchTimelineLayer::onChordOkCallback);
        onNext = bind(this, &BITBranchTimelineLayer::onChordNextCallback);
        break;
    default: onNext = bind(this, &BITBranchTimelineLayer::onPlayNextCallback); break;
    }
    practice->setBranchCallbacks(std::move(onSuccess), std::move(onNext),
                                 bind(this, &BITBranchTimelineLayer::onNumberedScoreCallback));
    practice->setPracticeRuleArr(branchEvent.ruleArr);
}

// There are two sets of help and next buttons: the right-hand pair for guideType 1, which shows a
// video, and helpNode with nextNode for other types. onTunerOkCallback makes the same split when
// it swaps help for next, so the two must change together. Both next buttons stay hidden until
// tuning succeeds.
void BITBranchTimelineLayer::showTunerControls(const ZIR::BITResource& subResource) {
    const auto* data = subResource.dataAs<TunerData>();
    tunerData = data ? *data : TunerData{};
    if (nextNode) nextNode->setActive(false);
    if (rightNextBtnObj) rightNextBtnObj->setActive(false);
    if (subResourceType == ResourceType_KalimbaTuner) {
        // The kalimba's seventeen tines take the width: no teacher's card, the help button stands alone.
        if (leftNode) leftNode->setActive(false);
        if (helpNode) helpNode->setActive(false);
        if (rightHelpBtnObj) rightHelpBtnObj->setActive(true);
        if (tunerVideoDisplayUI) tunerVideoDisplayUI->setActive(false);
        return;
    }
    if (leftNode) leftNode->setActive(true);
    const bool videoGuide = tunerData.guideType == 1;
    if (helpNode) helpNode->setActive(!videoGuide);
    if (rightHelpBtnObj) rightHelpBtnObj->setActive(videoGuide);
    if (tunerVideoDisplayUI) tunerVideoDisplayUI->setActive(videoGuide);
    const UserData& teacher = LessonData::Instance().courseData.teacherUserData;
    if (nicknameText && !teacher.nickname.empty()) nicknameText->setText(teacher.nickname);
    // The course's teacher looks out of the help card; the drawn teacher stays until a photo comes.
    if (Image* avatar = avatarImage.get(); avatar && !teacher.avatar_url.empty())
        ImageLoader::Instance().LoadImage(teacher.avatar_url, *avatar);
}

// Uses the tunerData that showTunerControls stored. The video guide of type 1 plays in either use
// of the layer and ends the method; the voice guides play only in a branch.
void BITBranchTimelineLayer::startTunerGuide(IBITResourceObject& tuner, bool branch) {
    auto* guide = dynamic_cast<IBITTunerGuide*>(&tuner);
    if (!guide) return;
    const TunerBranchGuide steps = tunerBranchGuide(tunerData.guideType);
    if (steps.video) {
        MediaPlayer* player = tunerVideoDisplayUI ? tunerVideoDisplayUI->get<MediaPlayer>() : nullptr;
        guide->setMediaPlayer(player ? &player->player() : nullptr);
        guide->playVideoGuide();
        return;
    }
    if (!branch) return;
    if (steps.tipsVoice) guide->playTipsVoice();
    if (steps.inClass) guide->playInClassAudioGuide(steps.inClassVoices);
}

// Everything is stopped and hidden before the owner is called. If the owner opens another practice
// on this layer from that callback, no line after it can pause or hide the new one.
void BITBranchTimelineLayer::OnBackButtonClick(bool timelineClick, int passStatus) {
    // Drops a pending delayed call of the same name, which would close the layer a second time.
    cancelInvoke("OnBackButtonClick");
    stopCountdown();
    // Has to come before the node is switched off, because isInGame() is true only while the layer
    // is active.
    leaveFinishedGameRun();
    if (IBITResourceObject* sub = subBITObject.get()) {
        sub->BITPause(nullptr, true);
        sub->Hidden();
    }
    node().setActive(false);
    isPlaying = false;
    if (onBranchBackCallBack) onBranchBackCallBack(needPass, passed, timelineClick, passStatus);
}

// bitMBGame stays set after a different practice opens, so it is also compared with the view on
// show.
void BITBranchTimelineLayer::leaveFinishedGameRun() {
    if (isInGame() && bitMBGame && subBITObject.get() == bitMBGame.get()) bitMBGame->leaveFinishedRun();
}

// Puts the layer away without calling the owner back and without leaving a finished game run,
// unlike OnBackButtonClick.
void BITBranchTimelineLayer::Hidden() {
    stopCountdown();
    if (IBITResourceObject* sub = subBITObject.get()) {
        sub->BITPause(nullptr, true);
        sub->Hidden();
    }
    isPlaying = false;
    node().setActive(false);
}

// A game is started through bitMBGame, other practices through their interface. With no view, the
// cast of a null pointer gives null and no practice is started, but isPlaying is still set.
void BITBranchTimelineLayer::BranchPlay() {
    setBranchRecognizeEnable(true);
    if (subResourceType == ResourceType_MusicalBasisGame && bitMBGame) bitMBGame->BranchPlay(false);
    if (auto* practice = dynamic_cast<IBITBranchPractice*>(subBITObject.get())) practice->branchPlay();
    isPlaying = true;
}

void BITBranchTimelineLayer::BranchPause() {
    setBranchRecognizeEnable(false);
    if (subResourceType == ResourceType_MusicalBasisGame && bitMBGame) bitMBGame->BranchPause();
    if (auto* practice = dynamic_cast<IBITBranchPractice*>(subBITObject.get())) practice->branchPause();
    isPlaying = false;
}

// Pauses only the game; isPlaying stays as it was, unlike after BranchPause.
void BITBranchTimelineLayer::gamePause() {
    if (bitMBGame) bitMBGame->BranchPause();
}

// Passes the switch only to the kinds listed, and only if their view implements the recognize
// interface. Quizzes, games and ResourceType_ZqGamePractice are left alone.
void BITBranchTimelineLayer::setBranchRecognizeEnable(bool flag) {
    IBITResourceObject* sub = subBITObject.get();
    if (!sub) return;
    switch (subResourceType) {
    case ResourceType_Chord:
    case ResourceType_Tuner:
    case ResourceType_ChordNew:
    case ResourceType_KalimbaTuner:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_DrumGamePractice:
    case ResourceType_DrumStavePractice:
    case ResourceType_MusicalNotationVideo:
        if (auto* listening = dynamic_cast<IBITResourceRecognizeObject*>(sub)) listening->setRecognizeEnable(flag);
        break;
    default: break;
    }
}

bool BITBranchTimelineLayer::isInGame() {
    return node().activeSelf() && subResourceType == ResourceType_MusicalBasisGame;
}

// Whatever an earlier call hid is shown first, so calls do not add up and the latest list of bars
// decides.
void BITBranchTimelineLayer::clearForBars(const std::vector<Rect>& bars) {
    underBars.show();
    if (!bars.empty() && contentNode) underBars.hideUnder(*contentNode, bars);
}

void BITBranchTimelineLayer::setGameObjectClick(Callback<void()> click) { onGameObjectClick = std::move(click); }

void BITBranchTimelineLayer::onContentClick() {
    if (onGameObjectClick) onGameObjectClick();
}

// ---- Results.

void BITBranchTimelineLayer::reportText(const std::string& text) {
    if (!strResultCallback || !curBITResource) return;
    ResultStrData data;
    data.res_id = std::to_string(curBITResource->id);
    data.lesson_id = LessonData::Instance().getCurrentLessonId();
    // Read from the member, so a callback must set passed before it reports.
    data.pass = passed;
    data.res_type = curBITResource->type;
    data.str = text;
    strResultCallback(data.lesson_id, data.res_id, data);
}

// Success does not close the tuner. It replaces help with next in the button set that
// showTunerControls chose, and the practice ends by that button or when the countdown runs out.
void BITBranchTimelineLayer::onTunerOkCallback() {
    if (tunerData.guideType == 1) {
        if (rightHelpBtnObj) rightHelpBtnObj->setActive(false);
        if (rightNextBtnObj) rightNextBtnObj->setActive(true);
    } else {
        if (helpNode) helpNode->setActive(false);
        if (nextNode) nextNode->setActive(true);
    }
    // If success is reported twice, stopping the first countdown keeps two from running side by
    // side.
    stopCountdown();
    countdown_ = startRoutine(nextButtonCoroutine(kNextCountdown), "nextButtonCoroutine");
    passed = true;
    reportText("");
}

// The kalimba uses the right-hand buttons whatever its guideType, matching what showTunerControls
// put on screen.
void BITBranchTimelineLayer::onKalimbaCallback() {
    if (rightHelpBtnObj) rightHelpBtnObj->setActive(false);
    if (rightNextBtnObj) rightNextBtnObj->setActive(true);
    stopCountdown();
    countdown_ = startRoutine(nextButtonCoroutine(kNextCountdown), "nextButtonCoroutine");
    passed = true;
    reportText("");
}

// Records the pass but leaves the chord open. Moving on comes separately through
// onChordNextCallback, which does not touch passed, so a learner who goes on without success is
// reported as not passed.
void BITBranchTimelineLayer::onChordOkCallback() {
    passed = true;
    reportText("");
}

void BITBranchTimelineLayer::onChordNextCallback() { OnBackButtonClick(false, 0); }

void BITBranchTimelineLayer::onQuizOKCallback() {
    passed = true;
    OnBackButtonClick(false, 0);
}

// For kinds that have no success callback of their own, moving on counts as passing.
void BITBranchTimelineLayer::onPlayNextCallback() {
    passed = true;
    OnBackButtonClick(false, 0);
}

// The verdict is stored before leaving because OnBackButtonClick hands it to the owner.
// connectPractice gives this callback to every practice it wires, so the text reads
// NumberedScore-1 or NumberedScore-0 for other kinds too.
void BITBranchTimelineLayer::onNumberedScoreCallback(bool, bool passed_, bool, int) {
    passed = passed_;
    OnBackButtonClick(false, 0);
    reportText(std::string("NumberedScore-") + (passed_ ? "1" : "0"));
}

void BITBranchTimelineLayer::stringPracticeBack(std::string json) {
    if (curBITResource) {
        const ApiParams params{
            {"pass_cut", "1"}, {"lesson_id", LessonData::Instance().getCurrentLessonId()}, {"result_data", json}};
        pushResultToServer(params);
    }
    // passed is not changed by an answer; for a quiz, onQuizOKCallback sets it at the end.
    reportText(json);
}

// A result counts as a pass whatever its status and score, which are only passed along as figures.
// The raw jsonData is handed on even when it cannot be parsed.
void BITBranchTimelineLayer::gameResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                                                std::string jsonData, std::string, int, int) {
    passed = true;
    if (mbGameCallback && curBITResource) {
        ResultMusicBasisGameData data;
        if (!jsonData.empty()) {
            // A result the game wrote badly still ends the practice; only its figures are lost.
            try {
                const JsonNode parsed = JsonNode::parseStrict(jsonData);
                data.time_consumed = parsed["time_consumed"].asInt();
                data.percentage = flooredPercent(parsed["percentage"].asDouble());
            } catch (const std::exception& e) { Log::E(kTag, std::string("游戏结果无法读取: ") + e.what(), false); }
        }
        data.res_id = std::to_string(curBITResource->id);
        data.lesson_id = LessonData::Instance().getCurrentLessonId();
        data.pass = true;
        data.res_type = curBITResource->type;
        data.sub_type = curBITResource->sub_type;
        data.status = status;
        data.score = score;
        data.level = level;
        data.passCut = passCut;
        data.allCut = allCut;
        data.mode = mode;
        data.jsonData = jsonData;
        mbGameCallback(data.lesson_id, data.res_id, data);
    }
    // A mode of -10 or above closes the practice and gives the owner the status; at -11 or below
    // the result has been reported but the layer stays open.
    if (mode >= -10) OnBackButtonClick(false, status);
    else Log::i(kTag, "game result mode " + std::to_string(mode), false);
}

// Reads the id from curBITResource without a check, so the caller must make sure that one is set.
void BITBranchTimelineLayer::pushResultToServer(const std::vector<std::pair<std::string, std::string>>& params) {
    ResultOutbox::Instance().Send(
        APIRequest::kHttpMethodGET, "students/play_score/" + std::to_string(curBITResource->id), params,
        APIRequest::kDefaultTimeOut, bind(this, &BITBranchTimelineLayer::onPushResultCallback));
}

namespace {
// The map is built on its first use, so a view can be registered even during static initialisation
// in another source file.
std::map<int, BITBranchTimelineLayer::BranchViewMaker>& branchViews() {
    static std::map<int, BITBranchTimelineLayer::BranchViewMaker> makers;
    return makers;
}
} // namespace

// A second maker for the same type replaces the first, but a view already kept in its slot goes on
// being used.
void BITBranchTimelineLayer::registerBranchView(ResourceType type, BranchViewMaker maker) {
    branchViews()[static_cast<int>(type)] = std::move(maker);
}

// The kept view comes first, then a registered maker, then the view passed in, which is also the
// answer when the maker returns null. Only the chord, new chord and ResourceType_ZqGamePractice
// kinds may be asked for, since any other type would read the chord's slot. The slot is only read
// here; adopt() fills it.
ZIR::IBITResourceObject* BITBranchTimelineLayer::madeBranchView(ResourceType type, IBITResourceObject* subObject) {
    ResourceObjectRef& slot = type == ResourceType_ChordNew         ? chordPracticeNew
                              : type == ResourceType_ZqGamePractice ? gamePractice
                                                                    : chordPractice;
    if (slot) return slot.get();
    auto it = branchViews().find(static_cast<int>(type));
    if (it == branchViews().end() || !it->second) return subObject;
    IBITResourceObject* made = it->second(contentNode ? *contentNode : node());
    return made ? made : subObject;
}

// The first view offered stays in the slot and later ones are passed over: after A has been
// adopted, offering B still gives A.
ZIR::IBITResourceObject* BITBranchTimelineLayer::adopt(ResourceObjectRef& slot, IBITResourceObject* subObject) {
    if (!slot && subObject) slot = ResourceObjectRef(subObject);
    return slot ? slot.get() : subObject;
}

bool BITBranchTimelineLayer::isTunerShowing() {
    IBITResourceObject* tuner = tunerLand ? tunerLand.get() : kalimbaTuner.get();
    return tuner && tuner->GetGameObject().activeSelf();
}

void BITBranchTimelineLayer::GoAsk() {
    Tipsmanager::Instance().HideTips();
    Tipsmanager::Instance().ShowTips(TipType::none, &node(), "去原生提问");
}

// The action is taken out and cleared before it runs, so it runs once for each time it is set, and
// a new action set from inside it is not wiped afterwards.
void BITBranchTimelineLayer::onVideoButtonClick() {
    auto action = std::move(BITMusicalBasisGame::videoRecordButtonAction);
    BITMusicalBasisGame::videoRecordButtonAction = nullptr;
    if (action) action();
}

// A rule for a resource other than the one on show is ignored. needPass changes only for lists of
// three or more numbers: {1, 60, 3} makes it true, while {1} leaves it alone, although the
// practice is still given the short list.
void BITBranchTimelineLayer::setPassRule(int index, int resId, const std::vector<int>& ruleArr) {
    if (!curBITResource || resId != curBITResource->id) return;
    if (ruleArr.size() >= 3) needPass = ruleArr[0] > 0;
    // The practice follows the rule it was just given, not the one of the event that opened the branch.
    if (subResourceType == ResourceType_Chord || subResourceType == ResourceType_NumberedScoreVideo)
        if (auto* practice = dynamic_cast<IBITBranchPractice*>(subBITObject.get()))
            practice->setPracticeRuleArr(ruleArr);
}

void BITBranchTimelineLayer::onResultCtrlData(const ResultControlData& data) {
    if (data.res_type == ResourceType_MusicalBasisGame && bitMBGame) bitMBGame->onResultCtrlData(data);
}

// A skip tells the owner that a pass was needed and was reached. closingBySkip_ is true only while
// OnBackButtonClick runs, which sets a skip apart from a finished practice for anything called in
// that time. needPass is dropped afterwards.
void BITBranchTimelineLayer::onPass() {
    needPass = true;
    passed = true;
    closingBySkip_ = true;
    OnBackButtonClick(false, 0);
    closingBySkip_ = false;
    needPass = false;
}

void BITBranchTimelineLayer::onHelpButtonClick() { showTeacherHelp(node().parent()); }

// Shows the number left, waits a second and finally does what the next button does: starting from
// 3 it shows (3), (2) and (1), then moves on after three seconds. The loop ends only at exactly 0,
// so countTime must not be negative.
Routine BITBranchTimelineLayer::nextButtonCoroutine(int countTime) {
    for (int n = countTime;; --n) {
        if (n == 0) {
            onPlayNextClick();
            co_return;
        }
        if (nextButtonText) nextButtonText->setText("(" + std::to_string(n) + ")");
        if (rightNextButtonText) rightNextButtonText->setText("往下学 (" + std::to_string(n) + ")");
        co_await wait::seconds(1);
    }
}

// Finds the routine by name, so this string has to match the one both tuner callbacks give to
// startRoutine.
void BITBranchTimelineLayer::stopCountdown() { stopRoutine("nextButtonCoroutine"); }

} // namespace pellomar
