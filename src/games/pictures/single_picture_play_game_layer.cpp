/*
 * Runs the single-picture game from loading to the result. InitData prepares the panel and the
 * score, and showPicture puts up one beat after another; curPictureBeatIndex is by then one past
 * the beat on show. Answers come from the on-screen keys or from the listener, and isDoTunering
 * decides which counts. An answer or a time-out sets leaving_, slides the picture away and leads
 * through layoutCurrentTwoBirdBeatNode to the next picture or to endGame. Pictures may arrive
 * late, so callbacks hold a Ref to the image and test it again.
 */
#include "games/pictures/single_picture_play_game_layer.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/timing/timer.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/media/material_media.h"
#include "game_kit/piano/keyboard_manager.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_nodes.h"
#include "notation/birdstaff/bird_staff_rules.h"
#include "platform/anim/tween.h"
#include "platform/scene/time.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

namespace pellomar::pictures {

namespace {
constexpr const char* kRightSound = "mp3/Game/PianoGame/ohYeah.mp3";
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
constexpr const char* kPianoTip = "mp3/Game/PictureGame/pianoTip.mp3";
constexpr const char* kKeyboardTip = "mp3/Game/PictureGame/keyboardTip.mp3";
constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr const char* kHintTimer = "timer";
constexpr const char* kWaitTimer = "WaitTimeModeNote";
// One picture is on show at a time, with at most three markers; the pools grow if ever more are wanted.
constexpr int kNodePoolSize = 2, kImagePoolSize = 8;
constexpr float kHeardRightHz = 7;
constexpr float kPulseScale = 1.3f, kPulseSeconds = 0.2f;
constexpr float kShakeScale = 1.1f, kShakeSeconds = 0.2f;
const PictureWords kWords{"Cry"};

// Tells the wrong look by the word "error" in the sprite's name or path, so renaming that art
// changes wrongFeedback.
bool showsError(const Image& image) {
    const Sprite* s = image.sprite();
    return s && (s->name().find("error") != std::string::npos || s->path().find("error") != std::string::npos);
}

void playSound(const char* file) { AudioManager::Instance()->PlayMp3(packagedFile(file), {}, {}, 1); }

// Resets the pointer after deleting the timer, so calling this twice, or without a timer, does
// nothing.
void dropTimer(std::shared_ptr<Timer>& timer) {
    if (timer) Timer::DelTimer(timer);
    timer.reset();
}

} // namespace

const std::vector<std::string>& SinglePicturePlayGameLayer::pictureNames() {
    // Built once and kept. Its order is what InitPanel pairs with picturePaths, so the two lists
    // have to be changed together.
    static const std::vector<std::string> names = allPictureNames(kWords);
    return names;
}

void SinglePicturePlayGameLayer::describe(Type<SinglePicturePlayGameLayer>& type) {
    type.field("keyboardObj", &SinglePicturePlayGameLayer::keyboardObj)
        .field("maskObj", &SinglePicturePlayGameLayer::maskObj)
        .field("testButton", &SinglePicturePlayGameLayer::testButton)
        .field("clefCard", &SinglePicturePlayGameLayer::clefCard)
        .field("pianoImg", &SinglePicturePlayGameLayer::pianoImg)
        .field("keyboardImg", &SinglePicturePlayGameLayer::keyboardImg)
        .field("selectPianoSprite", &SinglePicturePlayGameLayer::selectPianoSprite)
        .field("notSelectPianoSprite", &SinglePicturePlayGameLayer::notSelectPianoSprite)
        .field("selectkeyboardSprite", &SinglePicturePlayGameLayer::selectkeyboardSprite)
        .field("notSelectkeyboardSprite", &SinglePicturePlayGameLayer::notSelectkeyboardSprite)
        .field("picturePaths", &SinglePicturePlayGameLayer::picturePaths)
        .field("picture_type", &SinglePicturePlayGameLayer::picture_type)
        .field("isShowBeatNumber", &SinglePicturePlayGameLayer::isShowBeatNumber)
        .field("isDoTunering", &SinglePicturePlayGameLayer::isDoTunering)
        .method("SelectToggleCallBack", &SinglePicturePlayGameLayer::SelectToggleCallBack)
        .method("testChange", &SinglePicturePlayGameLayer::testChange);
}

// ---- Life of the object ----------------------------------------------------------------------------------------

void SinglePicturePlayGameLayer::onCreated() {
    LittleGameBase::onCreated();
    picturePlayGameInstance.reset(this);
}

void SinglePicturePlayGameLayer::onFirstFrame() {
    if (Node* b = testButton.get()) b->setActive(false);
    ReloadKeyBoard();
}

void SinglePicturePlayGameLayer::ReloadKeyBoard() {
    if (KeyboardManager* k = keyboardObj ? keyboardObj->get<KeyboardManager>() : nullptr)
        k->InitKeyboard(kKeyboardStart, kKeyboardKeys);
}

// Stops the time-out, so a picture on a disabled layer is not counted as missed.
void SinglePicturePlayGameLayer::onDisabled() { DelWaitTime(); }

void SinglePicturePlayGameLayer::onDestroyed() {
    LittleGameBase::onDestroyed();
    dropTimer(hintTimer_);
    dropTimer(waitTimer_);
    stopTune();
    // Cleared only if it still points here, as another layer may have put itself in this place
    // since.
    if (picturePlayGameInstance.get() == this) picturePlayGameInstance.reset();
}

// ---- Loading -----------------------------------------------------------------------------------------------------

void SinglePicturePlayGameLayer::InitData(const JsonNode& data) {
    const std::string text = data.dump();
    // The same data on a finished panel just restarts the run, without making the pools again or
    // parsing the score.
    if (!jsonStr.empty() && jsonStr == text && panelReady_) {
        ResetData();
        return;
    }
    isPlay = false;
    // Runs while curPitchArr still holds the old picture's keys, which are the ones to put out.
    ClearHighLight();
    DelWaitTime();
    stopTune();
    jsonStr = text;
    const JsonNode& level = data["game_data"][0];
    const JsonNode& md = level["material_data"][0];
    pictureType = md["picture_type"].asInt();
    // Two fields with similar names: pictureType keeps the number as given and chooses the look,
    // while picture_type is 1 for pictures by address and 0 otherwise. A picture type of 2 gives 2
    // and 0.
    picture_type = pictureType == 1 ? 1 : 0;
    // Only a missing wait_time gets the default; a given 0 or less turns the time-out off in
    // WaitTimeModeNote.
    waitTime = md["wait_time"].isMissing() ? kDefaultWait : md["wait_time"].asFloat();
    isShowBeatNumber = md["isShowNumber"].asInt();
    beatImageArr.clear();
    for (const JsonNode& e : md["beatImageArr"].items())
        beatImageArr.push_back({e["pitch"].asInt(), MaterialMedia::source(e["imgUrl"].asString()),
                                MaterialMedia::source(e["wrongImg"].asString())});
    // Has to come before initData, which puts up the first picture and so needs the pools, the
    // content node and the sprite paths.
    InitPanel();
    const std::string qvt = md["qvt"].asString();
    initData(qvt.empty() ? std::string() : lessonPath(qvt));
    const std::string bg = level["bgImg"].asString();
    if (!bg.empty() && bgImg)
        MaterialMedia::picture(MaterialMedia::source(bg), bind(this, [this](std::shared_ptr<Sprite> picture) {
                                   if (picture && bgImg) bgImg->setSprite(std::move(picture));
                               }));
}

void SinglePicturePlayGameLayer::InitPanel() {
    pathsByName.clear();
    const auto& names = pictureNames();
    if (picturePaths.size() != names.size())
        logError("图片数目不对：" + std::to_string(picturePaths.size()) + " / " + std::to_string(names.size()));
    // Pairs name and path by position, up to the end of the shorter list. With a wrong count,
    // names past the last path simply have no sprite, and spriteNamed gives null for them.
    for (std::size_t k = 0; k < names.size() && k < picturePaths.size(); ++k) pathsByName[names[k]] = picturePaths[k];

    // The pooled parts of a picture: bare nodes to hold a picture, images for the pictures and their markers.
    ObjectPool& pools = ObjectPool::getInstance();
    Node& holder = node().addChild("ccNode");
    holder.add<RectTransform>();
    pools.createPool(SinglePictureNode::kNodePool, kNodePoolSize, holder);
    Node& image = node().addChild("imageNode");
    image.add<RectTransform>();
    Image& img = image.add<Image>();
    // Black and deaf to touches suits a marker; drawBeatNode and finishPicture set both anew for
    // the picture itself.
    img.setColor(Color::rgb(0x000000));
    img.raycastTarget = false;
    pools.createPool(SinglePictureNode::kImagePool, kImagePoolSize, image);
    spriteNode.reset(&image);

    screen_.find(node());
    contentNode = screen_.contentNode;
    singlePictureBeatContentNode = screen_.singlePictureBeatContentNode;
    scoreText = screen_.scoreText;
    selectPianoToggle = screen_.selectPianoToggle;
    bgImg = screen_.bg;
    keyboardManager = keyboardObj ? keyboardObj->get<KeyboardManager>() : nullptr;
    if (scoreText) scoreText->setText("0");
    clearPictures();
    if (selectPianoToggle) {
        // InitPanel can run again with new data; without clearing, one switch would call
        // SelectToggleCallBack several times.
        selectPianoToggle->onValueChanged.clear();
        selectPianoToggle->onValueChanged.add(bind(this, &SinglePicturePlayGameLayer::SelectToggleCallBack));
    }
    setSwitch(true, false);
    if (keyboardManager) keyboardManager->onKeyDownToPitch = bind(this, &SinglePicturePlayGameLayer::OnKeyDownCallBack);
    screen_.fitBand(node());
    // Set at the end, since it allows InitData to take its shortcut.
    panelReady_ = true;
}

void SinglePicturePlayGameLayer::initData(const std::string& qvtPath) {
    std::string path = qvtPath;
    // An empty or missing score is replaced by the packaged demo, so the game still has beats to
    // show.
    if (path.empty() || !fileExists(path)) {
        logError("乐谱不存在，用示例乐谱：" + path);
        path = packagedFile(kDemoScore);
    }
    const float width = RectTransform::of(node()) ? RectTransform::of(node())->rect().width : 1334;
    RenderInfor info;
    info.viewWidth = width;
    info.viewHeight = spaceHeight * 4;
    info.spaceHeight = spaceHeight;
    info.baseNoteWidth = 60;
    info.type = 1;
    QVTParse::newQvtRender();
    const QvtConfig config(0);
    QVTParse::parse(path, &config);
    const MusicScoreRender render = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
    beats.clear();
    // These values stand when the score has no track or no measure; drawClef reads them to decide
    // whether a clef is drawn.
    firstMeasureIndex = -1;
    firstClef = 1;
    if (render.trackRenderArr.count() > 0) {
        // Only the first track is played; beats of further tracks are not read.
        const TrackRender& track = render.trackRenderArr[0];
        for (const BeatRender& b : track.beatRenderArr) beats.push_back(pictureBeatData(b));
        if (track.measureRenderArr.count() > 0) {
            firstMeasureIndex = track.measureRenderArr[0].measureRenderIndex;
            firstClef = track.measureRenderArr[0].clef;
        }
    }
    spreadMusicScore(0);
}

void SinglePicturePlayGameLayer::spreadMusicScore(int) {
    // Starts a run from the top for both a fresh score and a reset. For a score of rest, rest,
    // note the loop below stops at index 2; a score of rests alone shows no picture.
    curPictureBeatIndex = 0;
    // One entry per beat, so that an index valid for beats is valid here as well.
    keyDatasArr.assign(beats.size(), KeyData{});
    tally_ = {};
    // Cleared before the first picture goes up, because the wait timer does not start once the
    // game has ended.
    ended_ = false;
    // A score may begin with a rest, which has no picture: the first picture is the first beat with keys.
    while (curPictureBeatIndex < static_cast<int>(beats.size()) &&
           beats[static_cast<std::size_t>(curPictureBeatIndex)].rest)
        ++curPictureBeatIndex;
    if (curPictureBeatIndex < static_cast<int>(beats.size())) showPicture(curPictureBeatIndex, true);
}

void SinglePicturePlayGameLayer::ResetData() {
    setSwitch(true, false);
    // Set without notice because isPlay may still be true here, and the toggle's callback would
    // then play the tip sound.
    if (selectPianoToggle) selectPianoToggle->setIsOnWithoutNotify(true);
    if (scoreText) scoreText->setText("0");
    isPlay = false;
    score = 0;
    // Comes before spreadMusicScore, which replaces the pitches whose keys have to be put out.
    ClearHighLight();
    DelWaitTime();
    clearPictures();
    ddSinglePictureNode.setKeyDown(false);
    toneDataQueue.clear();
    // isPlay is false by now, so the first picture waits without a time-out or hint until
    // BranchPlay.
    spreadMusicScore(0);
}

// ---- Pictures ----------------------------------------------------------------------------------------------------

std::shared_ptr<Sprite> SinglePicturePlayGameLayer::spriteNamed(const std::string& name) const {
    // A name whose asset could not be loaded is cached as null too, so it is looked up and logged
    // once.
    if (auto it = spritesByName.find(name); it != spritesByName.end()) return it->second;
    auto path = pathsByName.find(name);
    if (path == pathsByName.end()) return nullptr;
    Ref<Asset> asset = TemplateLibrary::global().asset("sprite", path->second);
    auto* loaded = dynamic_cast<Sprite*>(asset.get());
    if (!loaded) logError("图片不存在：" + path->second);
    // The asset store owns what it loaded; a picture shared elsewhere is shared here too.
    std::shared_ptr<Sprite> sprite;
    if (loaded) sprite = loaded->weak_from_this().lock();
    // The aliasing constructor with an empty owner gives a pointer that owns nothing. The picture
    // is not freed from here, and it must stay loaded in the asset store for as long as the cached
    // pointer is used.
    if (loaded && !sprite) sprite = std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), loaded);
    spritesByName[name] = sprite;
    return sprite;
}

