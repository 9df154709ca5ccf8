/*
 * Runs a tapping game on a scrolling stave: marks after the lead-in carry a picture, and the child
 * taps as the cursor reaches each one. The stave calls back here to create pictures, to say that
 * the cursor reached a mark and to give the verdict on a tap. Taps, the miss timer, forfeits and
 * the sweep at the end share clickBeatIndexList, the marks already judged, so that a mark is not
 * scored twice. Drawing fixes the number of gems to catch, a countdown leads into Play, and the
 * end of the music turns the caught share into the reported result.
 */
#include "games/birds/new_rhythm_bird_game.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/touch/rhythm_touch.h"
#include "games/birds/bird_rules.h"
#include "games/birds/rhythm_star.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr int kPoolSize = 10;
/// How long a mark waits for its tap once the cursor reached it.
constexpr float kMissWait = 0.4f;
/// A wrong picture drops this far and comes back, twice.
constexpr float kBounceY = -210, kBounceSeconds = 0.2f;
const Color kRed{1, 0.35f, 0.35f, 1};
// Status values for this layer's result. Not passed is 3 here but 2 in ExerciseRoute, so the two
// sets of constants cannot be exchanged.
constexpr int kNotPassed = 3, kPassed = 0, kFullPoints = 3;

// Builds the node that a pool is created from. Anchors and pivot sit at the lower left, and the
// image takes no raycasts, so a picture does not catch the pointer itself.
Node& pictureTemplate(Node& holder, const std::string& name) {
    Node& n = holder.addChild(name);
    auto& rt = n.add<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    auto& img = n.add<Image>();
    img.raycastTarget = false;
    return n;
}
} // namespace

void NewRhythmBirdGameLayer::describe(Type<NewRhythmBirdGameLayer>& type) {
    type.field("lineSpaceHeight", &NewRhythmBirdGameLayer::lineSpaceHeight)
        .field("cursorOffset", &NewRhythmBirdGameLayer::cursorOffset)
        .field("customTopOffset", &NewRhythmBirdGameLayer::customTopOffset)
        .field("restNumber", &NewRhythmBirdGameLayer::restNumber)
        .field("pictureType", &NewRhythmBirdGameLayer::pictureType)
        .field("monsterSprite", &NewRhythmBirdGameLayer::monsterSprite)
        .field("bannerSprite", &NewRhythmBirdGameLayer::bannerSprite)
        .field("diamondSprite", &NewRhythmBirdGameLayer::diamondSprite)
        .field("eightSprite", &NewRhythmBirdGameLayer::eightSprite);
}

