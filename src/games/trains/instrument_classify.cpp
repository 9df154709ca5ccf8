/*
 * Runs one round of sorting instrument cards onto a train, from the material to the reported
 * result. SetData parses the material and deals the first group with play switched off; BranchPlay
 * or PlayGame then switches it on, so it has to come after SetData. CheckAllowNextGroup compares
 * the right cards boarded with those the group holds, and either deals the next group or drives
 * the train off, after which OnGameEnd picks the ending. The shared manager's isGaming gates the
 * clock and the idle reminder, while ended_ keeps an attempt that is over from being switched on
 * again. Spoken tips load alongside and play when their clips have arrived.
 */
#include "games/trains/instrument_classify.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/media/material_media.h"
#include "games/trains/classify_game_manager.h"
#include "games/trains/zq_game_instrument.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/ui/layout.h"
#include "platform/physics/physics2d.h"
#include "platform/render/text.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <cstdint>

namespace pellomar::trains {

namespace {
constexpr const char* kCardTemplate = "games/trains/classify_card.lua";
constexpr const char* kStatusTemplate = "games/trains/classify_status.lua";
constexpr float kFadeSeconds = 0.5f;
/// What the outer cards of a row keep clear of the field's edges.
constexpr float kCardRowMargin = 40;
// Has to stay longer than kFadeSeconds: 0.6 against 0.5 lets the old cards finish fading before
// swapCards destroys them.
constexpr float kSwapSeconds = 0.6f;
constexpr float kTipDelay = 0.5f;
/// How long a child may wait without touching a card before the task is said again.
constexpr float kNudgeAfter = 10.0f;
constexpr float kFullDriveSeconds = 1;
constexpr float kLeaveDriveSeconds = 2;
constexpr float kFailureReportSeconds = 3;
// Only the second look sets a card size; under the first look the cards keep the size their
// template gives them.
constexpr glm::vec2 kThemeOneCard{300, 300};
/// The design screen's width: a train this far right of its place is off the screen.
constexpr float kDesignWidth = 1334;

/// What the two looks change.
struct ClassifyLook {
    std::uint32_t tipTextColour;
    glm::vec2 rowSize;
    float rowSpacing;
    float lightsInset, lightsSpacing;
    glm::vec2 lightsSize;
};
// Indexed directly by the material's version, so SetUIVersion turns away everything but 0 and 1
// before it reads an entry.
constexpr ClassifyLook kLooks[2] = {
    {0x215D7B, {825, 150}, 10, 9, 8, {820, 150}},
    {0xFFFFFF, {850, 220}, 20, 0, 26, {854, 220}},
};

// The manager outlives each run, so whatever a new run must not inherit has to be reset in
// SetData, ParseData or InitGameData.
ClassifyGameManager& shared() { return ClassifyGameManager::Instance(); }

/// The second look's pictures (backdrop, train, card back) are drawn only once a material asks for that look: the
/// template names the first look's alone, so that a first open draws no picture it does not show.
constexpr const char* kThemeOneBackdrop = "kit/art/backdrop_beach";
constexpr const char* kThemeOneTrain = "games/trains/art/train_v1";
constexpr const char* kThemeOneCardBack = "games/trains/art/card_v1";

// A field that already holds a picture is left alone, so a replay does not look the asset up
// again.
void keepThemePicture(std::shared_ptr<Sprite>& field, const char* path) {
    if (field) return;
    Ref<Asset> asset = TemplateLibrary::global().asset("sprite", path);
    field = Sprite::held(dynamic_cast<Sprite*>(asset.get()));
}

// With `from` set, `alpha` is ignored: each graphic's present alpha becomes its goal and it climbs
// there from 0, so one drawn at 0.4 ends at 0.4 and not at 1. Without it, every graphic moves from
// where it is to `alpha`.
void fadeAll(Node& node, float alpha, float seconds, bool from) {
    for (Graphic* g : node.getAllInChildren<Graphic>(true)) {
        if (from) {
            const float goal = g->color().a;
            g->setColor(g->color().withAlpha(0));
            tween::fade(*g, goal, seconds).ease(Ease::Linear);
        } else {
            tween::fade(*g, alpha, seconds).ease(Ease::Linear);
        }
    }
}
} // namespace

// The strings are the names these members are registered under; renaming a C++ member leaves them
// as they are, while changing a string changes the registered name.
void InstrumentClassify::describe(Type<InstrumentClassify>& type) {
    type.field("_bg_v0", &InstrumentClassify::_bg_v0)
        .field("_bg_v1", &InstrumentClassify::_bg_v1)
        .field("_train_v0", &InstrumentClassify::_train_v0)
        .field("_train_v1", &InstrumentClassify::_train_v1)
        .field("_itemPre_bgV0", &InstrumentClassify::_itemPre_bgV0)
        .field("_itemPre_bgV1", &InstrumentClassify::_itemPre_bgV1)
        .field("_trainCompartment", &InstrumentClassify::_trainCompartment)
        .method("PlayGame", &InstrumentClassify::PlayGame)
        .method("OnVoiceTipClick", &InstrumentClassify::OnVoiceTipClick)
        .method("ShowPassResultView", &InstrumentClassify::ShowPassResultView)
        .method("AddAnotherTrainComeIn", &InstrumentClassify::AddAnotherTrainComeIn)
        .method("GetErrorCount", &InstrumentClassify::GetErrorCount)
        .method("setInLiveMode", &InstrumentClassify::setInLiveMode)
        .method("SetTriggerStatus", &InstrumentClassify::SetTriggerStatus);
}

InstrumentClassify* InstrumentClassify::Create() { return LittleGameAssets::instantiateGame<InstrumentClassify>(20); }

// ---- Creation

void InstrumentClassify::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    _voiceTips.reset(root.find("Top/VoiceTips"));
    _voiceAni.reset(root.find("Top/VoiceTips/icon"));
    _titleTxtNode.reset(root.find("Top/LevelGroupsPar/TitleBg/Title"));
    if (_titleTxtNode) _titleTxt.reset(_titleTxtNode->get<Text>());
    _levelTitleObj.reset(root.find("Top/LevelGroupsPar"));
    _topGroupsBg.reset(root.find("Top/LevelGroupsPar/Groups"));
    _topGroups.reset(root.find("Top/LevelGroupsPar/Groups/LevelGroups"));
    _groups.reset(root.find("InstrumentGroups"));
    _trainGo.reset(root.find("Train"));
    _trainCompartmentGroup.reset(root.find("Train/CompartmentGroup"));
    _lightGroups.reset(root.find("LightGroups"));
    if (_levelTitleObj) _levelTitleObj->setActive(!challengeRunning);
    audio.reset(root.get<AudioSource>());
    if (!audio) audio.reset(&root.add<AudioSource>());
    if (_trainGo)
        if (RectTransform* rect = RectTransform::of(*_trainGo)) {
            // Taken once, before any drive has moved the train. InitGameData and the ends of both
            // drives put the train back here, and endX needs the width.
            _trainOriPos = rect->anchoredPosition();
            _compartmentWidth = rect->sizeDelta().x;
        }
    if (_lightGroups) _lightGroups->setActive(false);
}