void SinglePicturePlayGameLayer::JudgePictureType(int index) {
    if (index < 0 || index >= static_cast<int>(beats.size())) return;
    const PictureBeatData& beat = beats[static_cast<std::size_t>(index)];
    PictureBeat pb;
    pb.hasNotes = beat.hasNotes;
    pb.ghost = beat.ghost;
    pb.rest = beat.rest;
    pb.duration = beat.duration;
    pb.degree = beat.degree;
    // The previous hand is handed in along with the beat, so the result can depend on the pictures
    // before it.
    curHandFlag = handOf(pb, curHandFlag);
    // A beat without pitches leaves the sprites, the keys asked for and the running wait as they
    // were.
    if (beat.pitches.empty()) return;
    // Also works on the entry for this beat in keyDatasArr, which createTwoBirdGameBeat reads
    // afterwards; the choice of picture has to come before the drawing.
    pb.keyGroupType = GetKeyType(&beat.pitches, index, keyDatasArr);
    // When no picture fits, the sprites of the picture before are kept.
    if (auto names = choosePictures(pb, pictureLookOf(pictureType), kWords)) {
        laughSprite = spriteNamed(names->right);
        crySprite = spriteNamed(names->wrong);
    }
    curPitchArr = beat.pitches;
    // Just the first pitch of a chord gives the frequency that UpdatePictureFre compares with.
    needFre = pitchFrequency(curPitchArr[0]);
    DelWaitTime();
    WaitTimeModeNote();
}