void NewRhythmBirdGameLayer::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    mnPractice = root.find<MusicalNotationGamePractice>("mnPractice");
    // The stave layer is taken from the practice component, so without mnPractice there is no
    // layer either, and the later uses of both check for null.
    if (MusicalNotationGamePractice* p = mnPractice.get()) mnLayer = p->mnLayer;
    bg = root.find<Image>("Bg");
    starIma = root.find<Image>("Animations/StarEffect");
    effectIma = root.find<Image>("Animations/Effects");
    resuceText = root.find<Text>("CountPanel/BirdNumBG/ResuceText");
    tipImg = root.find<Image>("CountPanel/BirdNumBG/TipImg");
    rhythmTouch = root.find<RhythmTouch>("TouchImg");
    if (RhythmTouch* t = rhythmTouch.get()) {
        t->onClickAction = bind(this, &NewRhythmBirdGameLayer::OnClickCallBack);
        // Taps stay off until Play, so nothing can be judged during the countdown.
        t->setEnabled(false);
    }
    Node& templates = root.addChild("pictureTemplates");
    // The inactive parent keeps the two template pictures out of view while the pools use them.
    templates.setActive(false);
    ObjectPool::getInstance().createPool(kBeatPool, kPoolSize, pictureTemplate(templates, kBeatPool));
    ObjectPool::getInstance().createPool(kEmptyBeatPool, kPoolSize, pictureTemplate(templates, kEmptyBeatPool));
    if (starIma) starIma->setColor(starIma->color().withAlpha(0));
    if (effectIma) effectIma->setColor(effectIma->color().withAlpha(0));
    curSprite = GetNoteSprite(pictureType);
    if (tipImg) tipImg->setSprite(curSprite);
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        // An empty handler: selecting a beat on the stave does nothing in this game.
        layer->onBeatSelectedEvent = bind(this, [](int, int) {});
        layer->OnCustomTempoNodeCreateEvent = bind(this, &NewRhythmBirdGameLayer::OnCustomTempoNodeCreateEvent);
        layer->OnCustomTempoNodeRemoveEvent = bind(this, &NewRhythmBirdGameLayer::OnCustomTempoNodeRemoveEvent);
        layer->onTempoTapCallback = bind(this, &NewRhythmBirdGameLayer::onTempoTapCallback);
        layer->onTempoCollisionEvent = bind(this, &NewRhythmBirdGameLayer::onTempoCollisionEvent);
    }
    if (MusicalNotationGamePractice* p = mnPractice.get()) {
        // The callback holds a Ref and tests it, so a game-over event that comes after this layer
        // is gone does nothing.
        p->onGameOverEvent = [alive = Ref<NewRhythmBirdGameLayer>(this)](const GameScore&) {
            if (alive) alive->OnGameOver();
        };
        p->playBackingTrackOnly();
    }
    countDownPanel.reset(CountDownPanel::Create(
        root, {._allTime = 3, .countDownType = 1, ._endCallBack = bind(this, &NewRhythmBirdGameLayer::Play)}));
}

// Kind 16 has no sprite on purpose, while a kind not listed here falls back to the diamond.
// Callers must therefore accept null.
std::shared_ptr<Sprite> NewRhythmBirdGameLayer::GetNoteSprite(int kind) const {
    switch (kind) {
    case 1: return monsterSprite;
    case 2: return bannerSprite;
    case 3: return diamondSprite;
    case 8: return eightSprite;
    case 16: return nullptr;
    default: return diamondSprite;
    }
}

// ---- Data.

void NewRhythmBirdGameLayer::InitData(const JsonNode& node) {
    const std::string text = node.dump();
    // The same data again means a restart: the run is reset without reading the fields or loading
    // the score a second time.
    if (!curJsonText.empty() && text == curJsonText) {
        ResetData();
        return;
    }
    curJsonText = text;
    const JsonNode& material = node["game_data"][0]["material_data"][0];
    qvtUrlPath = material["qvt"].asString();
    mp3UrlPath = material["bgMusic"].asString();
    bgUrl = material["bg"].asString();
    // Without picture_type in the data, the kind already set on the layer stays in force.
    if (material.has("picture_type")) pictureType = material["picture_type"].asInt();
    // A passRate at the top level wins over the one inside game_data. It comes as a percentage and
    // is kept as a fraction, so 80 becomes 0.8.
    passPercentage = (node.has("passRate") ? node["passRate"] : node["game_data"][0]["passRate"]).asFloat() / 100;
    // The picture follows the data's kind, on the pictures and in the counter alike.
    curSprite = GetNoteSprite(pictureType);
    if (tipImg) tipImg->setSprite(curSprite);
    if (bg && !bgUrl.empty())
        MaterialMedia::picture(mediaSource(bgUrl), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (s && bg) bg->setSprite(s);
                               }));
    _qvtPath = lessonPath(qvtUrlPath);
    // A missing music path stays empty instead of being resolved into a lesson path that names no
    // track.
    _mp3Path = mp3UrlPath.empty() ? "" : lessonPath(mp3UrlPath);
    // A new score is drawn at once, also when the stave already shows another one.
    if (!drawnScore.empty()) {
        // Before the first drawing drawnScore is empty and this is skipped; onFirstFrame then
        // draws with the paths set above.
        drawStave();
        ResetData();
    }
}