void InstrumentClassify::onFirstFrame() {
    if (_voiceTips) ClickListener::Get(*_voiceTips).onClick = bind(this, [this](Node&) { OnVoiceTipClick(); });
}

// isPlayMp3 is cleared by hand because the sound is cut short here; waiting for playTip's own end
// callback would leave the flag up until then.
void InstrumentClassify::onDisabled() {
    stopTips();
    downLoadIndex = -1;
    isPlayMp3 = false;
}

// ---- Set-up

void InstrumentClassify::SetData(const JsonNode& data) {
    // Kept for replays, which call SetData(curData); `data` may therefore be curData itself.
    curData = data;
    isFirstPlay = true;
    gamePass = true;
    isGameError = false;
    // While this is set neither BranchPlay nor PlayGame turns play on, so a replay depends on its
    // being cleared.
    ended_ = false;
    shared().isChangeGameMode = false;
    shared().isGaming = false;
    // Has to come before the new deal: a swapCards still waiting from the last run would destroy
    // the new cards, and a waiting reportFailure would report a failure for a run that has just
    // begun.
    stopRoutines();
    ParseData(data);
    InitGameData();
}

void InstrumentClassify::ParseData(const JsonNode& data) {
    _allClassifyDataDic.clear();
    customAudioClipList.clear();
    pageAudio_.clear();
    changeGameMode_ = false;
    // A stand-alone mini-game may hand over the list of entries itself instead of an object with
    // "game_data". That case is recorded as mode 1 and `data` is read as the list; a mini-game
    // that does bring a "game_data" array is read the usual way, with mode 0.
    const bool alone = inMiniGame && !data["game_data"].isArray();
    mode = alone ? 1 : 0;
    _gameIDStr = inMiniGame ? std::string() : game_id;
    materialId = std::to_string(material_id);
    const ClassifyMaterial material = readClassifyMaterial(alone ? data : data["game_data"]);
    // The groups were cleared above, so InitGameData still runs but makes no status slots and
    // deals no cards.
    if (!material.found) {
        logError("no material: nothing to deal");
        return;
    }
    shared().version = material.version;
    _titleName = material.name;
    if (_titleTxt) _titleTxt->setText(_titleName);
    _audioTipsPath = material.guideAudio.empty() ? std::string() : lessonPath(material.guideAudio);
    newBgPath = material.bg.empty() ? std::string() : lessonPath(material.bg);
    changeGameMode_ = material.changeGameMode;
    shared().isChangeGameMode = changeGameMode_;
    // Reset before the loads start, since the arrival of group 0's clip sets it; a reset placed
    // after them could wipe that out.
    isDownLoad = false;
    pageAudio_ = material.pageAudio;
    for (const auto& [key, url] : pageAudio_) LoadMusic(url, key);
    _allClassifyDataDic = material.groups;
}