bool SinglePicturePlayGameLayer::JudgePictureByLoad(int index) {
    if (index < 0 || index >= static_cast<int>(beats.size())) return false;
    const std::vector<int>& keys = beats[static_cast<std::size_t>(index)].pitches;
    if (!keys.empty()) GetKeyType(&keys, index, keyDatasArr);
    const auto found = pictureForKeys(beatImageArr, keys);
    if (!found) {
        log("没有找到匹配的pitch");
        // Tells showPicture to pass over the beat; the keys asked for and the timer are left
        // untouched.
        return false;
    }
    laughSpriteUrl = found->imgUrl;
    crySpriteUrl = found->wrongImg;
    curPitchArr = keys;
    needFre = pitchFrequency(keys[0]);
    DelWaitTime();
    WaitTimeModeNote();
    return true;
}

void SinglePicturePlayGameLayer::showPicture(int index, bool first) {
    log("index=======" + std::to_string(index));
    // These marks belong to one picture. leaving_ in particular must be cleared here, since it
    // blocks answers from the moment the picture before was settled.
    answeredWrong_ = false;
    leaving_ = false;
    shaking_ = false;
    chordPresses.clear();
    wrongTone.reset();
    rightTone.reset();
    if (picture_type == 1) {
        if (!JudgePictureByLoad(index)) {
            // Nothing to show for this beat: it is passed over, as a picture that cannot be had is.
            curPictureBeatIndex = index + 1;
            // Calls back into showPicture for the next beat, so several beats without a picture
            // are skipped in a row until one fits or the score ends.
            layoutCurrentTwoBirdBeatNode();
            return;
        }
    } else {
        JudgePictureType(index);
    }
    // Before play begins no hint is timed; BranchPlay starts the one for the picture already on
    // show.
    if (isPlay) ShowHighLight(kHintSeconds);
    ++tally_.shown;
    // Counted before the picture is made: a picture that cannot be had moves on from inside the making.
    curPictureBeatIndex = index + 1;
    createTwoBirdGameBeat(index, 0);
    if (picture_type != 1) SetSingelPictureBeatNumber(singlePictureBeatContentNode.get());
    else if (first) drawClef(kClefX);
}