void NewRhythmBirdGameLayer::onFirstFrame() {
    // Data that arrived before the first frame is drawn here. If none came, the demo mark is set,
    // and a later InitData sees a drawn stave and replaces it.
    if (drawnScore.empty()) drawStave();
}

void NewRhythmBirdGameLayer::drawStave() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    // Never left empty, because an empty drawnScore means that nothing is drawn yet.
    drawnScore = _qvtPath.empty() ? "demo" : _qvtPath;
    beginRun();
    // Records of the old score go before the new one is loaded, since their indices would point at
    // other marks.
    customObjDic.clear();
    clickBeatIndexList.clear();
    forfeitedBeats.clear();
    reachedBeat = -1;
    correctBeatNumber = 0;
    p->initUI(120, lineSpaceHeight, 150, 0, false, cursorOffset, false, true, false);
    if (!p->initData(_qvtPath)) logError("乐谱读不出......" + _qvtPath);
    p->Reset();
    p->AddAudioTrackPath(_mp3Path, true);
    p->setBackAudioEnable(true);
    const int track = layer->CurTrackIndex();
    const auto& tracks = layer->render().trackRenderArr;
    const int marks = track >= 0 && track < tracks.count() ? tracks[static_cast<std::size_t>(track)].tempoRenderLength : 0;
    // Lead-in marks do not count as gems: 20 marks with a restNumber of 4 leave 16 to catch. A
    // track index out of range gives 0 marks, and the clamp keeps the total from going negative.
    allBeatNumber = std::max(0, marks - restNumber);
    writeCounter();
    layer->setEnableScroll(false);
    layer->hiddenLyricsNode(true);
}

void NewRhythmBirdGameLayer::writeCounter() {
    if (resuceText) resuceText->setText(std::to_string(correctBeatNumber) + "/" + std::to_string(allBeatNumber));
}

void NewRhythmBirdGameLayer::ResetData() {
    beginRun();
    if (CountDownPanel* c = countDownPanel.get()) c->Reset();
    // A wait left over from the old run would otherwise judge the mark of the same index in the
    // new one.
    if (missTimer.valid()) stopRoutine(missTimer);
    missTimer = {};
    correctBeatNumber = 0;
    writeCounter();
    if (RhythmTouch* t = rhythmTouch.get()) t->isToch = false;
    clickBeatIndexList.clear();
    forfeitedBeats.clear();
    // With -1 even mark 0 still counts as ahead of the cursor.
    reachedBeat = -1;
    customObjDic.clear();
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Reset();
    // Every mark gets its picture again, the ones still in view too, so that each can be tapped.
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->ReloadStave();
}

// ---- Play.

void NewRhythmBirdGameLayer::BranchPlay() {
    // The countdown calls Play through its end callback; without a panel the game starts directly.
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    else Play();
}

void NewRhythmBirdGameLayer::BranchPause() { Pause(); }

void NewRhythmBirdGameLayer::BranchBack() {
    // Stopped so that a gem still waiting is not judged as missed after the child has left.
    if (missTimer.valid()) stopRoutine(missTimer);
    Pause();
}

void NewRhythmBirdGameLayer::Play() {
    playing = true;
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(true);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
}

void NewRhythmBirdGameLayer::Pause() {
    playing = false;
    // A pause may fall into the countdown, whose end would start the game, so the countdown is
    // stopped as well.
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(false);
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
}

void NewRhythmBirdGameLayer::OnClickCallBack() {
    // The stave finds out which mark the tap belongs to and answers through onTempoTapCallback,
    // where the judging happens.
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->onTempoTap();
}

// ---- Pictures.