void InstrumentClassify::InitGameData() {
    _totalTime = 0;
    // Keeps the first deal still: CreateInstrumentItem turns play on only when this is set, which
    // BranchPlay and PlayGame do.
    _playTipsVoiceOver = false;
    shared().resetCounts();
    // Keys may skip, so the first group need not be 0: with cards only in groups 1 and 3 the run
    // starts at 1. The fallback 0 finds no group later, and nothing is dealt.
    _groupIndex = firstGroup(_allClassifyDataDic).value_or(0);
    _groupCorrectCount = 0;
    currentCorrectCount = 0;
    if (_trainCompartment) _trainCompartment->setCurrentCapacity(0);
    if (_voiceTips) _voiceTips->setActive(false);
    SetUIVersion();
    if (changeGameMode_) {
        // Comes after SetUIVersion, which puts the look's own backdrop on the same image. The
        // material's picture replaces it once it has loaded; if none comes, the look's backdrop
        // stays.
        if (Node* bg = node().find("Bg"))
            if (Image* image = bg->get<Image>(); image && !newBgPath.empty()) {
                Ref<Image> target(image);
                MaterialMedia::picture(MaterialMedia::source(newBgPath), bind(this, [target](std::shared_ptr<Sprite> p) {
                                           if (target && p) target->setSprite(std::move(p));
                                       }));
            }
        if (_voiceTips) _voiceTips->setActive(true);
    }
    // Cards of an earlier run go; the new ones are made at once.
    if (_groups)
        for (auto& card : _groups->children()) pellomar::destroy(*card);
    // One slot for each group that has cards, not for each entry of the material: three entries of
    // which one is empty make two slots, which is how groupSlot counts too.
    CreateTopGroups(static_cast<int>(_allClassifyDataDic.size()));
    ResetLeveTopSizeAndPos();
    CreateInstrumentInGroup(_groupIndex);
    if (_trainCompartment) _trainCompartment->ClearSlots();
    if (_trainGo) {
        // A drive still under way has to be stopped first, or it would go on moving the train away
        // from the place set below.
        tween::kill(*_trainGo);
        if (RectTransform* rect = RectTransform::of(*_trainGo)) rect->setAnchoredPosition(_trainOriPos);
        _trainGo->setActive(true);
    }
}

void InstrumentClassify::SetUIVersion() {
    const int version = shared().version;
    // An unknown version leaves the pictures and sizes as they stand, and keeps the index into
    // kLooks within its two entries.
    if (version != 0 && version != 1) return;
    const ClassifyLook& look = kLooks[version];
    if (version == 1) {
        keepThemePicture(_bg_v1, kThemeOneBackdrop);
        keepThemePicture(_train_v1, kThemeOneTrain);
        keepThemePicture(_itemPre_bgV1, kThemeOneCardBack);
    }
    if (_voiceTips)
        if (Text* label = _voiceTips->find<Text>("label")) label->setColor(Color::rgb(look.tipTextColour));
    if (Node* bg = node().find("Bg"))
        if (Image* image = bg->get<Image>(); image && (version ? _bg_v1 : _bg_v0)) image->setSprite(version ? _bg_v1 : _bg_v0);
    if (_trainGo)
        if (Image* image = _trainGo->find<Image>("Bg"); image && (version ? _train_v1 : _train_v0))
            image->setSprite(version ? _train_v1 : _train_v0);
    if (_trainCompartmentGroup) {
        if (RectTransform* rect = RectTransform::of(*_trainCompartmentGroup)) rect->setSizeDelta(look.rowSize);
        if (auto* row = _trainCompartmentGroup->get<HorizontalLayoutGroup>()) row->spacing = look.rowSpacing;
        // The collider is kept the same size as the row. Its offset is its centre, so half the
        // size puts one corner on the node's origin: {825, 150} gives an offset of {412.5, 75} and
        // a box from 0 to 825 and from 0 to 150.
        if (auto* box = _trainCompartmentGroup->get<BoxCollider2D>()) {
            box->offset = look.rowSize * 0.5f;
            box->size = look.rowSize;
        }
    }
    if (_lightGroups) {
        if (RectTransform* rect = RectTransform::of(*_lightGroups)) rect->setSizeDelta(look.lightsSize);
        if (auto* row = _lightGroups->get<HorizontalLayoutGroup>()) {
            row->spacing = look.lightsSpacing;
            row->padding.x = look.lightsInset;
        }
    }
}