void SinglePicturePlayGameLayer::drawClef(float x) {
    // The clef stands in the frame of the band, measured from its left edge: the band itself begins at the middle,
    // where the pictures come to rest.
    Node* frame = contentNode.get();
    if (!frame) return;
    if (Node* old = frame->find("celfNode")) GameObjectPanelExtend::removeFromParent(*old);
    // Hidden first, so that the early returns below do not leave an empty card standing.
    if (clefCard) clefCard->setActive(false);
    // The first measure opens the piece, so its clef is always drawn when there is one.
    if (!birdstaff::drawsClef(firstMeasureIndex, firstClef, firstClef)) return;
    Node& clef =
        drawBirdClef(*frame, BGSpriteSet::Instance(), firstClef, firstMeasureIndex == 0, spaceHeight, kClefScale, x);
    if (Image* img = clef.get<Image>()) img->setColor(palette::ink);
    // The clef and its card belong to the play: they wait under the end card.
    clef.setTag(PlayMarks::kTag);
    if (clefCard) clefCard->setTag(PlayMarks::kTag);
    RectTransform* at = RectTransform::of(clef);
    if (!at) return;
    // There is no staff to hang it on: it stands level with the pictures, in the middle of the band's height.
    const RectTransform* band = RectTransform::of(*frame);
    const float y = band ? band->rect().height / 2 : 0;
    at->setAnchors({0, 0}, {0, 0});
    at->setAnchoredPosition({x, y});
    RectTransform* card = clefCard ? RectTransform::of(*clefCard) : nullptr;
    if (!card) return;
    // The card is not scaled with the clef, so it needs the size as seen. A clef of 40 × 100 at
    // scale 0.5 counts as 20 × 50, to which the margin is added twice in each direction.
    const glm::vec2 size = at->sizeDelta() * glm::vec2(clef.transform().localScale());
    card->setAnchors({0, 0}, {0, 0});
    // With the pivot on the left edge, starting one margin before x leaves the same margin on both
    // sides.
    card->setPivot({0, 0.5f});
    card->setAnchoredPosition({x - kClefMargin, y});
    card->setSizeDelta(size + glm::vec2(2 * kClefMargin));
    clefCard->setActive(true);
    // Card and clef lie under the band, so that a picture leaving to the left passes over them.
    clefCard->setAsFirstSibling();
    // The card has just become child 0, so index 1 puts the clef directly above it and below the
    // rest.
    clef.setSiblingIndex(1);
}