Node* NewRhythmBirdGameLayer::OnCustomTempoNodeCreateEvent(int trackIndex, int index) {
    // The first restNumber marks are the lead-in. They get a picture from the other pool, without
    // a sprite and switched off, so there is nothing to catch.
    const bool leadIn = index < restNumber;
    Node* picture = ObjectPool::getInstance().take(leadIn ? kEmptyBeatPool : kBeatPool);
    if (!picture) return nullptr;
    picture->setName(leadIn ? kEmptyBeatPool : kBeatPool);
    Image* img = picture->get<Image>();
    if (img) {
        // A pooled picture may still be red or moving from an earlier bounce. Its tweens are ended
        // first, so that none of them overrides the colour and position set below.
        tween::kill(*img, true);
        tween::kill(*picture, true);
        img->setSprite(leadIn ? nullptr : curSprite);
        if (img->sprite()) img->setNativeSize();
        img->setColor(Color{});
    }
    picture->setActive(!leadIn);
    GameObjectPanelExtend::setAnchorPoint(*picture, {0, 0});
    // Measured down from the top: a line space of 20 and a customTopOffset of 10 put the picture
    // at -110.
    GameObjectPanelExtend::setPosition(*picture, 0, lineSpaceHeight * -5 - customTopOffset);
    // Kinds 3 and 2 get a fixed size in place of the sprite's native one; the other kinds keep
    // theirs.
    if (pictureType == 3) GameObjectPanelExtend::setContentSize(*picture, {72, 122});
    else if (pictureType == 2) GameObjectPanelExtend::setContentSize(*picture, {92, 127});
    customObjDic[index].reset(picture);
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        // When tracks are combined, the combined track is the one shown. Pictures of other tracks
        // are switched off, which also keeps them out of the forfeit and the final sweep.
        const int shown = layer->CombineFlag() ? layer->CombineTrackIndex() : layer->CurTrackIndex();
        if (trackIndex != shown) picture->setActive(false);
    }
    return picture;
}

Node* NewRhythmBirdGameLayer::OnCustomTempoNodeRemoveEvent(int, int) { return nullptr; }

// ---- Judging.

void NewRhythmBirdGameLayer::onTempoCollisionEvent(float, int index) {
    // Marks up to this one are behind the cursor, so loseNextGem no longer picks them.
    reachedBeat = index;
    missTimer = startRoutine(PlayBeatAniTimers(index));
    // A gem tapped before the cursor came, or forfeited earlier, is already judged and must not
    // turn into a miss as well.
    if (std::find(clickBeatIndexList.begin(), clickBeatIndexList.end(), index) != clickBeatIndexList.end())
        stopRoutine(missTimer);
}

Routine NewRhythmBirdGameLayer::PlayBeatAniTimers(int index) {
    co_await wait::seconds(kMissWait);
    auto it = customObjDic.find(index);
    // The picture may have gone during the wait, in which case there is nothing to bounce or
    // judge.
    if (it == customObjDic.end() || !it->second) co_return;
    bounceRed(*it->second);
    // A gem let pass is missed as the child sees it: heard, and no later tap catches it.
    if (index < restNumber || std::find(clickBeatIndexList.begin(), clickBeatIndexList.end(), index) != clickBeatIndexList.end())
        co_return;
    // Once listed, a late tap on this gem counts as a tap with no gem due. The spoken-of number
    // starts from 1, so index 4 is "gem 5".
    clickBeatIndexList.push_back(index);
    judgedAnswer(false, "gem " + std::to_string(index + 1) + " let pass");
    playWrongSound();
}

void NewRhythmBirdGameLayer::bounceRed(Node& picture) {
    // An unfinished bounce is completed first, so that the new one does not start from halfway
    // down. The two yoyo loops of 0.2 seconds go down and back, leaving the picture where it was.
    tween::complete(picture);
    if (Image* img = picture.get<Image>()) img->setColor(kRed);
    tween::localMoveAxis(picture, 1, kBounceY, kBounceSeconds).loops(2, LoopType::Yoyo);
}