void InstrumentClassify::CreateTopGroups(int count) {
    if (!_topGroups) return;
    for (auto& slot : _topGroups->children()) pellomar::destroy(*slot);
    for (int i = 0; i < count; ++i) {
        Node& slot = TemplateLibrary::global().instantiate(kStatusTemplate, _topGroups.get());
        slot.setName("status" + std::to_string(i));
        slot.transform().setLocalPosition({0, 0, 0});
        slot.transform().setLocalScale({1, 1, 1});
        // The first child marks a finished group; ChangeGroupImgStatus shows it when that group is
        // done.
        if (slot.childCount() > 0) slot.child(0).setActive(false);
    }
}

// groupSlot gives -1 for an index that holds no group, and that lights nothing.
void InstrumentClassify::ChangeGroupImgStatus(int index) {
    if (!_topGroups || index < 0) return;
    // Slots that are going (an earlier run's) are not counted.
    int live = 0;
    for (auto& slot : _topGroups->children()) {
        if (slot->destroyed()) continue;
        // The count moves on only for slots that stay: with three dying slots ahead of three new
        // ones, index 1 lights the fifth child.
        if (live++ == index && slot->childCount() > 0) slot->child(0).setActive(true);
    }
}

void InstrumentClassify::ResetLeveTopSizeAndPos() {
    // With four groups the strip loses 2 * 41.67 = 83.33: it becomes about 299.67 wide at x
    // -149.83, and its background 236.67 wide at x -148.33. The heights and y positions stay as
    // they are.
    const LevelStrip strip = levelStripFor(static_cast<int>(_allClassifyDataDic.size()));
    if (_levelTitleObj)
        if (RectTransform* rect = RectTransform::of(*_levelTitleObj)) {
            rect->setSizeDelta({strip.stripWidth, rect->sizeDelta().y});
            rect->setAnchoredPosition({strip.stripX, rect->anchoredPosition().y});
        }
    // The name stays centred under the strip, whatever its width.
    if (Node* title = _titleTxtNode ? _titleTxtNode->parent() : nullptr)
        if (RectTransform* rect = RectTransform::of(*title)) rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    if (_topGroupsBg)
        if (RectTransform* rect = RectTransform::of(*_topGroupsBg)) {
            rect->setSizeDelta({strip.backWidth, rect->sizeDelta().y});
            rect->setAnchoredPosition({strip.backX, rect->anchoredPosition().y});
        }
}

// ---- Dealing

void InstrumentClassify::CreateInstrumentInGroup(int index) {
    // Zeroed before the shuffle, because RandomSortInstrumentList adds the group's right cards
    // onto _groupCorrectCount one by one.
    _groupCorrectCount = 0;
    currentCorrectCount = 0;
    auto group = _allClassifyDataDic.find(index);
    if (group == _allClassifyDataDic.end()) return;
    RandomSortInstrumentList(group->second);
    // Destroyed cards can still be listed as children, as after InitGameData has cleared the row,
    // so only living ones count. With none there is nothing to fade, and the new cards are made at
    // once.
    bool anyCard = false;
    if (_groups)
        for (auto& card : _groups->children()) anyCard = anyCard || !card->destroyed();
    if (!anyCard) {
        CreateInstrumentItem();
        return;
    }
    // Stops the clock and the idle reminder during the swap, so the 0.6 seconds are not charged to
    // the child's time. CreateInstrumentItem turns play on again.
    shared().isGaming = false;
    for (auto& card : _groups->children())
        if (!card->destroyed()) fadeAll(*card, 0, kFadeSeconds, false);
    startRoutine(swapCards(kSwapSeconds), "swapCards");
}