Node& SinglePicturePlayGameLayer::createTwoBirdGameBeat(int index, int slot) {
    SinglePictureNode& n = ddSinglePictureNode;
    n.beat = beats[static_cast<std::size_t>(index)];
    n.keyData = keyDatasArr[static_cast<std::size_t>(index)];
    // showPicture passes slot 0, which is why the lookups below search for "ccNode-0".
    n.i = slot;
    n.curHandFlag = curHandFlag;
    n.pictureType = pictureType;
    n.pictureByUrl = picture_type;
    n.isShowBeatNumber = isShowBeatNumber;
    n.posX = birdPosX;
    n.birdSpace = spaceX;
    // Type 2 opens with the right look, the other types with the wrong one, which turns into
    // laughSprite on a right answer.
    n.birdSprite = pictureType == 2 ? laughSprite : crySprite;
    n.birdSprteUrl = laughSpriteUrl;
    // Sends the node's fetches through this layer's cache, so an address seen before needs no new
    // fetch.
    n.loadPicture = bind(this, &SinglePicturePlayGameLayer::GetImageByUrlAndCahe);
    Node& parent = singlePictureBeatContentNode ? *singlePictureBeatContentNode : node();
    const RectTransform* rt = RectTransform::of(parent);
    Node& made = n.initBeatNode(*this, parent, rt ? rt->rect().width : 1334);
    // Runs after failed drawings as well, and an image that is still inactive is the sign of
    // failure. The count made in showPicture is then taken back, and the timer started in
    // JudgePictureByLoad is stopped before the next beat.
    n.drawBeatNode(*this, bind(this, [this] {
        if (picture_type == 1 && !currentImage()) {
            // The picture could not be had: the child cannot answer it, so the run goes on without it.
            --tally_.shown;
            DelWaitTime();
            ClearHighLight();
            ddSinglePictureNode.remove();
            layoutCurrentTwoBirdBeatNode();
        }
    }));
    return made;
}

void SinglePicturePlayGameLayer::SetSingelPictureBeatNumber(Node* contentNodeObj) {
    if (!contentNodeObj) return;
    // Touches the first marker only and shows it for the value 0; a picture without markers has no
    // such node.
    if (Node* number = contentNodeObj->find("ccNode-0/imageNode/imageNode0")) number->setActive(isShowBeatNumber == 0);
}

void SinglePicturePlayGameLayer::layoutCurrentTwoBirdBeatNode() {
    // A slide or a fetch may finish after the game has ended; without this test it would put up
    // another picture.
    if (ended_) return;
    // showPicture has already moved the index on, so this is the beat to come, not the one on
    // show.
    const int index = curPictureBeatIndex;
    const int count = static_cast<int>(beats.size());
    const bool rest = index >= 0 && index < count && beats[static_cast<std::size_t>(index)].rest;
    if (stepAfter(index, count, rest) == NextStep::End) {
        endGame();
        return;
    }
    showPicture(index, false);
}

void SinglePicturePlayGameLayer::clearPictures() {
    ddSinglePictureNode.remove();
    if (Node* c = singlePictureBeatContentNode.get()) GameObjectPanelExtend::removeAllChildren(*c);
}

Node* SinglePicturePlayGameLayer::currentPicture() const {
    Node* c = singlePictureBeatContentNode.get();
    return c ? c->find("ccNode-0") : nullptr;
}

Image* SinglePicturePlayGameLayer::currentImage() const {
    Node* c = singlePictureBeatContentNode.get();
    Node* n = c ? c->find("ccNode-0/imageNode") : nullptr;
    // An inactive image is one still being fetched or one that could not be had; giving null keeps
    // answers from counting against it.
    return n && n->activeSelf() ? n->get<Image>() : nullptr;
}

// ---- Feedback ----------------------------------------------------------------------------------------------------

void SinglePicturePlayGameLayer::addPoints() {
    // A picture answered only after wrong tries is right, but earns nothing: pressing every key until one fits is
    // not reading the picture.
    if (answeredWrong_) return;
    score += kRightPoints;
    ++tally_.firstTry;
    if (!scoreText) return;
    scoreText->setText(std::to_string(score));
    Node& n = scoreText->node();
    // Points may come while the last pulse is running. Stopping it and going back to scale 1 keeps
    // the text from growing from a half-finished size.
    tween::kill(n);
    n.transform().setLocalScale({1, 1, 1});
    // Two yoyo loops take the text from 1 to 1.3 and back, 0.4 seconds in all.
    tween::scale(n, kPulseScale, kPulseSeconds).loops(2, LoopType::Yoyo);
}

void SinglePicturePlayGameLayer::slideAway(Image& image) {
    ddSinglePictureNode.slideOut(image.node(), bind(this, [this] {
                                     // The old node goes before the next picture is laid out, as
                                     // both use the name "ccNode-0".
                                     ddSinglePictureNode.remove();
                                     layoutCurrentTwoBirdBeatNode();
                                 }));
}

// The index is one past the beat on show, so the name counts from one: beat 0 is "picture 1".
std::string SinglePicturePlayGameLayer::pictureName() const { return "picture " + std::to_string(curPictureBeatIndex); }

void SinglePicturePlayGameLayer::UpdatePicture(bool isCorrect) {
    Image* image = currentImage();
    if (!image) return;
    if (!isCorrect) {
        // Set before the feedback; addPoints reads it later, so a right answer after this one
        // earns nothing.
        answeredWrong_ = true;
        judgedAnswer(false, pictureName());
        playSound(kWrongSound);
        wrongFeedback();
        return;
    }
    if (leaving_) return;
    // Set before the right picture is fetched, because further answers can come in while the fetch
    // is under way.
    leaving_ = true;
    DelWaitTime();
    // The image may be gone when the picture arrives. The answer is then still judged and scored,
    // and only the slide is left out.
    Ref<Image> shown(image);
    Callback<void()> finish = bind(this, [this, shown] {
        judgedAnswer(true, pictureName());
        playSound(kRightSound);
        addPoints();
        if (Image* img = shown.get()) slideAway(*img);
    });
    showLaughThen(*image, std::move(finish));
}