void NewRhythmBirdGameLayer::onTempoTapCallback(int result, int index) {
    const auto judged = [this](int i) {
        return std::find(clickBeatIndexList.begin(), clickBeatIndexList.end(), i) != clickBeatIndexList.end();
    };
    // Must come before the judged test: a forfeited gem is in both lists, and a tap on it would
    // otherwise cost the child yet another gem.
    if (std::find(forfeitedBeats.begin(), forfeitedBeats.end(), index) != forfeitedBeats.end()) return;
    // A tap where no gem is due, or on a gem already caught or missed, loses the next gem to come: tapping on and on
    // without listening catches nothing.
    if (index < 0 || (index >= restNumber && judged(index))) return loseNextGem(judged);
    // What is left to stop here is a tap on the lead-in, which is ignored without a penalty.
    if (index < restNumber || judged(index)) return;
    // The wait ends with the tap, so the gem is not reported as let pass afterwards.
    if (missTimer.valid()) stopRoutine(missTimer);
    auto it = customObjDic.find(index);
    Node* picture = it != customObjDic.end() ? it->second.get() : nullptr;
    if (picture) {
        judgedAnswer(result == 1, "gem " + std::to_string(index + 1));
        // Only a result of 1 is a catch. The caught picture is switched off, while a wrong one
        // stays visible and bounces.
        if (result == 1) {
            ++correctBeatNumber;
            picture->setActive(false);
            playRightSound();
            ShowEffect();
            writeCounter();
        } else {
            playWrongSound();
            bounceRed(*picture);
        }
    }
    // Listed after a right and a wrong tap alike, so a gem gets one try and a second tap on it
    // goes to loseNextGem.
    clickBeatIndexList.push_back(index);
}

void NewRhythmBirdGameLayer::loseNextGem(const std::function<bool(int)>& judged) {
    judgedAnswer(false, "a tap with no gem due");
    playWrongSound();
    for (auto& [i, picture] : customObjDic) {
        // A gem can be lost only if it lies past the lead-in and the cursor, is not judged and is
        // still visible. With restNumber 4, reachedBeat 6 and gem 7 judged, 8 is the lowest index
        // that qualifies.
        if (i < restNumber || i <= reachedBeat || judged(i) || !picture || !picture->activeSelf()) continue;
        bounceRed(*picture);
        // The first list keeps the gem from being scored again by the miss timer or at the end;
        // the second makes a tap on it harmless.
        clickBeatIndexList.push_back(i);
        forfeitedBeats.push_back(i);
        return;
    }
}

void NewRhythmBirdGameLayer::ShowEffect() { flashStar(starIma.get(), effectIma.get(), true); }

void NewRhythmBirdGameLayer::OnGameOver() {
    playing = false;
    if (RhythmTouch* t = rhythmTouch.get()) t->setEnabled(false);
    // The gems still waiting for a tap (the last one's time may run past the end) were let pass.
    if (missTimer.valid()) stopRoutine(missTimer);
    // Several gems may be left over, yet the wrong sound is played once for all of them, after the
    // loop.
    bool missed = false;
    for (const auto& [i, picture] : customObjDic) {
        // Caught gems are switched off and so skipped here, as are the lead-in and gems already
        // judged wrong.
        if (i < restNumber || !picture || !picture->activeSelf() ||
            std::find(clickBeatIndexList.begin(), clickBeatIndexList.end(), i) != clickBeatIndexList.end())
            continue;
        bounceRed(*picture);
        clickBeatIndexList.push_back(i);
        judgedAnswer(false, "gem " + std::to_string(i + 1) + " let pass");
        missed = true;
    }
    if (missed) playWrongSound();
    GameResult result(ResultChannel::Numbers);
    // The sweep above leaves correctBeatNumber alone, so gems let pass lower the share only by
    // being part of allBeatNumber.
    result.info.status = tapsPassed(correctBeatNumber, allBeatNumber, passPercentage) ? kPassed : kNotPassed;
    result.info.score = 0;
    result.info.showIntegralTime = -1;
    result.info.integral = kFullPoints;
    // The card shows the gems caught, as the counter did.
    result.verdict = GameVerdict::of(result.info.status == kPassed, correctBeatNumber, allBeatNumber, correctBeatNumber);
    log("结果......" + std::to_string(correctBeatNumber) + "/" + std::to_string(allBeatNumber));
    // The result is moved away here, so it must be complete by now and not be read afterwards.
    report(std::move(result));
}

} // namespace pellomar