Routine InstrumentClassify::swapCards(float delay) {
    co_await wait::seconds(delay);
    // The faded cards have done their part.
    if (_groups)
        for (auto& card : _groups->children()) pellomar::destroy(*card);
    CreateInstrumentItem();
}

void InstrumentClassify::RandomSortInstrumentList(const std::vector<ZqGameInstrumentData>& list) {
    std::vector<ZqGameInstrumentData> left = list;
    // This total is what CheckAllowNextGroup measures the boarded cards against.
    for (const auto& card : left)
        if (card.isCorrect) ++_groupCorrectCount;
    _currentSortDataList.clear();
    // The app's one random source, so that a run under `--seed` deals its cards in the same order.
    while (!left.empty()) {
        // Each draw takes its card out of `left`, so every card is dealt exactly once. The index
        // must stay below left.size(), which shrinks with each turn.
        const auto at = static_cast<std::size_t>(engine().random().range(0, static_cast<int>(left.size())));
        _currentSortDataList.push_back(left[at]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void InstrumentClassify::CreateInstrumentItem() {
    const int n = static_cast<int>(_currentSortDataList.size());
    const bool themeOne = shared().version == 1;
    float rowWidth = 0;
    for (int i = 0; i < n && _groups; ++i) {
        Node& card = TemplateLibrary::global().instantiate(kCardTemplate, _groups.get());
        card.setName("Instrument" + std::to_string(i));
        card.transform().setLocalScale({1, 1, 1});
        RectTransform* rect = RectTransform::of(card);
        // Has to come before the width is read, as the positions and the row's width are worked
        // out from it.
        if (rect && themeOne) rect->setSizeDelta(kThemeOneCard);
        const float width = rect ? rect->sizeDelta().x : 0;
        // Centres the row on 0: three cards 300 wide with a gap of 100 stand at -400, 0 and 400,
        // and the row is 1100 wide.
        if (rect) rect->setAnchoredPosition({cardX(i, n, width, _groupOffset), 0});
        rowWidth = cardRowWidth(n, width, _groupOffset);
        if (card.childCount() == 0) continue;
        ZqGameInstrument* instrument = card.child(0).get<ZqGameInstrument>();
        if (!instrument) continue;
        instrument->gamePassData = bind(this, &InstrumentClassify::SubmitData);
        instrument->gameDown = bind(this, &InstrumentClassify::onPointDown);
        instrument->SetInstrument(_currentSortDataList[static_cast<std::size_t>(i)]);
        if (Image* back = card.get<Image>()) {
            const auto& sprite = themeOne ? _itemPre_bgV1 : _itemPre_bgV0;
            if (sprite) back->setSprite(sprite);
        }
        // Comes after the card's content and back are set, because the fade takes the alpha it
        // finds as its goal.
        fadeAll(card, 1, kFadeSeconds, true);
    }
    fitCardRow(rowWidth);
    // On the first deal the flag is still down and the cards wait for BranchPlay or PlayGame; on
    // later deals this ends the stop made for the swap.
    if (_playTipsVoiceOver && !ended_) shared().isGaming = true;
    log("游戏开始");
    isPlayMp3 = false;
}

void InstrumentClassify::fitCardRow(float rowWidth) {
    Node* row = _groups.get();
    Node* field = row ? row->parent() : nullptr;
    RectTransform* room = field ? RectTransform::of(*field) : nullptr;
    if (!row || !room) return;
    // Four cards 300 wide with gaps of 100 make 1500; a field 1334 wide leaves 1254 between the
    // margins, so the row shrinks to 0.836. A row that fits, or an empty one, keeps scale 1.
    const float scale = cardRowScale(rowWidth, room->size().x - 2 * kCardRowMargin);
    row->transform().setLocalScale({scale, scale, 1});
}

// ---- Play

bool InstrumentClassify::CheckAllowNextGroup() {
    // An attempt a wrong card ended deals no more.
    if (ended_) return true;
    // True also means "nothing to do yet": the group is unknown or right cards are still
    // outstanding. False comes only when the last group is done and the train is leaving.
    if (!_allClassifyDataDic.count(_groupIndex) || currentCorrectCount != _groupCorrectCount) return true;
    // Has to run before _groupIndex moves on. With groups 0, 2 and 5, finishing group 2 lights
    // slot 1, and group 5 is next.
    ChangeGroupImgStatus(groupSlot(_allClassifyDataDic, _groupIndex));
    const std::optional<int> next = nextGroup(_allClassifyDataDic, _groupIndex);
    if (!next) {
        PlayTrainLeaveAni();
        return false;
    }
    _groupIndex = *next;
    CreateInstrumentInGroup(_groupIndex);
    PlayMp3();
    return true;
}

float InstrumentClassify::endX() const {
    // The wider the train, the further it drives: 1000 wide with a _moveOffset of 0, it goes to x
    // = 500 + 1334 = 1834.
    return _moveOffset + _compartmentWidth * 0.5f + kDesignWidth;
}

void InstrumentClassify::TrainCompartmentFull() {
    if (!_trainGo) return;
    RectTransform* rect = RectTransform::of(*_trainGo);
    if (!rect) return;
    tween::kill(*_trainGo);
    tween::anchorPosAxis(*rect, 0, endX(), kFullDriveSeconds)
        .ease(Ease::Linear)
        .onComplete(bind(this, [this] {
            // The slots are emptied only once the drive is over, so the cards leave with the train
            // instead of vanishing in view.
            if (_trainCompartment) _trainCompartment->ClearSlots();
            if (!_trainGo) return;
            _trainGo->setActive(false);
            if (RectTransform* r = RectTransform::of(*_trainGo)) r->setAnchoredPosition(_trainOriPos);
            _trainGo->setActive(true);
        }));
}

void InstrumentClassify::AddAnotherTrainComeIn() {
    if (_trainGo) _trainGo->setActive(true);
}

void InstrumentClassify::PlayTrainLeaveAni() {
    stopTips();
    isDownLoad = false;
    shared().isGaming = false;
    // Without a train to drive, or a rect to move it by, the run still has to end, so the ending
    // comes at once.
    if (!_trainGo) {
        OnGameEnd();
        return;
    }
    RectTransform* rect = RectTransform::of(*_trainGo);
    if (!rect) {
        OnGameEnd();
        return;
    }
    tween::kill(*_trainGo);
    tween::anchorPosAxis(*rect, 0, endX(), kLeaveDriveSeconds)
        .ease(Ease::Linear)
        .onComplete(bind(this, [this] {
            if (_trainCompartment) _trainCompartment->ClearSlots();
            // Has to stay ahead of OnGameEnd: when the run is played again, OnGameEnd sets
            // everything up and shows the train before it returns, and hiding it afterwards would
            // take it from the new run. The position written below is the one the new set-up uses
            // too.
            if (_trainGo) _trainGo->setActive(false);
            OnGameEnd();
            if (_trainGo)
                if (RectTransform* r = RectTransform::of(*_trainGo)) r->setAnchoredPosition(_trainOriPos);
        }));
}

// A press on a card silences the tip and starts the ten-second wait for the reminder afresh.
void InstrumentClassify::onPointDown(Node&) {
    stopTips();
    isPlayMp3 = false;
    idleSeconds_ = 0;
}

void InstrumentClassify::SetTriggerStatus(bool on) {
    if (_lightGroups) _lightGroups->setActive(on);
}

void InstrumentClassify::SubmitData(Node& card) {
    isGameError = true;
    isPlayMp3 = false;
    stopTips();
    // gamePass drops once the failure has been reported; until it is raised again, further wrong
    // cards get no second report from here.
    if (!gamePass) return;
    // The attempt is over: the wrong card boards anyway, nothing more can be played, and the failure is reported.
    shared().isGaming = false;
    // Set before the card boards, so that a call to CheckAllowNextGroup from then on returns at
    // once and neither deals another group nor sends the train off.
    ended_ = true;
    if (_trainCompartment) _trainCompartment->PutTrainCompartment(card);
    startRoutine(reportFailure(kFailureReportSeconds), "reportFailure");
    log("cuowu");
}

Routine InstrumentClassify::reportFailure(float delay) {
    // Counts real time, so the report does not depend on the speed of the game's clock.
    co_await wait::realSeconds(delay);
    GameResult result(ResultChannel::Record);
    result.info.status = 0;
    result.info.level = 0;
    result.info.passCut = 1;
    result.info.allCut = 0;
    result.info.isCanNext = true;
    // The host's end card tells the child why the attempt ended.
    result.info.isShowDefaultPanel = true;
    result.info.isDoReMi = false;
    result.info.postToServerId = materialId;
    result.info.integral = integral;
    result.info.showIntegralTime = showIntegralTime;
    result.info.jsonData = getResultData();
    // A fixed verdict rather than verdictOfRun, whose rule forgives one wrong drop for six boarded
    // cards (1 * 6 <= 6); here a single wrong card fails the attempt.
    result.verdict = GameVerdict::of(false, 0, 1, std::nullopt, "这件乐器不坐这列火车哦");
    report(std::move(result));
    gamePass = false;
}

void InstrumentClassify::onFrame() {
    // Time adds up only while play is on, so pauses, card swaps and the final drive stay out of
    // the record.
    if (!shared().isGaming) return;
    _totalTime += Time::delta();
    // A child who waits hears the task again, and sees the speaker beat, however long the wait.
    if (isPlayMp3) idleSeconds_ = 0;
    else idleSeconds_ += Time::delta();
    if (idleSeconds_ < kNudgeAfter || !isDownLoad) return;
    idleSeconds_ = 0;
    if (_voiceAni) {
        // Finishes the earlier beat before a new one starts, so that the icon is back at its own
        // size and the punches do not add up.
        tween::kill(*_voiceAni, true);
        tween::punchScale(*_voiceAni, {0.2f, 0.2f, 0}, 0.8f).loops(2);
    }
    playTip(_groupIndex);
}

std::string InstrumentClassify::getResultData() const {
    const ClassifyGameManager& m = ClassifyGameManager::Instance();
    // Reads the counts as they stand now, so it must run before a new set-up resets them. One
    // wrong drop in eight drags gives 87.5, recorded as 88; 62.5 seconds become a total_time of
    // 62, while time_consumed keeps the fraction.
    return classifyResultJson({_totalTime, _gameIDStr, mode, m.clickNum, m.dragNum, m.wrongNum});
}

GameVerdict InstrumentClassify::verdictOfRun() const {
    const ClassifyGameManager& m = ClassifyGameManager::Instance();
    // One wrong drop fails a run of five boarded cards (6 > 5) and passes one of six (6 <= 6).
    return classifyVerdict(m.boardedNum, m.wrongNum);
}

// ---- The end

void InstrumentClassify::OnGameEnd() {
    // On the stage the end goes to the capture callbacks alone; no result is reported.
    if (IsEnterStageShow()) {
        if (captureVideoCallBack) captureVideoCallBack();
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        return;
    }
    ended_ = true;
    shared().isGaming = false;
    // A challenge whose attempt a wrong card ended reports that, and only that.
    if (isGameError && challengeRunning) {
        isGameError = false;
        return;
    }
    // In a challenge isGameError is false by now, since the branch above has returned otherwise.
    // Under version 1 with totalIndex 3 and gameCount starting at 0, the counts 1 and 2 play again
    // and 3 reports, which makes three plays.
    const ClassifyEnd end = classifyEndFor({shared().version, challengeRunning, isGameError, totalIndex, gameCount,
                                            GetCurrentGameMode() == LittleGameMode::TestLibrary});
    if (shared().version == 1 && totalIndex < 2) {
        isDownLoad = false;
        downLoadIndex = -1;
    }
    switch (end.kind) {
    case ClassifyEndKind::PlayAgain:
        gameCount = end.gameCount;
        stopTips();
        // SetData leaves gameCount alone, so the plays in a row keep adding up. It also leaves
        // play off, which is why BranchPlay has to follow.
        SetData(curData);
        BranchPlay();
        return;
    case ClassifyEndKind::AskAgainOrOn: askAgainOrOn(); return;
    case ClassifyEndKind::None: return;
    case ClassifyEndKind::Report:
    case ClassifyEndKind::Numbers:
        if (totalIndex >= 2) {
            gameCount = end.gameCount;
            log("游戏结束");
            isDownLoad = false;
            downLoadIndex = -1;
        }
        reportEnd(end);
        if (challengeRunning && shared().version == 1) {
            gamePass = true;
            log("xiayiti");
        }
        return;
    }
}

void InstrumentClassify::reportEnd(const ClassifyEnd& end) {
    // Serves both OnGameEnd and the dialog; the caller's ClassifyEnd decides the channel and the
    // three flags, the rest is the same for every ending.
    GameResult result(end.kind == ClassifyEndKind::Numbers ? ResultChannel::Numbers : ResultChannel::Record);
    result.info.status = 0;
    result.info.score = 0;
    result.info.level = 0;
    result.info.passCut = 0;
    result.info.allCut = 0;
    result.info.jsonData = getResultData();
    result.info.integral = integral;
    result.info.showIntegralTime = showIntegralTime;
    result.info.postToServerId = materialId;
    result.info.isShowDefaultPanel = end.isShowDefaultPanel;
    result.info.isPostToServer = end.isPostToServer;
    result.info.isCanNext = end.isCanNext;
    result.verdict = verdictOfRun();
    report(std::move(result));
}

void InstrumentClassify::askAgainOrOn() {
    // The child chooses: play the same train again, or go on, which ends the run with its record.
    PanelManager::Instance().ShowDialogPanel(
        bind(this,
             [this](int choice) {
                 // Only 2, the second button, plays again; any other answer goes on and reports
                 // the run.
                 if (choice == 2) {
                     isDownLoad = false;
                     downLoadIndex = -1;
                     SetData(curData);
                     BranchPlay();
                     return;
                 }
                 // The child has already answered a dialog, so the default panel is left out; the
                 // record is still posted, as isPostToServer starts out true.
                 ClassifyEnd on;
                 on.kind = ClassifyEndKind::Report;
                 on.isShowDefaultPanel = false;
                 on.isCanNext = true;
                 reportEnd(on);
             }),
        "真棒", "所有乐器都坐上了火车！", "继续学习", "再来一次", node());
}

// ---- Host control

void InstrumentClassify::BranchPlay() {
    if (startCaptureCallBack) {
        startCaptureCallBack();
        if (setGameStatusCallBack) setGameStatusCallBack(true);
    }
    // A stage show gets its capture started above but leaves here, before play is switched on.
    if (IsEnterStageShow()) return;
    _playTipsVoiceOver = true;
    if (!ended_) shared().isGaming = true;
}

// Starts play without the capture callbacks and without the stage check that BranchPlay makes.
void InstrumentClassify::PlayGame() {
    _playTipsVoiceOver = true;
    if (!ended_) shared().isGaming = true;
}

void InstrumentClassify::BranchPause() {
    if (IsEnterStageShow() && setGameStatusCallBack) setGameStatusCallBack(false);
    shared().isGaming = false;
    stopTips();
}

// Also lets go of the loaded clips, after which playTip finds nothing to play until a new set-up
// loads them again.
void InstrumentClassify::BranchBack() {
    customAudioClipList.clear();
    downLoadIndex = -1;
    shared().isGaming = false;
    stopTips();
}

// ---- Spoken tips

void InstrumentClassify::LoadMusic(const std::string& url, int key) {
    ++audioCount;
    log("tip download " + std::to_string(audioCount));
    MaterialMedia::sound(MaterialMedia::source(url), bind(this, [this, key](std::shared_ptr<AudioClip> clip) {
                             if (!clip) {
                                 // A failed tip is only logged; the game goes on, and playTip
                                 // stays silent for that group.
                                 logError("a spoken tip could not be had: group " + std::to_string(key));
                                 return;
                             }
                             customAudioClipList[key] = std::move(clip);
                             ++downLoadIndex;
                             // Group 0's clip opens the tips for the whole run: the reminder, the
                             // voice button and the delayed tip all check isDownLoad, so a clip
                             // that arrives earlier for another group waits.
                             if (key == 0) {
                                 isDownLoad = true;
                                 if (!isPlayMp3) playTip(0);
                             }
                             log("isdownload");
                         }));
}

void InstrumentClassify::playTip(int key) {
    auto clip = customAudioClipList.find(key);
    if (clip == customAudioClipList.end() || !clip->second || !audio) return;
    isPlayMp3 = true;
    audio->playOneShot(clip->second.get());
    // Playing once gives no signal at the end, so the clip's length is timed instead. Killing the
    // tween here also ends the endless beat that OnVoiceTipClick starts.
    after(clip->second->length(), bind(this, [this] {
              isPlayMp3 = false;
              if (_voiceAni) tween::kill(*_voiceAni, true);
          }));
}

// Silences both this game's own source and the shared AudioManager. isPlayMp3 is not touched:
// onDisabled, onPointDown and SubmitData clear it themselves.
void InstrumentClassify::stopTips() {
    if (audio) audio->stop();
    AudioManager::Instance()->StopMp3();
    if (_voiceAni) tween::kill(*_voiceAni, true);
}

void InstrumentClassify::PlayMp3() {
    stopTips();
    // The group is read when the half second is over, not when the wait begins, so the tip belongs
    // to the group in play by then.
    after(kTipDelay, bind(this, [this] {
              if (!isPlayMp3 && isDownLoad) playTip(_groupIndex);
          }));
}

void InstrumentClassify::OnVoiceTipClick() {
    // Repeats without end until playTip's end callback or stopTips kills it.
    if (_voiceAni) tween::punchScale(*_voiceAni, {0.2f, 0.2f, 0}, 0.8f).loops(-1);
    // Both the flag and the source are checked, so that pressing again while a tip is heard does
    // not lay a second one over it.
    if (isDownLoad && !isPlayMp3 && audio && !audio->isPlaying()) playTip(_groupIndex);
}

} // namespace pellomar::trains