void SinglePicturePlayGameLayer::UpdatePictureFre(float fre) {
    Image* image = currentImage();
    if (!image || leaving_) return;
    // Accepts less than 7 Hz either way: for 440 Hz that is between 433 and 447, the borders
    // excluded. Written as a negated range, it also turns away a frequency that is not a number.
    if (!(fre - needFre > -kHeardRightHz && fre - needFre < kHeardRightHz)) return;
    leaving_ = true;
    ClearHighLight();
    DelWaitTime();
    // Here the points come at once, whereas UpdatePicture gives them when the right picture is in
    // place.
    addPoints();
    Ref<Image> shown(image);
    Callback<void()> finish = bind(this, [this, shown] {
        judgedAnswer(true, pictureName());
        playSound(kRightSound);
        if (Image* img = shown.get()) slideAway(*img);
    });
    showLaughThen(*image, std::move(finish));
}

void SinglePicturePlayGameLayer::missPicture() {
    Image* image = currentImage();
    if (!image || leaving_) return;
    // A picture left until its time is up is missed: it cries, scores nothing, and the next one comes.
    ++tally_.timedOut;
    answeredWrong_ = true;
    // Closes the picture to answers while it cries and slides out.
    leaving_ = true;
    judgedAnswer(false, pictureName() + " let go by");
    playSound(kWrongSound);
    Ref<Image> shown(image);
    Callback<void()> finish = bind(this, [this, shown] {
        if (Image* img = shown.get()) slideAway(*img);
    });
    if (picture_type == 1) {
        // finish runs whether or not the crying picture came, so a failed fetch does not hold up
        // the run.
        GetImageByUrlAndCahe(crySpriteUrl, bind(this, [shown, finish = std::move(finish)](std::shared_ptr<Sprite> got) {
                                 if (got && shown) shown->setSprite(std::move(got));
                                 finish();
                             }));
        return;
    }
    tween::kill(image->node());
    image->node().transform().setLocalScale({1, 1, 1});
    image->setSprite(crySprite);
    finish();
}

void SinglePicturePlayGameLayer::showLaughThen(Image& image, Callback<void()> finish) {
    if (picture_type == 1) {
        // A right picture that cannot be had still lets the run go on.
        Ref<Image> shown(&image);
        GetImageByUrlAndCahe(laughSpriteUrl, bind(this, [shown, finish = std::move(finish)](std::shared_ptr<Sprite> got) {
                                 if (got && shown) shown->setSprite(std::move(got));
                                 finish();
                             }));
        return;
    }
    // A shake from a wrong try may still be running; it is stopped and the size put back before
    // the picture changes.
    tween::kill(image.node());
    image.node().transform().setLocalScale({1, 1, 1});
    image.setSprite(laughSprite);
    finish();
}

void SinglePicturePlayGameLayer::GetImageByUrlAndCahe(const std::string& path,
                                                      Callback<void(std::shared_ptr<Sprite>)> done) {
    if (auto it = List_ImageCahe.find(path); it != List_ImageCahe.end()) {
        // A cached picture is handed over within this very call, so callers have to set their
        // flags before asking.
        done(it->second);
        return;
    }
    MaterialMedia::picture(path, bind(this, [this, path, done = std::move(done)](std::shared_ptr<Sprite> got) {
                               // Failures are not cached, so a later request for the same address
                               // tries again.
                               if (got) List_ImageCahe.try_emplace(path, got);
                               done(std::move(got));
                           }));
}

void SinglePicturePlayGameLayer::shake(Image& image, Callback<void()> after) {
    Node& n = image.node();
    tween::kill(n);
    // A shake that is cut off leaves its size behind, so each one starts again from 1, goes up to
    // 1.1 and comes back.
    n.transform().setLocalScale({1, 1, 1});
    shaking_ = true;
    tween::scale(n, kShakeScale, kShakeSeconds)
        .loops(2, LoopType::Yoyo)
        .onComplete(bind(this, [this, after = std::move(after)] {
            shaking_ = false;
            after();
        }));
}

void SinglePicturePlayGameLayer::wrongFeedback() {
    Image* image = currentImage();
    if (!image || leaving_) return;
    Ref<Image> shown(image);
    if (picture_type == 1) {
        GetImageByUrlAndCahe(crySpriteUrl, bind(this, [this, shown](std::shared_ptr<Sprite> got) {
                                 Image* img = shown.get();
                                 // The right answer may have come during the fetch; the crying
                                 // picture must not cover the laughing one.
                                 if (!img || leaving_) return;
                                 if (got) img->setSprite(std::move(got));
                                 shake(*img, bind(this, [this, shown] {
                                     // An address picture opens with laughSpriteUrl, so that is
                                     // the one it goes back to after the shake.
                                     GetImageByUrlAndCahe(laughSpriteUrl,
                                                          bind(this, [this, shown](std::shared_ptr<Sprite> back) {
                                                              if (Image* i = shown.get(); i && back && !leaving_)
                                                                  i->setSprite(std::move(back));
                                                          }));
                                     if (Image* i = shown.get()) i->node().transform().setLocalScale({1, 1, 1});
                                 }));
                             }));
        return;
    }
    // A picture already in its wrong look stays as it is; one that is shaking keeps the picture it will go back to.
    if (showsError(*image) || shaking_) return;
    // Keeps the picture on show rather than assuming which one it was, since the opening look
    // depends on pictureType.
    std::shared_ptr<Sprite> before = image->sharedSprite();
    image->setSprite(crySprite);
    shake(*image, bind(this, [this, shown, before] {
        Image* img = shown.get();
        // If the picture was answered during the shake, its new sprite stays.
        if (!img || leaving_) return;
        img->setSprite(before);
        img->node().transform().setLocalScale({1, 1, 1});
    }));
}

void SinglePicturePlayGameLayer::ShowHighLight(float delayTime) {
    // One hint is pending at a time: a wrong answer replaces the long wait with a short one.
    dropTimer(hintTimer_);
    hintTimer_ = Timer::AddTimer(delayTime, kHintTimer, false, true, 0);
    hintTimer_->OnCompleted(bind(this, [this] {
        hintTimer_.reset();
        // The keys are read when the timer fires, so the hint lights those asked for at that
        // moment.
        if (KeyboardManager* k = keyboardManager.get())
            for (int p : curPitchArr) k->OnLightKeyForPitch(p);
    }));
}

void SinglePicturePlayGameLayer::ClearHighLight() {
    // Drops a hint that is still to come as well as putting out the lit keys, which would
    // otherwise light up again later. It has to run before curPitchArr changes.
    dropTimer(hintTimer_);
    if (KeyboardManager* k = keyboardManager.get())
        for (int p : curPitchArr) k->OnClearLightKey(p);
}

void SinglePicturePlayGameLayer::WaitTimeModeNote() {
    // One time-out, and only while the game runs: a pause or the end stops it, play starts it again.
    dropTimer(waitTimer_);
    if (waitTime <= 0 || !isPlay || ended_) return;
    waitTimer_ = Timer::AddTimer(waitTime, kWaitTimer, false, true, 0);
    waitTimer_->OnCompleted(bind(this, [this] {
        waitTimer_.reset();
        // Refuses key presses from here on, before the picture is counted as missed.
        ddSinglePictureNode.setKeyDown(false);
        ClearHighLight();
        missPicture();
    }));
}

void SinglePicturePlayGameLayer::DelWaitTime() { dropTimer(waitTimer_); }

// ---- Answers -----------------------------------------------------------------------------------------------------

void SinglePicturePlayGameLayer::OnKeyDownCallBack(std::vector<int> pitchArr) {
    // Keys count only when the picture has arrived, the keyboard is the chosen input and the game
    // is running.
    if (!ddSinglePictureNode.isKeyDown() || isDoTunering || !isPlay) return;
    log("按下键盘");
    if (pitchArr.empty() || curPitchArr.empty()) return;
    const Verdict verdict = chordPresses.press(pitchArr, curPitchArr);
    // No verdict yet means a chord still being pressed; nothing is shown or counted.
    if (verdict == Verdict::None) return;
    if (verdict == Verdict::Right) {
        ClearHighLight();
        // Shuts the picture to further keys, so one picture cannot be answered twice.
        ddSinglePictureNode.setKeyDown(false);
        UpdatePicture(true);
        DelWaitTime();
        return;
    }
    // A wrong press gives the child the full wait again, with the keys lit at once.
    JudgePictureType(curPictureBeatIndex - 1);
    UpdatePicture(false);
    // Comes after the picture's answer is shown and replaces any hint already timed.
    ShowHighLight(kWrongHintSeconds);
}

void SinglePicturePlayGameLayer::startTune() {
    log("startTune-----");
    listening = PitchListener::shared().subscribe(
        TuneCallBackDelegate(bind(this, &SinglePicturePlayGameLayer::tuneCallBack)), {.volume = true});
}

void SinglePicturePlayGameLayer::stopTune() { listening.cancel(); }

void SinglePicturePlayGameLayer::tuneCallBack(float fre, float amp) {
    // The subscription goes on during a pause and in keyboard mode; this flag is what makes the
    // readings count or not.
    if (!isDoTunering) return;
    dealWithFreData(ToneDataFilter::frame(fre, amp));
}

void SinglePicturePlayGameLayer::dealWithFreData(const ToneData& data) {
    const ToneData filtered = toneDataQueue.filterToneData(data);
    // While the heard answer is shown, readings are thrown away with the queue, so the tail of
    // that note is not judged against the next picture.
    if (ddSinglePictureNode.isShowMatch()) {
        toneDataQueue.clear();
        return;
    }
    if (filtered.fre > 0) {
        log("effectiveFre======" + std::to_string(filtered.fre));
        // The note asked for is played once it has held: every other reading is timed too, so that a change of
        // tone starts the hold again.
        const auto now = static_cast<float>(Time::unscaledNow());
        // A matching reading has to hold in rightTone before it goes on to JudgeCurFre; one that
        // does not match goes on at once and is held back there by wrongTone.
        if (judgeHeard(filtered.fre, curPitchArr) != Verdict::Right) rightTone.follow(filtered.fre, now);
        else if (!rightTone.hear(filtered.fre, now)) return;
        JudgeCurFre(filtered.fre);
    } else {
        // A note that wavers is still the one held: the readings the filter lets by go on timing it.
        const auto now = static_cast<float>(Time::unscaledNow());
        // The filter gave nothing here, so the raw frequency is what keeps the timing going.
        wrongTone.waver(data.fre, now);
        rightTone.waver(data.fre, now);
    }
}

void SinglePicturePlayGameLayer::JudgeCurFre(float fre) {
    // The beat on show: the one before the next to show.
    const int index = curPictureBeatIndex - 1;
    if (index < 0 || index >= static_cast<int>(beats.size()) || beats[static_cast<std::size_t>(index)].rest) return;
    if (curPitchArr.empty() || !currentImage() || leaving_) return;
    const Verdict verdict = judgeHeard(fre, curPitchArr);
    if (verdict == Verdict::Right) {
        wrongTone.reset();
        ddSinglePictureNode.setShowMatch(true);
        // Passes the wanted frequency, not the heard one. The verdict is already right, and a
        // difference of 0 is sure to pass the window in UpdatePictureFre.
        UpdatePictureFre(needFre);
        return;
    }
    if (verdict == Verdict::Wrong) {
        // A wrong note is one try, told once it is held: the listener reports it many times a second, and the scoop
        // into the right note passes through others.
        if (!wrongTone.hear(fre, static_cast<float>(Time::unscaledNow()))) return;
        // Unlike a wrong key press, a wrong note leaves the running time-out as it is and only
        // brings the hint forward.
        ShowHighLight(kWrongHintSeconds);
        answeredWrong_ = true;
        judgedAnswer(false, pictureName());
        playSound(kWrongSound);
        wrongFeedback();
    }
}

void SinglePicturePlayGameLayer::testChange(float fre) {
    if (!isDoTunering) log("testChange_________________NotTunering!");
    if (ddSinglePictureNode.isShowMatch()) {
        toneDataQueue.clear();
        return;
    }
    // Feeds a frequency in without the filter or the hold of the right note; a wrong one still has
    // to hold in wrongTone.
    if (fre >= 0 && isDoTunering) JudgeCurFre(fre);
}

// ---- Switch, play and the end ------------------------------------------------------------------------------------

void SinglePicturePlayGameLayer::setSwitch(bool piano, bool animate) {
    isHavePiano = piano;
    // OnKeyDownCallBack refuses keys while this is set and tuneCallBack refuses readings while it
    // is not, so one of the two inputs counts at a time.
    isDoTunering = piano;
    screen_.showSwitch(piano, animate,
                       {pianoImg, keyboardImg, selectPianoSprite, notSelectPianoSprite, selectkeyboardSprite,
                        notSelectkeyboardSprite});
    if (maskObj) maskObj->setActive(piano);
}

void SinglePicturePlayGameLayer::SelectToggleCallBack(bool isOn) {
    // Switching has no effect on the input until play begins; InitPanel and ResetData set the
    // starting side through setSwitch instead.
    if (!isPlay) return;
    setSwitch(isOn, true);
    playSound(isOn ? kPianoTip : kKeyboardTip);
}

void SinglePicturePlayGameLayer::BranchPlay() {
    log("播放");
    if (ended_) return;
    // Has to be set before the wait timer is asked for, since WaitTimeModeNote does nothing while
    // the game is not playing.
    isPlay = true;
    // Gives back the listening that BranchPause switched off, but only on the piano side, so the
    // keyboard stays usable after a pause.
    if (isHavePiano) isDoTunering = true;
    // The wait starts at its full length again; time used before a pause is not taken off.
    WaitTimeModeNote();
    ShowHighLight(kHintSeconds);
    startTune();
}

void SinglePicturePlayGameLayer::BranchPause() {
    log("暂停");
    isPlay = false;
    DelWaitTime();
    // Heard notes are ignored from here though the listener stays subscribed; isPlay already turns
    // keys away.
    isDoTunering = false;
}

void SinglePicturePlayGameLayer::BranchBack() {
    // Leaving does what a pause does, and then also puts out the keys and ends the subscription.
    BranchPause();
    ClearHighLight();
    stopTune();
}

void SinglePicturePlayGameLayer::endGame() {
    if (ended_) return;
    // Set first, so that a repeated call or a late picture callback finds the game over and the
    // result is reported once.
    ended_ = true;
    isPlay = false;
    DelWaitTime();
    ClearHighLight();
    stopTune();
    // The record says nothing of the run (status 0, score 0); the card goes by the pictures answered right at the
    // first try, and shows the points the child saw.
    GameResult result(ResultChannel::Numbers);
    result.info.showIntegralTime = -1;
    result.info.integral = 3;
    // Passing takes at least half of the pictures right at the first try, compared by doubling so
    // that nothing is rounded. Of 5 pictures, 3 pass (6 >= 5) and 2 do not (4 < 5); a run that
    // showed none does not pass.
    result.verdict = GameVerdict::of(tally_.shown > 0 && 2 * tally_.firstTry >= tally_.shown, tally_.firstTry,
                                     tally_.shown, score);
    report(std::move(result));
    log("游戏结束 弹出结果页");
}

} // namespace pellomar::pictures
