/*
 * Moves a strip of note pictures leftwards under a standing cursor while a child plays the notes
 * on a real piano or on the screen's keys. The score becomes beats, and a window over the strip
 * makes and recycles the pictures as they come into view and leave it. Each frame shifts the strip
 * and then meets the beat at the cursor, whose verdict comes from the audio engine, from the pitch
 * listener in a follow run, or from the timing of the keys. curBeatIndex and nextBeatIndex follow
 * the strip's place, while preBeatIndex is the keys' own counter. Data has to be set before a part
 * is chosen, and a part chosen before play starts.
 */
#include "games/pictures/move_picture_play_game_layer.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "games/pictures/move_picture_result_panel.h"
#include "notation/birdstaff/bird_staff_nodes.h"
#include "notation/rules/span_record.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "core/nodes/kit_card.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar::pictures {

namespace {
constexpr const char* kSadSound = "mp3/Game/PictureGame/crocodile_sad.mp3";
constexpr const char* kHappySound = "mp3/Game/PictureGame/crocodile_happy.mp3";
constexpr const char* kPianoTip = "mp3/Game/PictureGame/pianoTip.mp3";
constexpr const char* kKeyboardTip = "mp3/Game/PictureGame/keyboardTip.mp3";
constexpr const char* kDemoScore = "qvt/demo.qvt";
/// The count-down's number stands over the keys, below the strip, whose first card is the title of the piece, and
/// left of the piano drawn there while a real piano is heard.
constexpr glm::vec2 kCountDownAt{-400, -210};
constexpr float kCountDownScale = 0.8f;
/// In the demonstration the strip lies along the screen's foot under the video: the number stands over the video.
constexpr glm::vec2 kDemonstrationCountDownAt{0, 180};
constexpr const char* kWaitTimer = "WaitTimeModeNote";
constexpr const char* kLightTimer = "timer";
constexpr const char* kNodePool = "ccNode";
// Syllables carry the same kind as beats. They lie in a window of their own, so the two are not
// mixed up.
constexpr int kBeatItem = 1;
constexpr int kSpritePool = 2, kNodePoolSize = 24, kImagePoolSize = 96;
constexpr float kPictureHeight = 60;
// The art is drawn at twice the size the strip shows it.
constexpr float kPictureScale = 0.25f;
/// A white key's picture, drawn at 300 × 400, at the 100 × 133 of the strip's other notes.
constexpr float kWhiteKeyPictureScale = 1.0f / 3;
/// At most this many pictures are drawn ahead when a score is handed over: a piece's notes seldom need more.
constexpr std::size_t kPicturesAhead = 24;
/// The "+10" that rises from the score badge for each right note.
constexpr const char* kFloatingPointsName = "AddScoreText";
constexpr float kPulse = 1.1f, kPulseSeconds = 0.3f, kScorePulseSeconds = 0.2f;
constexpr float kSwitchSeconds = 0.2f;
/// The two layouts: the whole screen (positions as shares of its height, from the layer's top) and the band under
/// a demonstration's video.
constexpr float kStripDrop = 0.306f, kCursorDrop = 0.358f, kStripHeight = 260;
constexpr float kVideoLayerHeight = 375, kVideoStripY = -150, kVideoCursorY = -219;
struct CursorShape {
    float pivotY, height;
};
/// The cursor reaches a little past the pictures in both: its pivot sits where its place is given. On the whole
/// screen it ends above the words under the pictures, so that its line never crosses a syllable ("一" would read
/// as "十").
constexpr CursorShape kFullCursor{0.75f, 222}, kVideoCursor{0.65f, 240};
constexpr glm::vec2 kMarkOnPiano{70.5f, 36}, kMarkOnKeyboard{208.5f, 36};
// Verdicts from 1 to 5 are right, 0 is wrong, and -1 puts the beat back to its starting picture.
constexpr int kRightFirst = 1, kRightLast = 5, kWrong = 0, kUnknown = -1;

constexpr PictureLook kValues = PictureLook::NoteValues, kFaces = PictureLook::Faces;
constexpr HandIs Right = HandIs::Right, Left = HandIs::Left, AnyHand = HandIs::Any;
constexpr DurationIs Whole = DurationIs::Whole, NotWhole = DurationIs::NotWhole, AnyLength = DurationIs::Any;
// The digits on a picture as the strip shows it: where the first one stands, the step per key, and how high.
const MarkerRow kRows[] = {
    {kThreeBlackKeys, kValues, Right, AnyLength, {12, 23, -17}}, {kThreeBlackKeys, kValues, Left, AnyLength, {14, 24, 48}},
    {kThreeBlackKeys, kFaces, AnyHand, AnyLength, {38, 38, 0}},  {kTwoBlackKeys, kValues, Right, AnyLength, {22, 26, -17}},
    {kTwoBlackKeys, kValues, Left, AnyLength, {26, 26, 48}},     {kTwoBlackKeys, kFaces, AnyHand, AnyLength, {51, 51, 0}},
    {kNotAGroup, std::nullopt, Right, Whole, {52, 0, -40}},      {kNotAGroup, std::nullopt, Right, NotWhole, {52, 0, -94}},
    {kNotAGroup, std::nullopt, Left, Whole, {52, 0, 15}},        {kNotAGroup, std::nullopt, Left, NotWhole, {52, 0, 20}},
};
const MarkerTable kMarkers{kRows, {13, 19.5f}, {10, 14}, {17.5f, 24.7f}};
const MarkerTable& movePictureMarkers() { return kMarkers; }

// Pictures are found again by this name when they leave the view or get a verdict. A beat and a
// syllable may share a name, as each is looked up under its own parent.
std::string nodeName(int index) { return "ccNode-" + std::to_string(index); }

/// A beat's or syllable's root under `parent`, named `name` and placed with its lower left at `at`.
Node& placedRoot(Node& parent, const std::string& name, glm::vec2 at) {
    // A root from the pool may still carry the place of its last user, so anchors, pivot, position
    // and size are all set anew.
    Node& root = ObjectPool::getInstance().takeOrAdd(kNodePool, parent, name);
    if (RectTransform* rt = RectTransform::of(root)) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition(at);
        rt->setSizeDelta({0, 0});
    }
    return root;
}

// Takes an end callback, which lets the piano switch start the piece when its spoken tip is over.
void playOnce(const char* file, Callback<void()> end = {}) {
    AudioManager::Instance()->PlayMp3(packagedFile(file), {}, std::move(end), 1);
}

// Works on the caller's own pointer and empties it, so dropping a timer a second time does nothing
// and the pointer can take a new one at once.
void dropTimer(std::shared_ptr<Timer>& timer) {
    if (timer) Timer::DelTimer(timer);
    timer.reset();
}

// A missing or zero-width rectangle counts as 1334, which keeps the cursor's offset, a third of
// the width, above 0 (here about 444.7).
float layerWidth(const Node& n) {
    const RectTransform* rt = RectTransform::of(n);
    return rt && rt->rect().width > 0 ? rt->rect().width : 1334;
}

/// Gives a syllable's root back with its text put away, so that a beat that takes the root next shows no words.
void recycleLyricsNode(Node& root) {
    if (Node* label = root.find("lyricsNode")) label->setActive(false);
    recycleBirdNode(root);
}

void pulse(Node& n, float to, float seconds) {
    // A pulse that begins during another would take the enlarged size as its resting size, so the
    // running tween is ended and the scale put back to 1 first. Two yoyo loops go out and back.
    tween::kill(n);
    n.transform().setLocalScale({1, 1, 1});
    tween::scale(n, to, seconds).loops(2, LoopType::Yoyo);
}
} // namespace

// ---- The picture of a beat --------------------------------------------------------------------------------------

Node* MovePictureLyricsNode::initLyricsNode(Node& parent) {
    // Makes the bare root only; drawLyricsNode then puts the words on it. The offset of the cursor
    // is added as for the beats, so words and pictures scroll alike.
    return &placedRoot(parent, nodeName(lyricsRender.lyricsRenderIndex),
                       {lyricsRender.lyricsOffsetWidth + cursorOffsetWidth, 0.02f * screenHeight});
}

void MovePictureLyricsNode::drawLyricsNode(Node& root, bool clearMode, bool verticalMode) {
    const std::string words = trimmedSyllable(lyricsRender.data);
    // An empty syllable leaves before its label is switched on. A recycled root had its label
    // switched off, so no words of an earlier syllable show.
    if (words.empty()) return;
    // A root from the pool may have its label already; the text is built once for a root and then
    // reused.
    Node* label = root.find("lyricsNode");
    if (!label) {
        label = &root.addChild("lyricsNode");
        label->add<RectTransform>();
        Text& t = label->add<Text>();
        t.setFontSize(kFontSize);
        t.raycastTarget = false;
    }
    Text* text = label->get<Text>();
    if (!text) return;
    label->setActive(true);
    Color color = palette::ink;
    // Clear mode is for the strip after a run: the words take the colour of their beat's verdict,
    // and a syllable whose beat has none stays transparent.
    if (clearMode) {
        color = {0, 0, 0, 0};
        if (beatResultDict)
            if (auto it = beatResultDict->find(lyricsRender.beatRenderIndex); it != beatResultDict->end()) {
                if (it->second == 1) color = rightColor;
                else if (it->second == 0) color = {1, 0, 0, 1};
            }
    }
    text->setColor(color);
    text->setText(words);
    // Has to be read after setText, since the width depends on the words just set.
    const float width = text->preferredWidth();
    // With the layer's radius of -30 and verticalMode on, the left edge is -width / 2: a word 50
    // wide runs from -25 to 25 around its root.
    if (RectTransform* rt = RectTransform::of(*label)) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({width, 40});
        // Under the picture, inside the strip's own band: lower, the strip's edge would cut the words off.
        rt->setAnchoredPosition({radius + 30 - (verticalMode ? width / 2 : 0), 0});
    }
}

Node* MovePictureNode::draw(Node& parent) {
    // Rests and beats without notes get no node at all, so a later lookup by name finds nothing
    // for them and their picture is never changed.
    if (beat.rest || !beat.hasNotes) return nullptr;
    Node* root = &placedRoot(parent, nodeName(index), {x, 0});
    std::shared_ptr<Sprite> shown = pictureSprite;
    // createBeatNode hands verdicts over only once the run has ended. Picture type 2 starts from
    // the laughing picture and swaps it on a 0; the other types start from the crying one and swap
    // it on a verdict above 0.
    if (resultDic)
        if (auto it = resultDic->find(index); it != resultDic->end()) {
            const bool swap = pictureType == 2 ? it->second == kWrong : it->second > 0;
            if (swap) shown = changeSprite;
        }
    Node& image = createBirdImage(shown);
    // beatImage looks the picture up by this name to change it after a verdict.
    image.setName("imageNode");
    image.setParent(root, false);
    Image* img = image.get<Image>();
    RectTransform* rt = RectTransform::of(image);
    if (img && rt) {
        img->setColor(palette::white);
        img->raycastTarget = true;
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0.5f, 0});
        rt->setAnchoredPosition({0, height});
        const bool whiteKey = keyData.keyGroupType == kNotAGroup;
        // The factor multiplies the size the image was made with, so it may be applied only once
        // to each image: a black-key picture 400 wide becomes 100.
        rt->setSizeDelta(rt->sizeDelta() * (whiteKey ? kWhiteKeyPictureScale : kPictureScale));
        // A white key's picture names its degree already; the digits tell the keys of a black-key group.
        if (!whiteKey) drawMarkers(*img, movePictureMarkers(), beat, keyData, pictureType, curHandFlag, 0);
    }
    return root;
}

// ---- The layer --------------------------------------------------------------------------------------------------

const std::vector<std::string>& MovePicturePlayGameLayer::pictureNames() {
    // Built on the first call and kept. The order matters: InitPanel pairs these names with
    // picturePaths by position.
    static const std::vector<std::string> names = allPictureNames();
    return names;
}

void MovePicturePlayGameLayer::describe(Type<MovePicturePlayGameLayer>& type) {
    // The strings are the names a lookup from outside C++ goes by, so they have to stay as they
    // are when a member is renamed.
    type.field("keyboardObj", &MovePicturePlayGameLayer::keyboardObj)
        .field("maskObj", &MovePicturePlayGameLayer::maskObj)
        .field("resultPanelObj", &MovePicturePlayGameLayer::resultPanelObj)
        .field("playBackHearPanelObj", &MovePicturePlayGameLayer::playBackHearPanelObj)
        .field("selectbgRect", &MovePicturePlayGameLayer::selectbgRect)
        .field("keyboardImg", &MovePicturePlayGameLayer::keyboardImg)
        .field("pianoImg", &MovePicturePlayGameLayer::pianoImg)
        .field("notSelectKeyboardSprite", &MovePicturePlayGameLayer::notSelectKeyboardSprite)
        .field("selectKeyboardSprite", &MovePicturePlayGameLayer::selectKeyboardSprite)
        .field("notSelectPianoSprite", &MovePicturePlayGameLayer::notSelectPianoSprite)
        .field("selectPianoSprite", &MovePicturePlayGameLayer::selectPianoSprite)
        .field("videoBgSprite", &MovePicturePlayGameLayer::videoBgSprite)
        .field("fullScreenSprite", &MovePicturePlayGameLayer::fullScreenSprite)
        .field("picturePaths", &MovePicturePlayGameLayer::picturePaths)
        .method("onScrollviewChanged", &MovePicturePlayGameLayer::onScrollviewChanged)
        .method("SelectPianoCallBack", &MovePicturePlayGameLayer::SelectPianoCallBack)
        .method("testChange", &MovePicturePlayGameLayer::testChange);
}

void MovePicturePlayGameLayer::onCreated() {
    // audioCallBack is handed to the engine without an object and finds the layer through this
    // reference. With two layers alive, the one created last receives the verdicts.
    picturePlayGameInstance.reset(this);
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    // The end of the count-down calls Play, so BranchPlay only has to start the panel, which stays
    // hidden until then.
    p._endCallBack = bind(this, &MovePicturePlayGameLayer::Play);
    _countDownPanel = CountDownPanel::Create(node(), std::move(p));
    if (CountDownPanel* c = _countDownPanel.get()) c->node().setActive(false);
}

void MovePicturePlayGameLayer::onEnabled() {
    // startAudioProcess creates an engine only when there is none; otherwise it sets the callback
    // and the recognition again, which suits a layer that is switched off and on.
    if (!isMusic) startAudioProcess();
}

void MovePicturePlayGameLayer::onFirstFrame() { recorder.create(); }

// If the wait ran out while the layer is off, WaitTimeModeNote would count a miss and set the
// strip running.
void MovePicturePlayGameLayer::onDisabled() { DelWaitTime(); }

void MovePicturePlayGameLayer::onDestroyed() {
    // Both timers complete into methods of this layer, so neither may be left running after it.
    dropTimer(waitTimer_);
    dropTimer(lightTimer_);
    stopTune();
    stopBackground();
    recorder.discard();
    recorder.release();
    // In a lesson or a game host the engine belongs to them; on its own scene the strip started it.
    if (!isInBranchTimeLine && AudioProcess::AudioPtr()) {
        AudioProcess::pause();
        AudioProcess::free();
    }
    // A newer layer may have taken the reference since, and its entry must stay.
    if (picturePlayGameInstance.get() == this) picturePlayGameInstance.reset();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::setData(const std::string& qvtPath, const std::string& musicPath,
                                       const std::string& bgPath, const std::string& coursePath,
                                       const std::string& material_type) {
    // The way in for a single piece given as file paths: isMusic is set and the run is a slow one.
    // A lesson comes in through the other setData, which reads its material from JSON.
    isPlayDemo = false;
    isSegment = false;
    isPlayAudio = 0;
    playMode = PlayMode::playSlow;
    isMusic = true;
    enableAudioRecord = true;
    isStave = true;
    // Any material type besides "0" and "1" leaves the picture type as it was.
    if (material_type == "0") pictureType = 0;
    else if (material_type == "1") pictureType = 2;
    // Comes before initData, which draws the score and needs the nodes, the view's width and the
    // picture paths found here.
    InitPanel();
    initData(qvtPath, musicPath);
    auto into = [this](const std::string& path, Ref<Image> image) {
        if (path.empty() || !image) return;
        // The picture may arrive after the image is gone, so the reference is tested again inside
        // the callback.
        MaterialMedia::picture(path, bind(this, [image](std::shared_ptr<Sprite> got) {
                                   if (got && image) image->setSprite(std::move(got));
                               }));
    };
    // Sets the default background, so it has to run before the piece's own picture is asked for;
    // afterwards it would cover that picture again.
    layOut(false);
    into(bgPath, bgImg);
    into(coursePath, cursorImg);
    UpdateSelectPianoButton();
}

void MovePicturePlayGameLayer::setData(const JsonNode& data, int part_type, std::vector<int> partArr) {
    isMusic = false;
    // Both values must be in place before InitData, which ends by cutting the score into segments:
    // a part_type of 1 cuts by beats, every other value by measures.
    isNeedNoteSection = part_type;
    eachSegmentNumsArr = std::move(partArr);
    InitData(data);
}

void MovePicturePlayGameLayer::InitData(const JsonNode& data) {
    const std::string text = data.dump();
    // The same material again keeps the parsed score and the loaded pictures, and only the run
    // goes back to its start. That needs a panel set up earlier.
    if (!curJsonStr.empty() && curJsonStr == text && panelReady_) {
        ResetData();
        return;
    }
    isInBranchTimeLine = true;
    curJsonStr = text;
    const JsonNode& level = data["game_data"][0];
    const JsonNode& md = level["material_data"][0];
    const std::string qvt = md["qvt"].asString();
    const std::string music = md["bgMusic"].asString();
    // An empty name stays empty instead of being made into a path, and addAudioTrackName then goes
    // without background music.
    musicUrl = music.empty() ? std::string() : LittleGameBase::lessonPath(music);
    if (md["picture_type"].exists()) pictureType = md["picture_type"].asInt();
    isStave = md["is_stave"].asInt() == 1;
    // With a value of 0 or less startWait sets no timer, and a follow run stands at a note until
    // it is answered.
    waitTime = md["wait_time"].exists() ? md["wait_time"].asFloat() : kDefaultWait;
    cursorUrl = md["cursor"].asString();
    bgImgUrl = level["bgImg"].asString();
    isPlayDemo = playsItself(playMode);
    // The keys lit for the score before are put out while curPitchArr still names them.
    clearLights(curPitchArr);
    InitPanel();
    initData(qvt.empty() ? std::string() : LittleGameBase::lessonPath(qvt), musicUrl);
    if (!cursorUrl.empty() && cursorImg)
        MaterialMedia::picture(MaterialMedia::source(cursorUrl), bind(this, [this](std::shared_ptr<Sprite> got) {
                                   if (got && cursorImg) cursorImg->setSprite(std::move(got));
                               }));
    // Needs the beats and measures that initData has just rendered.
    computeSegments();
}

void MovePicturePlayGameLayer::InitPanel() {
    pathsByName.clear();
    const auto& names = pictureNames();
    if (picturePaths.size() != names.size())
        logError("{}", "图片数目不对：" + std::to_string(picturePaths.size()) + " / " + std::to_string(names.size()));
    // When the lists differ in length, the pairs up to the shorter one are still made. spriteNamed
    // then gives no sprite for a name left without a path.
    for (std::size_t k = 0; k < names.size() && k < picturePaths.size(); ++k) pathsByName[names[k]] = picturePaths[k];
    // The pools hold what the beats in view use (a dozen pictures, at most three digits on each); they grow if a
    // window ever wants more, so a hand-over does not make hundreds of nodes it never shows.
    makeBirdStaffPools(kSpritePool, kNodePoolSize, kImagePoolSize);

    // These nodes are found by path each time the panel is set up, so a node renamed in the scene
    // leaves its field null.
    contentNodePanel = node().find("ContentPanel");
    contentNode = node().find("ContentPanel/ContentNode");
    beatContentNode = node().find("ContentPanel/ContentNode/BeatContentNode");
    lyricsContentNode = node().find("ContentPanel/ContentNode/LyricsContentNode");
    Node* bg = node().find("Bg");
    bgImg = bg ? bg->get<Image>() : nullptr;
    cursorObj = node().find("Cursor");
    cursorImg = cursorObj ? cursorObj->get<Image>() : nullptr;
    Node* st = node().find("Bg/ScoreBg/ScoreText");
    scoreText = st ? st->get<Text>() : nullptr;
    pianoSelectButton = node().find("PianoSelectButton");
    Node* label = node().find("PianoSelectButton/Label");
    toggleText = label ? label->get<Text>() : nullptr;
    keyboardManager = keyboardObj ? keyboardObj->get<KeyboardManager>() : nullptr;
    movePictureResultPanel = resultPanelObj ? resultPanelObj->get<MovePictureResultPanel>() : nullptr;
    viewWidth = layerWidth(node());
    // Beats are drawn this far to the right, so a beat is at the cursor when the strip's x is
    // minus its offset. With a width of 1334 the cursor stands at 444.7; a beat at offset 200 is
    // drawn at 644.7 and reaches it at x = -200.
    cursorOffsetWidth = viewWidth / 3;
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (playBackHearPanelObj) playBackHearPanelObj->setActive(false);
    if (Node* b = bitPauseBtnObj.get()) b->setActive(true);
    if (Node* b = bitBackBtnObj.get()) b->setActive(true);
    if (keyboardManager) {
        keyboardManager->InitKeyboard(kKeyboardStart, kKeyboardKeys);
        keyboardManager->onKeyDownToPitch = bind(this, &MovePicturePlayGameLayer::OnKeyDownCallBack);
    }
    if (RectTransform* rt = cursorObj ? RectTransform::of(*cursorObj) : nullptr)
        rt->setAnchoredPosition({cursorOffsetWidth, rt->anchoredPosition().y});
    if (movePictureResultPanel)
        movePictureResultPanel->onButtonClickCallback = bind(this, &MovePicturePlayGameLayer::onResultButton);
    // SelectPianoCallBack reads toggleIsOn as the choice to make and then flips it. True here
    // chooses the piano and leaves false behind, so the child's next tap chooses the keys.
    toggleIsOn = true;
    SelectPianoCallBack(true);
    // Set last, because onRectChanged may work on the panel from here on and InitData may take its
    // short way.
    panelReady_ = true;
}

void MovePicturePlayGameLayer::initData(const std::string& qvtPath, const std::string& backAudioPath) {
    std::string path = qvtPath;
    // Without a readable score the packaged one is played, so the strip is not left empty.
    if (path.empty() || !fileExists(path)) {
        logError("{}", "乐谱不存在，用示例乐谱：" + path);
        path = packagedFile(kDemoScore);
    }
    RenderInfor info;
    info.baseNoteWidth = 100;
    info.type = 1;
    info.spaceHeight = spaceHeight;
    info.viewWidth = viewWidth;
    info.viewHeight = spaceHeight * 4;
    // render is not handed the parsed score and works from what parse left behind, so these calls
    // belong together in this order.
    QVTParse::newQvtRender();
    const QvtConfig config(0);
    const auto parsed = QVTParse::parse(path, &config);
    Array<int> tracks;
    // Only lyrics on a track of their own have to be asked for: index 3 gives the list {0, 3},
    // while 0 or -1 leaves it empty.
    if (parsed.lyricsTrackIndex != 0 && parsed.lyricsTrackIndex != -1)
        tracks = Array<int>(std::vector<int>{0, parsed.lyricsTrackIndex});
    musicScoreRender = QVTParse::render(info, tracks, Array<int>(), -1, 1);
    // spreadMusicScore draws the strip at its present place, so it is put back to the start first.
    setContentX(0);
    spreadMusicScore(0);
    hasBackAudioFile = false;
    if (AudioProcess::AudioPtr()) {
        AudioProcess::stopAllTracks();
        AudioProcess::clearAllTracks();
    }
    // A lesson chooses its track later, in SetGame, because that depends on the part's speed.
    if (isMusic) addAudioTrackName(backAudioPath);
}

void MovePicturePlayGameLayer::spreadMusicScore(int trackIndex) {
    // A track the score does not have gives an empty render; the loops below then run over
    // nothing.
    curTrackRender = musicScoreRender.trackRenderArr.count() > trackIndex
                         ? musicScoreRender.trackRenderArr[static_cast<std::size_t>(trackIndex)]
                         : TrackRender{};
    totalWidth = curTrackRender.totalWidth;
    firstTempo = curTrackRender.measureRenderArr.count() > 0 ? curTrackRender.measureRenderArr[0].tempo : 60;
    beats.clear();
    beatSpeedArr.clear();
    allBeatNum = 0;
    // beats and beatSpeedArr keep one entry for every beat, rests included, so that one index fits
    // them and beatRenderArr. allBeatNum leaves the empty beats out, as the stars are measured
    // against notes that can be played.
    for (const BeatRender& b : curTrackRender.beatRenderArr) {
        beats.push_back(pictureBeatData(b));
        beatSpeedArr.push_back(beatSpeed(b));
        if (b.isEmpty != 1) ++allBeatNum;
    }
    // Syllables come from the lyrics track (track 0 itself, or one rendered with it); none without one.
    lyricsRenderArr = {};
    hasLyrics = 0;
    const int lyricsTrack = musicScoreRender.lyricsTrackIndex;
    if (lyricsTrack >= 0 && lyricsTrack < musicScoreRender.trackRenderArr.count()) {
        lyricsRenderArr = musicScoreRender.trackRenderArr[static_cast<std::size_t>(lyricsTrack)].lyricsRenderArr;
        hasLyrics = lyricsRenderArr.count() > 0 ? 1 : 0;
    }
    placeWindowItems();
    // Sized before the pictures are chosen: GetKeyType is given the whole array along with the
    // beat's index.
    keyDatasArr.assign(beats.size(), KeyData{});
    drawPicturesAhead();
    if (onResetVideoCallback) onResetVideoCallback();
    if (toggleText) toggleText->setText("无键盘");
    isCorrectKeyDown = false;
    endBeatIndex = 0;
    // No beat has the index -1, so the first beat met is asked of the engine even if it was the
    // last one asked before.
    lastAskedBeat = -1;
    resetScores();
    curPlayTime = 0;
    score = 0;
    correctBeatNum = firstTryBeatNum = wrongTries = 0;
    wrongTried.clear();
    curBeatIndex = preBeatIndex = nextBeatIndex = 0;
    // In a lesson SetGame decides about recording and allows it for a slow run through the whole
    // piece.
    if (!isMusic) enableAudioRecord = false;
    isGameEnd = false;
    stopRecording(false);
    showScore();
    // Comes last, as it draws pictures from the arrays, windows and counters set above.
    reload({contentX(), contentNode ? GameObjectPanelExtend::getPosition(*contentNode).y : 0});
}

void MovePicturePlayGameLayer::placeWindowItems() {
    std::vector<WindowItem> items;
    const Array<BeatRender>& arr = curTrackRender.beatRenderArr;
    for (int i = 0; i < arr.count(); ++i) {
        const BeatRender& b = arr[static_cast<std::size_t>(i)];
        // Places are in the strip's own units with the cursor's offset included. At a width of
        // 1334 a beat at offset 200 and 40 wide spans 584.7 to 704.7, since its width counts as at
        // least 60.
        const float x = b.beatOffsetWidth + cursorOffsetWidth;
        // A beat's picture reaches half a picture to each side of its start; the next beat is made with it.
        items.push_back({kBeatItem, i, 0, x - 60, x + std::max(b.beatWidth, 60.0f), i + 1 < arr.count() ? i + 1 : -1});
    }
    beatWindow.setItems(std::move(items));
    std::vector<WindowItem> syllables;
    for (int i = 0; i < lyricsRenderArr.count(); ++i) {
        const LyricsRender& l = lyricsRenderArr[static_cast<std::size_t>(i)];
        const float x = l.lyricsOffsetWidth + cursorOffsetWidth;
        syllables.push_back({kBeatItem, i, 0, x, x + std::max(l.lyricsWidth, 60.0f), -1});
    }
    lyricsWindow.setItems(std::move(syllables));
}

void MovePicturePlayGameLayer::followWidth() {
    // The cursor stays a third of the way in, and the strip is drawn across the whole new width: the beats are
    // placed again behind it and the drawn ones made anew where the strip stands now.
    viewWidth = layerWidth(node());
    cursorOffsetWidth = viewWidth / 3;
    if (RectTransform* rt = cursorObj ? RectTransform::of(*cursorObj) : nullptr)
        rt->setAnchoredPosition({cursorOffsetWidth, rt->anchoredPosition().y});
    std::vector<std::size_t> gone;
    // The list of items given back is not used: the nodes are found as children of their parents
    // and recycled from there.
    beatWindow.clear(gone);
    lyricsWindow.clear(gone);
    // Recycling has to take the node out of its parent, or the loop would not end.
    if (Node* b = beatContentNode.get())
        while (b->childCount() > 0) recycleBirdNode(b->child(b->childCount() - 1));
    if (Node* w = lyricsContentNode.get())
        while (w->childCount() > 0) recycleLyricsNode(w->child(w->childCount() - 1));
    placeWindowItems();
    // The strip is one view wider than the music, which leaves room to bring its end up to the
    // cursor.
    if (RectTransform* rt = contentNode ? RectTransform::of(*contentNode) : nullptr)
        rt->setSizeDelta({totalWidth + viewWidth, rt->sizeDelta().y});
    // Where the strip stands is unchanged, and so is the beat the play is at.
    const int cur = curBeatIndex, next = nextBeatIndex;
    const float time = curPlayTime;
    layoutWindow();
    curBeatIndex = cur;
    nextBeatIndex = next;
    curPlayTime = time;
}

float MovePicturePlayGameLayer::contentX() const {
    return contentNode ? GameObjectPanelExtend::getPosition(*contentNode).x : 0;
}

void MovePicturePlayGameLayer::setContentX(float x) {
    if (Node* c = contentNode.get()) GameObjectPanelExtend::setPositionX(*c, x);
}

// Puts the strip at a place and draws it from nothing. The windows report only what enters or
// leaves, so pictures that stay in view but have to look different, as after a reset, need this
// full round.
void MovePicturePlayGameLayer::reload(glm::vec2 point) {
    if (Node* c = contentNode.get()) {
        if (RectTransform* rt = RectTransform::of(*c)) rt->setSizeDelta({totalWidth + viewWidth, rt->sizeDelta().y});
        GameObjectPanelExtend::setPosition(*c, point.x, point.y);
    }
    std::vector<std::size_t> gone;
    beatWindow.clear(gone);
    lyricsWindow.clear(gone);
    if (Node* b = beatContentNode.get())
        while (b->childCount() > 0) recycleBirdNode(b->child(b->childCount() - 1));
    if (Node* w = lyricsContentNode.get())
        while (w->childCount() > 0) recycleLyricsNode(w->child(w->childCount() - 1));
    // The pointers follow the new place; a strip put back to its start begins at its first beat again.
    curBeatIndex = nextBeatIndex = 0;
    layoutWindow();
}

// moveContent shifts the strip but makes no pictures; this handler has the view filled as the
// strip moves.
void MovePicturePlayGameLayer::onScrollviewChanged(glm::vec2) { layoutWindow(); }

void MovePicturePlayGameLayer::layoutWindow() {
    Node* parent = beatContentNode.get();
    if (!parent) return;
    const float x = contentX();
    // The view in the strip's units: at x = -200 with a width of 1334 it reaches from 200 to 1534.
    beatWindow.move(-x, -x + viewWidth, entering, leaving);
    // Pictures that leave are recycled before new ones are made, so the new ones can take their
    // nodes from the pool.
    for (std::size_t item : leaving)
        if (Node* n = parent->find(nodeName(beatWindow.items()[item].index))) recycleBirdNode(*n);
    for (std::size_t item : entering) createBeatNode(beatWindow.items()[item].index);
    if (hasLyrics == 1)
        if (Node* words = lyricsContentNode.get()) {
            // Uses the same two lists again, so the beats' entries must have been dealt with by
            // now.
            lyricsWindow.move(-x, -x + viewWidth, entering, leaving);
            for (std::size_t item : leaving)
                if (Node* n = words->find(nodeName(lyricsRenderArr[lyricsWindow.items()[item].index].lyricsRenderIndex)))
                    recycleLyricsNode(*n);
            for (std::size_t item : entering) createLyricsNode(lyricsWindow.items()[item].index);
        }
    takePointers(x);
}

void MovePicturePlayGameLayer::takePointers(float x) {
    const Array<BeatRender>& arr = curTrackRender.beatRenderArr;
    const int n = arr.count();
    // Looks for the beat the strip is in. With beats at 0, 100 and 200, a place of 150 gives
    // current 1 and next 2; exactly 100 still gives 0 and 1; 250 gives 2 for both, as nothing
    // follows. Ahead of the first beat the pointers stay as they were.
    for (int i = 0; i < n; ++i) {
        const BeatRender& b = arr[static_cast<std::size_t>(i)];
        if (-x < b.beatOffsetWidth) break;
        if (i + 1 == n || -x <= arr[static_cast<std::size_t>(i + 1)].beatOffsetWidth) {
            curBeatIndex = i;
            nextBeatIndex = i + 1 == n ? i : i + 1;
            break;
        }
    }
    if (curBeatIndex >= 0 && curBeatIndex < n) {
        const BeatRender& b = arr[static_cast<std::size_t>(curBeatIndex)];
        const float speed = beatSpeedArr[static_cast<std::size_t>(curBeatIndex)];
        // A place of 250 in a beat that starts at 200 and at second 4, at 50 units a second, is
        // second 5. Ahead of the first beat the result can be below 0, which playBackground takes
        // as too early for the music.
        curPlayTime = b.beatOffsetTime + (speed > 0 ? (std::fabs(x) - b.beatOffsetWidth) / speed : 0);
    }
}

Node* MovePicturePlayGameLayer::createBeatNode(int index) {
    if (index < 0 || index >= static_cast<int>(beats.size()) || !beatContentNode) return nullptr;
    // Must run before the fields are filled: it chooses the sprites and works out the key data
    // copied from keyDatasArr below.
    JudgePictureType(index);
    const BeatRender& b = curTrackRender.beatRenderArr[static_cast<std::size_t>(index)];
    // One drawing object serves all beats, so a field added to it has to be set here too, or it
    // would keep the value of the beat drawn before.
    _ddMovePictureNode.beat = beats[static_cast<std::size_t>(index)];
    _ddMovePictureNode.keyData = keyDatasArr[static_cast<std::size_t>(index)];
    _ddMovePictureNode.index = index;
    _ddMovePictureNode.x = b.beatOffsetWidth + cursorOffsetWidth;
    _ddMovePictureNode.height = kPictureHeight;
    _ddMovePictureNode.pictureType = pictureType;
    _ddMovePictureNode.curHandFlag = curHandFlag;
    _ddMovePictureNode.pictureSprite = pictureType == 2 ? laughSprite : crySprite;
    _ddMovePictureNode.changeSprite = pictureType == 2 ? errorSprte : laughSprite;
    _ddMovePictureNode.resultDic = isGameEnd ? &resultIndexDic : nullptr;
    return _ddMovePictureNode.draw(*beatContentNode);
}

Node* MovePicturePlayGameLayer::createLyricsNode(int index) {
    if (index < 0 || index >= lyricsRenderArr.count() || !lyricsContentNode) return nullptr;
    _mnLyricsNode.lyricsIndex = index;
    // This object is shared by all syllables too and is filled completely before each drawing.
    _mnLyricsNode.lyricsRender = lyricsRenderArr[static_cast<std::size_t>(index)];
    _mnLyricsNode.cursorOffsetWidth = cursorOffsetWidth;
    _mnLyricsNode.beatResultDict = isGameEnd ? &resultIndexDic : nullptr;
    // Each word stands centred under its beat's picture, which is centred on the beat's start.
    _mnLyricsNode.radius = -30;
    Node* root = _mnLyricsNode.initLyricsNode(*lyricsContentNode);
    if (root) _mnLyricsNode.drawLyricsNode(*root, isGameEnd, true);
    return root;
}

std::shared_ptr<Sprite> MovePicturePlayGameLayer::spriteNamed(const std::string& name) const {
    if (auto it = spritesByName.find(name); it != spritesByName.end()) return it->second;
    auto path = pathsByName.find(name);
    if (path == pathsByName.end()) return nullptr;
    Ref<Asset> asset = TemplateLibrary::global().asset("sprite", path->second);
    auto* loaded = dynamic_cast<Sprite*>(asset.get());
    if (!loaded) logError("{}", "图片不存在：" + path->second);
    std::shared_ptr<Sprite> sprite;
    if (loaded) sprite = loaded->weak_from_this().lock();
    // When no shared owner exists, this pointer is made with an empty one: it points at the sprite
    // without keeping it alive. The library has to hold the asset for as long as the sprite is
    // used.
    if (loaded && !sprite) sprite = std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), loaded);
    // A null is remembered as well, so a missing picture is looked up and logged once.
    spritesByName[name] = sprite;
    return sprite;
}

void MovePicturePlayGameLayer::drawPicturesAhead() {
    // Made one by one as each beat comes into view, the score's first pictures would be drawn one after another.
    std::vector<KeyData> keys = keyDatasArr;
    // Hand and key data are worked out on copies. The real ones change as each beat is drawn, and
    // running ahead must not disturb them.
    int hand = curHandFlag;
    std::vector<std::pair<std::string, std::string>> wanted;
    const auto want = [&](const std::string& name) {
        auto path = pathsByName.find(name);
        // Names without a path and sprites already loaded need no work ahead.
        if (path == pathsByName.end() || spritesByName.count(name)) return;
        std::pair<std::string, std::string> asset{"sprite", path->second};
        if (std::find(wanted.begin(), wanted.end(), asset) == wanted.end()) wanted.push_back(std::move(asset));
    };
    for (std::size_t i = 0; i < beats.size() && wanted.size() < kPicturesAhead; ++i) {
        const PictureBeatData& beat = beats[i];
        PictureBeat pb{beat.hasNotes, beat.ghost, beat.rest, beat.duration, beat.degree};
        // Each hand depends on the one before, so beats without pitches go through this step too
        // before they are skipped.
        hand = handOf(pb, hand);
        if (beat.pitches.empty()) continue;
        pb.keyGroupType = GetKeyType(&beat.pitches, static_cast<int>(i), keys);
        if (auto names = choosePictures(pb, pictureLookOf(pictureType))) {
            want(names->right);
            want(names->wrong);
            want(names->start);
        }
    }
    TemplateLibrary::global().prefetch(wanted);
}

// Leaves the sprites for one beat in laughSprite, errorSprte, crySprite and defaultSprte. They
// belong to the beat judged last, so whoever shows a verdict calls this for its beat right before
// using them.
void MovePicturePlayGameLayer::JudgePictureType(int index) {
    if (index < 0 || index >= static_cast<int>(beats.size())) return;
    const PictureBeatData& beat = beats[static_cast<std::size_t>(index)];
    PictureBeat pb{beat.hasNotes, beat.ghost, beat.rest, beat.duration, beat.degree};
    curHandFlag = handOf(pb, curHandFlag);
    // A beat without pitches changes the hand at most; the sprites of the beat before stay in the
    // fields.
    if (beat.pitches.empty()) return;
    pb.keyGroupType = GetKeyType(&beat.pitches, index, keyDatasArr);
    if (auto names = choosePictures(pb, pictureLookOf(pictureType))) {
        laughSprite = spriteNamed(names->right);
        errorSprte = spriteNamed(names->wrong);
        crySprite = spriteNamed(names->start);
        defaultSprte = crySprite;
    }
    needFre = pitchFrequency(beat.pitches[0]);
}

// Null for a rest and for a beat out of view, so callers have to test the result.
Node* MovePicturePlayGameLayer::beatNode(int index) const {
    Node* c = beatContentNode.get();
    return c ? c->find(nodeName(index)) : nullptr;
}

Image* MovePicturePlayGameLayer::beatImage(int index) const {
    Node* n = beatNode(index);
    Node* img = n ? n->find("imageNode") : nullptr;
    return img ? img->get<Image>() : nullptr;
}

// ---- A part ---------------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::FingGameMode(int mode, int part_index, const std::string& bgMusic, int showResult,
                                            float speed, const std::string&) {
    // Starts a part of the lesson: settles its mode, clears what earlier parts counted and hands
    // over to SetGame. Play itself is started separately.
    playMode = playModeOfPart(mode, playMode);
    // Each part counts its own beats: a demonstration before it, or an earlier part, earns the child nothing here.
    score = correctBeatNum = firstTryBeatNum = wrongTries = 0;
    wrongTried.clear();
    showScore();
    resetScores();
    isShowResult = showResult;
    const int segment = boundedSegment(part_index, static_cast<int>(eachSegmentWidthArr.size()));
    // With speed before bgMusic this is the overload that also moves the strip to the segment; the
    // one with bgMusic first changes settings only.
    SetGame(playMode, segment, speed, bgMusic);
}

void MovePicturePlayGameLayer::SetGame(PlayMode mode, int part_index, const std::string& bgMusic, float speed) {
    playMode = mode;
    const PartSpeed s = partSpeed(speed, static_cast<float>(firstTempo), !bgMusic.empty());
    // When neither kind is reported, the speed and the track of the part before stay in force.
    if (s.track == PartSpeed::Track::Normal) {
        // Set before the track is added, because addAudioTrackName divides the length of the piece
        // by it.
        speedValue = 1;
        addAudioTrackName(musicUrl);
    } else if (s.track == PartSpeed::Track::Slow) {
        speedValue = s.speedValue;
        addAudioTrackName(bgMusic);
    }
    switch (mode) {
    // A follow run listens by pitch, which Play switches on. The other modes the child plays end
    // that listening here and have the engine judge one beat after another.
    case PlayMode::playFollow: isPlayDemo = false; break;
    case PlayMode::playSlow:
        isPlayDemo = false;
        stopTune();
        startAudioProcess();
        // Only a run through the whole piece, index -1, may be recorded; a run of one segment is
        // not.
        enableAudioRecord = part_index == -1;
        break;
    case PlayMode::playWhole:
    case PlayMode::playSegment:
        isPlayDemo = false;
        stopTune();
        startAudioProcess();
        break;
    case PlayMode::playDemonstration:
    case PlayMode::playWholeDemonstration:
    case PlayMode::playVideo: isPlayDemo = true; break;
    case PlayMode::none: break;
    }
    // The hear-back page may still hold the strip after a result, and the part needs it in its own
    // panel.
    if (contentNodePanel && contentNode && contentNode->parent() != contentNodePanel.get())
        SetBeatContent(contentNodePanel.get(), false);
    layOut(mode == PlayMode::playDemonstration || mode == PlayMode::playWholeDemonstration);
    node().setActive(mode != PlayMode::playVideo);
    // After layOut, which puts the default background there.
    if (!bgImgUrl.empty() && bgImg)
        MaterialMedia::picture(MaterialMedia::source(bgImgUrl), bind(this, [this](std::shared_ptr<Sprite> got) {
                                   if (got && bgImg) bgImg->setSprite(std::move(got));
                               }));
    endBeatIndex = 0;
    lastAskedBeat = -1;
    // Verdicts belong to one run; left over, they would be drawn on the pictures when the next one
    // ends.
    resultIndexDic.clear();
    UpdateSelectPianoButton();
}

void MovePicturePlayGameLayer::SetGame(PlayMode mode, int segmenIndex, float speed, const std::string& bgMusic) {
    // The settings come first, since moving to the segment draws the strip anew and needs the
    // right parent and layout.
    SetGame(mode, segmenIndex, bgMusic, speed);
    SetGamePlaySegment(segmenIndex);
}

float MovePicturePlayGameLayer::screenHeightNow() const {
    // The layer lies on the scene's full-screen root; its height is the screen's in the canvas's units.
    const Node* screen = node().parent();
    const RectTransform* rt = screen ? RectTransform::of(*screen) : nullptr;
    return rt && rt->rect().height > 0 ? rt->rect().height : 750;
}

void MovePicturePlayGameLayer::layOut(bool videoLayout) {
    // Kept so that onRectChanged can apply the same layout again when the screen changes size.
    bandLayout_ = videoLayout;
    laidOut_ = true;
    applyLayout();
    showBackground(videoLayout ? videoBgSprite : fullScreenSprite);
}

void MovePicturePlayGameLayer::onRectChanged() {
    // Told of every change of the layer's own rectangle and of its children's; only a new screen size moves
    // anything.
    if (!panelReady_ || layingOut_) return;
    layingOut_ = true;
    // A difference under half a unit is taken as rounding and does not cause the strip to be drawn
    // anew.
    if (std::abs(layerWidth(node()) - viewWidth) >= 0.5f) followWidth();
    layingOut_ = false;
    if (laidOut_ && std::abs(screenHeightNow() - laidOutScreen_) >= 0.5f) applyLayout();
}

void MovePicturePlayGameLayer::applyLayout() {
    // A demonstration plays under its video: the layer is a band along the screen's foot, the keyboard not wanted.
    // Otherwise the layer is the screen, whatever its height now or after it turns. The strip and the cursor hang
    // from the layer's top edge.
    layingOut_ = true;
    const bool band = bandLayout_;
    const float screen = screenHeightNow();
    laidOutScreen_ = screen;
    const float layerHeight = band ? kVideoLayerHeight : screen;
    if (RectTransform* rt = RectTransform::of(node())) {
        // In the band both anchors lie on the foot and the height is given in full; on the whole
        // screen the anchors stretch, so a size of 0 means as high as the parent.
        rt->setAnchors({0, 0}, {1, band ? 0.0f : 1.0f});
        rt->setPivot({0.5f, 0});
        rt->setAnchoredPosition({0, 0});
        rt->setSizeDelta({0, band ? layerHeight : 0.0f});
    }
    if (keyboardObj) keyboardObj->setActive(!band);
    // On a screen 750 high the strip hangs 229.5 below the top edge. In the band it hangs 150
    // below, which leaves 375 - 150 = 225 for its height.
    const float stripY = band ? kVideoStripY : -kStripDrop * screen;
    if (RectTransform* rt = contentNode ? RectTransform::of(*contentNode) : nullptr) {
        // The band holds the strip to its foot; the pictures stand on the strip's lower edge.
        rt->setSizeDelta({rt->sizeDelta().x, band ? layerHeight + stripY : kStripHeight});
    }
    // On the hear-back page the strip keeps the place SetBeatContent gave it.
    if (contentNode && contentNode->parent() == contentNodePanel.get())
        GameObjectPanelExtend::setPositionY(*contentNode, stripY);
    if (RectTransform* rt = cursorObj ? RectTransform::of(*cursorObj) : nullptr) {
        const CursorShape& shape = band ? kVideoCursor : kFullCursor;
        rt->setPivot({0.5f, shape.pivotY});
        rt->setSizeDelta({rt->sizeDelta().x, shape.height});
        rt->setAnchoredPosition({rt->anchoredPosition().x, band ? kVideoCursorY : -kCursorDrop * screen});
    }
    // Under the video the child only watches: no points of theirs to show, and the badge would sit on its caption.
    if (Node* badge = scoreText ? scoreText->node().parent() : nullptr) {
        // badgeInBand records that the badge was hidden here, so that leaving the band does not
        // show a badge the practice itself had switched off.
        if (band && badge->activeSelf()) {
            badge->setActive(false);
            badgeInBand = true;
        } else if (!band && badgeInBand) {
            badgeInBand = false;
            // Taken by the result meanwhile, it comes back with the result's own giving back.
            if (badgeHidden) badgeWasShown = true;
            else badge->setActive(true);
        }
    }
    layingOut_ = false;
}

void MovePicturePlayGameLayer::showBackground(const std::shared_ptr<Sprite>& sprite) {
    // Without a sprite the picture already there stays.
    if (!bgImg || !sprite) return;
    bgImg->setSprite(sprite);
    // The screen's picture would hide a video behind it; the band under a demonstration is drawn as ever.
    bgImg->setEnabled(bandLayout_ || !videoBehind);
    // The picture covers the layer keeping its own shape: the band's is long and low, the screen's is the screen's.
    const Rect r = sprite->rect();
    if (auto* fit = bgImg->node().get<AspectRatioFitter>(); fit && r.width > 0 && r.height > 0) {
        fit->aspectRatio = r.width / r.height;
        fit->apply();
    }
}

void MovePicturePlayGameLayer::SetGamePlaySegment(int segmentIndex) {
    // A segment needs a start after its own: of four starts, 0 to 2 name segments, while 3, like
    // -1, means the whole piece from its beginning.
    if (segmentIndex < 0 || segmentIndex + 1 >= static_cast<int>(eachSegmentContentPosXArr.size())) {
        isSegment = false;
        reload({0, contentNode ? GameObjectPanelExtend::getPosition(*contentNode).y : 0});
    } else {
        isSegment = true;
        curSegmentIndex = segmentIndex;
        reload({-eachSegmentContentPosXArr[static_cast<std::size_t>(segmentIndex)],
                contentNode ? GameObjectPanelExtend::getPosition(*contentNode).y : 0});
    }
    // Read after reload, which has found the beat ahead of the new place; the judge of the keys
    // begins from there.
    preBeatIndex = nextBeatIndex;
}

void MovePicturePlayGameLayer::computeSegments() {
    const Array<BeatRender>& arr = curTrackRender.beatRenderArr;
    if (isNeedNoteSection == 1) {
        std::vector<float> off;
        for (const BeatRender& b : arr) off.push_back(b.beatOffsetWidth);
        // The first beat is held inside the list, and an empty score gives 0.
        eachSegmentWidthArr = beatSegmentWidths(off, eachSegmentNumsArr, std::clamp(startBeatIndex, 0, std::max(0, arr.count() - 1)));
    } else {
        MeasureGeometry g;
        const Array<MeasureRender>& ms = curTrackRender.measureRenderArr;
        for (int m = 0; m < ms.count(); ++m) {
            const MeasureRender& mr = ms[static_cast<std::size_t>(m)];
            g.widths.push_back(mr.measureWidth);
            // The split before a measure: half the room the last beat before it leaves, at most a note's width.
            float split = 0;
            // The first measure has nothing before it, and an empty measure has no beat to count
            // back from; both keep a split of 0.
            if (mr.measureRenderIndex != 0 && mr.beatRenderArr.count() > 0) {
                // beatRenderIndex counts through the whole track, so one less than the measure's
                // first beat is the last beat of the measure before.
                const int last = mr.beatRenderArr[0].beatRenderIndex - 1;
                if (last >= 0 && last < arr.count()) {
                    // A last beat 130 wide leaves 100 and gives a split of -50; one 250 wide
                    // leaves 220, whose half of 110 is held to -100.
                    const float w = arr[static_cast<std::size_t>(last)].beatWidth - 30;
                    split = w / 2 >= 100 ? -100 : -w / 2;
                }
            }
            g.splits.push_back(split);
        }
        eachSegmentWidthArr = measureSegmentWidths(g, eachSegmentNumsArr);
    }
    // SetGamePlaySegment places the strip by these starts, and DealSegmentResult uses them with
    // the widths to find a segment's end.
    eachSegmentContentPosXArr = segmentStarts(eachSegmentWidthArr);
}

// ---- Play -------------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::BranchPlay() {
    // Play follows at the end of the count-down, or at once where there is no panel.
    if (CountDownPanel* c = _countDownPanel.get()) {
        if (playMode == PlayMode::playDemonstration) c->placeNumber(kDemonstrationCountDownAt);
        else c->placeNumber(kCountDownAt, kCountDownScale);
        c->Reset();
        c->node().setActive(true);
        c->Play(3000);
    } else {
        Play();
    }
}

void MovePicturePlayGameLayer::Play() {
    // After the result is shown, a run needs ResetData before it can start again.
    if (isGameEnd) return;
    isPlayAudio = 0;
    isPlay = true;
    if (playMode == PlayMode::playFollow) {
        if (isPause) isPause = false;
        // Paused at a note, the strip has to go on standing there; an answer or the end of the
        // wait sets it moving.
        if (!isCollision) isRun = 1;
        startTune();
        if (isHavePiano) isDoTunering = true;
    } else {
        // Played from the strip's start, the first beat is still to be met, also a note standing at its very
        // start (laying the strip out there counts that one as passed).
        if (!isPlayDemo && playMode != PlayMode::playDemonstration && endBeatIndex == 0 && contentX() >= 0)
            nextBeatIndex = 0;
        isRun = 1;
    }
    // A slow run through the whole piece is the one that is recorded; Pause and onGameOver test
    // for the same mode.
    if (!isSegment && playMode == PlayMode::playSlow && enableAudioRecord) startRecording();
    // In a demonstration the video brings its own sound, so neither background nor wait is started
    // for it.
    if (playMode == PlayMode::playDemonstration) {
        if (onPlayVideoCallback) onPlayVideoCallback();
        return;
    }
    // While the strip stands at a note the music stays silent; resumeFollow starts it again from
    // the strip's place.
    if (!isCollision) playBackground();
    // A note the strip waits at gets its full wait again.
    if (isCollision) startWait();
}

void MovePicturePlayGameLayer::Pause() {
    // A count-down still running would otherwise reach its end and call Play during the pause.
    if (CountDownPanel* c = _countDownPanel.get()) c->Stop();
    isRun = 0;
    isPlay = false;
    isPause = true;
    // Play begins the wait anew in its full length, so the time already spent is not kept.
    DelWaitTime();
    // The subscription goes on, but tuneCallBack ignores tones while this is false.
    if (playMode == PlayMode::playFollow) isDoTunering = false;
    if (!isSegment && playMode == PlayMode::playSlow) pauseRecording();
    if (onPauseVideoCallback) onPauseVideoCallback();
    if (playMode != PlayMode::playDemonstration) stopBackground();
}

void MovePicturePlayGameLayer::ResetData() {
    // Pause is for a moving strip. At a note, or after the end, isRun is already 0, which is why
    // timers, lights and background are dropped again below.
    if (isRun == 1) Pause();
    // Exactly where a first start puts the strip: one unit to its right, the leading rest counts as met, the count
    // of beats met comes to its end a beat early and the strip would not wait at the last note.
    const float y = contentNode ? GameObjectPanelExtend::getPosition(*contentNode).y : 0;
    glm::vec2 at{0, y};
    if (playMode == PlayMode::playSlow && !isSegment) stopRecording(false);
    if (Node* b = bitPauseBtnObj.get()) b->setActive(true);
    if (Node* b = bitBackBtnObj.get()) b->setActive(true);
    clearLights(curPitchArr);
    DelWaitTime();
    correctBeatNum = firstTryBeatNum = wrongTries = preBeatIndex = endBeatIndex = 0;
    lastAskedBeat = -1;
    wrongTried.clear();
    resetScores();
    stopBackground();
    isPlayAudio = 0;
    curPlayTime = 0;
    score = 0;
    showScore();
    // Has to run while badgeHidden still tells that the result took the badge.
    showScoreBadge(true);
    isCorrectKeyDown = isPlay = isPause = isCollision = isGameEnd = false;
    gameOverDone_ = false;
    heldKeys.clear();
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (contentNodePanel) contentNodePanel->setActive(true);
    if (onResultShown) onResultShown(false);
    if (pianoSelectButton) pianoSelectButton->setActive(playMode != PlayMode::playDemonstration);
    // As in InitPanel, true followed by the call chooses the piano, so every new run begins with
    // it.
    toggleIsOn = true;
    SelectPianoCallBack(true);
    resultIndexDic.clear();
    if (isMusic) {
        UpdateSelectPianoButton();
        // The hear-back page may have taken the strip. In a lesson SetGame fetches it back.
        SetBeatContent(contentNodePanel.get(), false);
    }
    // A segment starts again where it starts.
    if (isSegment && curSegmentIndex + 1 < static_cast<int>(eachSegmentContentPosXArr.size()))
        at.x = -eachSegmentContentPosXArr[static_cast<std::size_t>(curSegmentIndex)];
    // isGameEnd and resultIndexDic are cleared by now, so the pictures are drawn in their starting
    // state and not with the last run's verdicts.
    reload(at);
}

// Takes a run back to its beginning when the child changes between piano and keys. The layout and
// the mode stay as they are.
void MovePicturePlayGameLayer::CutPlayMode() {
    clearLights(curPitchArr);
    isRun = 0;
    preBeatIndex = correctBeatNum = firstTryBeatNum = wrongTries = endBeatIndex = 0;
    lastAskedBeat = -1;
    wrongTried.clear();
    // Verdicts still on their way from the engine are dropped on delivery, because audioCallBack
    // lets through only beats in this set.
    heardBeats.clear();
    curPlayTime = 0;
    isCollision = false;
    DelWaitTime();
    stopBackground();
    score = 0;
    showScore();
    heldKeys.clear();
    reload({0, contentNode ? GameObjectPanelExtend::getPosition(*contentNode).y : 0});
}

void MovePicturePlayGameLayer::SelectPianoCallBack(bool fromCode) {
    if (!fromCode) {
        // A tap counts only while a run is on; a call from code skips this test and also the
        // restart.
        if (isPlayAudio == 1 || !isPlay) return;
        CutPlayMode();
    }
    const bool toPiano = toggleIsOn;
    toggleIsOn = !toPiano;
    isHavePiano = toPiano;
    isDoTunering = toPiano;
    if (toggleText) toggleText->setText(toPiano ? "有钢琴" : "无钢琴");
    if (RectTransform* rt = selectbgRect ? RectTransform::of(*selectbgRect) : nullptr) {
        const glm::vec2 to = toPiano ? kMarkOnPiano : kMarkOnKeyboard;
        // Set from code the mark jumps to its place; after a tap it glides there.
        if (fromCode) rt->setAnchoredPosition(to);
        else tween::anchorPos(*rt, to, kSwitchSeconds);
    }
    if (pianoImg) pianoImg->setSprite(toPiano ? selectPianoSprite : notSelectPianoSprite);
    if (keyboardImg) keyboardImg->setSprite(toPiano ? notSelectKeyboardSprite : selectKeyboardSprite);
    if (maskObj) maskObj->setActive(toPiano && playMode != PlayMode::playDemonstration && playMode != PlayMode::playVideo);
    if (fromCode) return;
    // The piece starts again from its beginning once the tip has said which is chosen.
    isPlay = false;
    // isPlay is false until Play sets it again, so further taps on the switch and presses of the
    // keys are refused while the tip and the count-down run.
    playOnce(toPiano ? kPianoTip : kKeyboardTip, bind(this, &MovePicturePlayGameLayer::BranchPlay));
}

void MovePicturePlayGameLayer::UpdateSelectPianoButton() {
    // The mask follows the same condition as in SelectPianoCallBack; a change to one has to be
    // made in both.
    if (pianoSelectButton) pianoSelectButton->setActive(playMode != PlayMode::playDemonstration);
    if (maskObj)
        maskObj->setActive(playMode != PlayMode::playDemonstration && playMode != PlayMode::playVideo && isHavePiano);
}

// There is one strip, which moves between the play panel and the hear-back page. Either way it
// goes back to its beginning.
void MovePicturePlayGameLayer::SetBeatContent(Node* parent, bool isSlider) {
    if (!parent || !contentNode) return;
    contentNode->setParent(parent, false);
    // The scroll view of the new parent has to be pointed at the strip. Dragging is on for the
    // hear-back page only; in play the frame moves the strip.
    if (ScrollRect* view = parent->get<ScrollRect>()) {
        view->content = RectTransform::of(*contentNode);
        view->horizontal = isSlider;
    }
    if (pianoSelectButton && !isSlider) pianoSelectButton->setActive(playMode != PlayMode::playDemonstration);
    // On the hear-back page the strip lies across the middle, to be dragged.
    GameObjectPanelExtend::setPosition(*contentNode, 0, -kStripDrop * screenHeightNow());
    layoutWindow();
}

void MovePicturePlayGameLayer::setBackAudioEnable(bool enable) {
    // Keeps the choice for the next start of the music. A track already playing is not stopped
    // here.
    enableBackAudioPlay = enable;
    if (AudioProcess::AudioPtr()) AudioProcess::enableES(enable && hasBackAudioFile ? 1 : 0);
}

void MovePicturePlayGameLayer::addAudioTrackName(const std::string& path) {
    if (!path.empty() && fileExists(path) && AudioProcess::AudioPtr()) {
        logInfo("{}", "add backAudioPath = " + path);
        hasBackAudioFile = true;
        // Old tracks go first, so that the new one is number 0, the one playBackground sets the
        // time of.
        AudioProcess::stopAllTracks();
        AudioProcess::clearAllTracks();
        // A slowed run lasts longer: 60 seconds at a speed of 0.5 make 120. The floor of 0.01
        // keeps the division away from 0.
        const float seconds = musicScoreRender.totalTime / std::max(speedValue, 0.01f);
        AudioProcess::addAudioTrackFileName(path, static_cast<int>(seconds), {});
        AudioProcess::enableES(1);
        logInfo("{}", "背景音乐1");
    } else {
        logInfo("{}", "背景音乐2");
        // Without a file the run goes on silently; the other methods test this flag before they
        // touch the tracks.
        hasBackAudioFile = false;
        if (AudioProcess::AudioPtr()) AudioProcess::enableES(0);
    }
}

void MovePicturePlayGameLayer::playBackground() {
    // A video behind the strip starts and stops together with the music, also when there is no
    // track.
    if (videoBehind && onPlayVideoCallback) onPlayVideoCallback();
    if (!enableBackAudioPlay || !hasBackAudioFile || !AudioProcess::AudioPtr()) return;
    if (curPlayTime >= 0) {
        // Second 10 of the score lies at second 20 of a track slowed to half speed.
        AudioProcess::setTrackStartTime(0, curPlayTime / std::max(speedValue, 0.01f));
        AudioProcess::playAllTracks();
    } else {
        // The strip is still ahead of the music's start; onFrame begins the track when the time
        // reaches 0.
        needSkipBgAudio = true;
    }
}

void MovePicturePlayGameLayer::stopBackground() {
    if (videoBehind && onPauseVideoCallback) onPauseVideoCallback();
    if (hasBackAudioFile && AudioProcess::AudioPtr()) AudioProcess::stopAllTracks();
}

// ---- The frame ----------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::onFrame() {
    // isRun is 0 before play, in a pause, at a note being waited for and after the end.
    if (isRun != 1) return;
    moveContent();
    // moveContent may just have ended the run, and no further beat may be judged then.
    if (isRun == 0) return;
    Collision();
    // Plays the music held back by playBackground. The flag is cleared first, so it happens once.
    if (needSkipBgAudio && enableBackAudioPlay && hasBackAudioFile && curPlayTime >= 0) {
        needSkipBgAudio = false;
        if (AudioProcess::AudioPtr()) {
            AudioProcess::setTrackStartTime(0, curPlayTime);
            AudioProcess::setTrackStartTime(1, curPlayTime);
            AudioProcess::playAllTracks();
        }
    }
}

void MovePicturePlayGameLayer::moveContent() {
    if (beatSpeedArr.empty()) return;
    // Each beat has its own speed. The index is held inside the list, so a pointer past the last
    // beat goes on with the last speed.
    const std::size_t at = static_cast<std::size_t>(std::clamp(curBeatIndex, 0, static_cast<int>(beatSpeedArr.size()) - 1));
    // At 100 units a second, a frame of 0.02 s and a speedValue of 0.5 the strip moves 1 unit to
    // the left.
    const float x = contentX() - beatSpeedArr[at] * Time::delta() * speedValue;
    setContentX(x);
    if (x > -totalWidth) return;
    if (isMusic) {
        onGameOver();
        return;
    }
    // The end of a segment is found by DealSegmentResult, not by the strip running out.
    if (isSegment) return;
    switch (playMode) {
    case PlayMode::playDemonstration: onGameOver(); break;
    // The whole piece ends where the strip runs out, as a follow or a slow run does.
    case PlayMode::playFollow:
    case PlayMode::playSlow:
    case PlayMode::playWhole: DealWholeResult(); break;
    default: isRun = 0; break;
    }
}

void MovePicturePlayGameLayer::Collision() {
    const int n = beatCount();
    const int k = nextBeatIndex;
    if (k < 0 || k >= n) return;
    const BeatRender& B = curTrackRender.beatRenderArr[static_cast<std::size_t>(k)];
    // Strictly greater: a beat exactly at the cursor is met in a later frame, once the strip has
    // moved past its start.
    const bool reached = std::fabs(contentX()) - B.beatOffsetWidth > 0;
    const bool rest = B.isEmpty == 1;
    auto previousKeys = [this, k]() -> std::vector<int> {
        if (k <= 0) return {};
        return beats[static_cast<std::size_t>(k - 1)].pitches;
    };
    // A demonstration gives its beats the verdict itself: status 5 makes them laugh, and
    // changeBeatNode adds no points for it.
    if (isPlayDemo) {
        if (!reached) return;
        if (!rest) {
            curPitchArr = beats[static_cast<std::size_t>(k)].pitches;
            if (endBeatIndex < n - 1) changeBeatNode(5, B.beatRenderIndex);
        }
        curBeatIndex = k;
        nextBeatIndex = k + 1;
        ++endBeatIndex;
        if (playMode == PlayMode::playDemonstration) DealSegmentResult();
        return;
    }
    if (!isHavePiano) {
        // Runs in every frame and not only when a beat is reached, because keys may be pressed a
        // little before or after the cursor.
        collisionKeys();
        if (reached && playMode == PlayMode::playSlow && k > 0 && k != n - 1) clearLights(previousKeys());
    }
    // With a piano outside the follow run the strip does not wait. The beat goes to the engine as
    // it passes the cursor, and the verdict comes back later through audioCallBack.
    if (reached && isHavePiano && playMode != PlayMode::playFollow) {
        if (rest) {
            clearLights(previousKeys());
        } else if (endBeatIndex < n && B.beatRenderIndex != lastAskedBeat) {
            // The last beat stays the one to meet once it is passed: it is asked of the listener once, so that
            // a second, unheard verdict does not undo the note the child played.
            clearLights(previousKeys());
            curPitchArr = beats[static_cast<std::size_t>(k)].pitches;
            lightKeys(kHintSeconds);
            dispatchBeat(B);
        }
        curBeatIndex = k;
        nextBeatIndex = k + 1;
        ++endBeatIndex;
    }
    // collisionKeys has used a right press by now; kept longer, it would also answer the next
    // beat.
    isCorrectKeyDown = false;
    if (playMode == PlayMode::playSegment || (playMode == PlayMode::playSlow && isSegment)) {
        DealSegmentResult();
        return;
    }
    if (playMode != PlayMode::playFollow || !reached) return;
    if (endBeatIndex >= n - 1) return;
    if (!rest) {
        curPitchArr = beats[static_cast<std::size_t>(k)].pitches;
        // isRun stops the frame, and isCollision tells Play and the key handler that the strip
        // stands at a note and is not merely paused.
        isRun = 0;
        isCollision = true;
        // Keys pressed on the way here do not count towards this note; the tone queue is emptied
        // below for the same reason.
        heldKeys.clear();
        stopBackground();
        if (isHavePiano) isDoTunering = true;
        toneDataQueue.clear();
        lightKeys(kFollowHintSeconds);
        startWait();
    }
    // Rests count as well. The pointers are not moved here in a follow run; takePointers does it
    // from the strip's place.
    ++endBeatIndex;
    DealSegmentResult();
}

void MovePicturePlayGameLayer::collisionKeys() {
    const int n = beatCount();
    // The keys' counter moves on only when a beat is settled, so it may lag behind the beat at the
    // cursor or be ahead of it.
    const int p = preBeatIndex;
    if (p < 0 || p >= n) return;
    const BeatRender& P = curTrackRender.beatRenderArr[static_cast<std::size_t>(p)];
    if (P.isEmpty == 1) {
        ++preBeatIndex;
        return;
    }
    // Negative while the beat is still to the right of the cursor, positive once it has passed.
    const float d = std::fabs(contentX()) - P.beatOffsetWidth;
    switch (keyTiming(d)) {
    case KeyTiming::OnTime:
        JudgePictureType(p);
        if (playMode != PlayMode::playFollow) {
            // The comparison keeps the keys from being lit afresh in every frame the beat is on
            // time. Keys held for an earlier beat are dropped along with it.
            if (curPitchArr != beats[static_cast<std::size_t>(p)].pitches) {
                if (p > 0) clearLights(beats[static_cast<std::size_t>(p - 1)].pitches);
                curPitchArr = beats[static_cast<std::size_t>(p)].pitches;
                heldKeys.clear();
                lightKeys(kHintSeconds);
            }
        }
        // OnKeyDownCallBack only notes that the right keys came; whether they came in time is
        // settled here.
        if (isCorrectKeyDown) {
            SetResultIndex(p, 1);
            award(p, kPulseSeconds);
            ++preBeatIndex;
            heldKeys.clear();
        }
        break;
    case KeyTiming::Near:
        JudgePictureType(p);
        // The right keys, but too far from the note, make the beat wrong. Without a press it may
        // still be met on time or run out as missed.
        if (isCorrectKeyDown) markWrong(p);
        break;
    case KeyTiming::Missed:
        JudgePictureType(p);
        markWrong(p);
        break;
    case KeyTiming::Ahead: break;
    }
}

void MovePicturePlayGameLayer::award(int index, float seconds) {
    // Counts each beat answered in the end, while firstTryBeatNum takes those without a wrong try.
    // The first decides whether the run earns stars at all, the second how many.
    ++correctBeatNum;
    showRight(index, seconds);
    judgedAnswer(true, "beat " + std::to_string(index + 1));
    // Over the accompaniment, not in its place.
    AudioManager::Instance()->PlayOneShot(packagedFile(kHappySound));
    // A note found only after wrong keys or notes is right, but earns nothing: tapping every key until one fits
    // would otherwise score as a clean run.
    if (wrongTried.contains(index)) return;
    ++firstTryBeatNum;
    score += kRightPoints;
    showScore();
    if (scoreText) pulse(scoreText->node(), 1.3f, kScorePulseSeconds);
    floatScore();
}

void MovePicturePlayGameLayer::showRight(int index, float seconds) {
    if (Image* img = beatImage(index)) {
        // The sprite is the one JudgePictureType chose last, so the caller must have called it for
        // this beat.
        img->setSprite(laughSprite);
        pulse(img->node(), kPulse, seconds);
    }
}

void MovePicturePlayGameLayer::markWrong(int index) {
    // A rest cannot be wrong, but the counter still moves past it below. The beat is not put into
    // wrongTried, since the keys get no second try at it.
    if (index >= 0 && index < static_cast<int>(beats.size()) && !beats[static_cast<std::size_t>(index)].rest) {
        SetResultIndex(index, kWrong);
        // Every mode shows a missed beat: the child sees and hears what was wrong, not only in the slow run.
        if (Image* img = beatImage(index)) img->setSprite(errorSprte);
        judgedWrong("beat " + std::to_string(index + 1));
        playSad();
    }
    heldKeys.clear();
    ++preBeatIndex;
}

void MovePicturePlayGameLayer::judgedWrong(const std::string& what) {
    ++wrongTries;
    judgedAnswer(false, what);
}

void MovePicturePlayGameLayer::SetResultIndex(int index, int status) {
    // Verdicts are kept for a slow run through the whole piece alone, the one whose pictures are
    // looked at again afterwards.
    if (!isSegment && playMode == PlayMode::playSlow) resultIndexDic[index] = status;
}

void MovePicturePlayGameLayer::DealWholeResult() {
    isRun = 0;
    stopBackground();
    clearLights(curPitchArr);
    DelWaitTime();
    // The practice gets the score and decides what comes next; no result card is shown on this way
    // out.
    if (onGameOverCallback && playMode != PlayMode::playDemonstration) onGameOverCallback(static_cast<float>(score));
}

void MovePicturePlayGameLayer::DealSegmentResult() {
    if (!isSegment) return;
    const std::size_t i = static_cast<std::size_t>(curSegmentIndex);
    if (i >= eachSegmentWidthArr.size() || i >= eachSegmentContentPosXArr.size()) return;
    const float s = eachSegmentContentPosXArr[i];
    // A segment that starts at 300 and is 200 wide ends when the strip has moved more than 500.
    if (-contentX() - s <= eachSegmentWidthArr[i]) return;
    stopBackground();
    isRun = 0;
    DelWaitTime();
    clearLights(curPitchArr);
    if (onGameOverCallback && playMode != PlayMode::playDemonstration) onGameOverCallback(static_cast<float>(score));
}

void MovePicturePlayGameLayer::onGameOver() {
    isRun = 0;
    isPlay = isPause = isCollision = false;
    stopBackground();
    DelWaitTime();
    allScore = allBeatNum * kRightPoints;
    correctScore = score;
    // Five stars only for a run with no wrong try.
    starNum = starsFor(firstTryBeatNum * kRightPoints, allBeatNum);
    clearLights(curPitchArr);
    // Before the result is shown, because this sets mp3FilePath, which ShowResult hands to the
    // card.
    if (!isSegment && playMode == PlayMode::playSlow) stopRecording(true);
    if (isMusic) {
        showScoreBadge(false);
        onStaveGameOverEvent(GameScore{});
        ShowResult();
        return;
    }
    stopTune();
    // Nothing was played by the child in a demonstration, so nothing is reported.
    if (playMode == PlayMode::playDemonstration) return;
    showScoreBadge(false);
    int mode = 6;
    // The report carries mode 7 when the card was shown here and 6 when it was not.
    if (isShowResult != 0) {
        ShowResult();
        mode = 7;
    }
    if (gameResultCallback) gameResultCallback(0, score, 0, 0, 0, mode, "", "", -1, 0);
    if (gameOverAction) gameOverAction();
}

void MovePicturePlayGameLayer::ShowResult() {
    // From here Play refuses to start, and beats drawn anew show their verdicts.
    isGameEnd = true;
    if (maskObj) maskObj->setActive(false);
    if (keyboardObj) keyboardObj->setActive(false);
    // The piano switch means nothing once the run is over: it waits, with the keys, until the child plays again.
    if (pianoSelectButton) pianoSelectButton->setActive(false);
    if (Node* b = bitPauseBtnObj.get()) b->setActive(false);
    if (Node* b = bitBackBtnObj.get()) b->setActive(false);
    // The card stands alone: the strip's pictures would show beside it and be cut off by its edge.
    if (contentNodePanel) contentNodePanel->setActive(false);
    if (onResultShown) onResultShown(true);
    // A run in which no note was played right earns no star on any row, the one for playing it through included.
    const bool played = correctBeatNum > 0;
    // Three stars fill the rows with 3, 3, 3 and 1, the last for playing the piece through.
    if (MovePictureResultPanel* panel = movePictureResultPanel.get())
        panel->ShowResultPanel({played ? starNum : 0, played ? starNum : 0, played ? starNum : 0, played ? 1 : 0}, score,
                               mp3FilePath);
}

void MovePicturePlayGameLayer::onResultButton(int button, int) {
    switch (static_cast<MovePictureResultPanel::ButtonType>(button)) {
    case MovePictureResultPanel::ButtonType::GoNext:
        if (nextCallBack) nextCallBack();
        break;
    case MovePictureResultPanel::ButtonType::PlayAgain:
        if (rePlayCallBack) rePlayCallBack();
        // ShowResult put the keyboard away. In a lesson the layout of the next part shows it
        // again, except for a demonstration.
        if (isMusic && keyboardObj) keyboardObj->setActive(true);
        break;
    // The strip is handed over with its verdicts, to be dragged along.
    case MovePictureResultPanel::ButtonType::backHear: SetBeatContent(playBackHearPanelObj.get(), true); break;
    }
}

// ---- Judging ------------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::initAudioWarp() {
    AudioProcess::resetAudioSession(12);
    // An engine that is already there, for instance one of the host's, is used as it is.
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 3, 0);
    // Set before the start, so that no verdict comes without a receiver.
    AudioProcess::audioCallBackWith(CallBackDelegate(&MovePicturePlayGameLayer::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::enableTuneCal(0);
}

void MovePicturePlayGameLayer::startAudioProcess() {
    if (!AudioProcess::AudioPtr()) initAudioWarp();
    // Set again even with an engine at hand, because it may still report to someone else.
    AudioProcess::audioCallBackWith(CallBackDelegate(&MovePicturePlayGameLayer::audioCallBack), 1);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    AudioProcess::enableES(hasBackAudioFile ? 1 : 0);
}

void MovePicturePlayGameLayer::startTune() {
    logError("startTune-----");
    // Tones left in the queue belong to an earlier note.
    toneDataQueue.clear();
    // The handle holds the subscription until stopTune cancels it. Whether a tone is judged is a
    // separate matter, decided by isDoTunering.
    listening = PitchListener::shared().subscribe(
        TuneCallBackDelegate(bind(this, &MovePicturePlayGameLayer::tuneCallBack)), {.volume = true});
    AudioProcess::enableES(0);
    logError("startTune-----");
}

void MovePicturePlayGameLayer::stopTune() {
    listening.cancel();
    isDoTunering = false;
}

void MovePicturePlayGameLayer::dispatchBeat(const BeatRender& beat) {
    if (beat.isEmpty == 1 || !AudioProcess::AudioPtr()) return;
    AudioEvent e;
    e.timeStamp = AudioProcess::getTimeStamp();
    e.duration = beat.beatTime;
    e.soundArr = beat.soundArr;
    // Comes back as `reserve` in audioCallBack, which is how the verdict finds its beat.
    e.beatIndex = beat.beatRenderIndex;
    e._tuneArr = curTrackRender.tuneArr;
    e._adKey = curTrackRender._adKey;
    e.sfftFlag = 1;
    e.sfft_isFirst = 0;
    // The notes of the beat are turned into the frequencies to listen for, by the tuning of the
    // track.
    e.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(curTrackRender.tuneArr, beat.soundArr, 0);
    e.sfft_tieFreArr = Array<float>::emptyArray();
    e.sfft_validFreArr = Array<float>::emptyArray();
    e.sfft_isBeforeSame = 0;
    e.sfft_enableDetectEndPoint = 1;
    logInfo("{}", "dispatch audioEvent index=" + std::to_string(beat.beatRenderIndex));
    // Entered before the dispatch, so that even an immediate answer is let through.
    heardBeats.insert(beat.beatRenderIndex);
    lastAskedBeat = beat.beatRenderIndex;
    AudioProcess::audioDispatch(e);
}

void MovePicturePlayGameLayer::audioCallBack(int status, int reserve, int, int, int, int) {
    logInfo("audioCallBack status:{} ,reserve:{}", status, reserve);
    // The layer is looked up when the verdict is delivered, not when it arrives, as it may be gone
    // or replaced in between. Beats this layer did not ask for are left alone.
    auto deliver = [status, reserve] {
        MovePicturePlayGameLayer* layer = picturePlayGameInstance.get();
        if (layer && layer->heardBeats.contains(reserve)) layer->changeBeatNode(status, reserve);
    };
    // Nodes and pictures are changed on the main queue, not in the engine's callback. Without a
    // running scene the verdict is dropped.
    if (Engine::exists()) Engine::current().queue().post(deliver);
}

void MovePicturePlayGameLayer::changeBeatNode(int status, int index) {
    // A beat whose picture is not in view is left as it is, and its verdict is neither recorded
    // nor counted.
    Image* img = beatImage(index);
    if (!img) return;
    JudgePictureType(index);
    SetResultIndex(index, status);
    if (status >= kRightFirst && status <= kRightLast) {
        // A demonstration plays the beats itself: they laugh, but the child earned nothing.
        if (isPlayDemo)
            showRight(index, kPulseSeconds);
        else
            award(index, kPulseSeconds);
    } else if (status == kWrong) {
        judgedWrong("beat " + std::to_string(index + 1));
        playSad();
        // The engine may still call the beat right later; it then laughs but earns no points.
        wrongTried.insert(index);
        img->setSprite(errorSprte);
    } else if (status == kUnknown) {
        img->setSprite(defaultSprte);
    }
}

void MovePicturePlayGameLayer::tuneCallBack(float fre, float amp) {
    if (!isDoTunering) return;
    // Works on the tone after the filter, where a frequency of 0 or below means that this reading
    // was held back.
    const ToneData filtered = toneDataQueue.filterToneData(ToneDataFilter::frame(fre, amp));
    const auto now = static_cast<float>(Time::unscaledNow());
    if (filtered.fre <= 0) {
        // A note that wavers is still the one held: the readings the filter lets by go on timing it.
        wrongTone.waver(fre, now);
        rightTone.waver(fre, now);
        return;
    }
    // The note asked for is played once it has held: every other reading is timed too, so that a change of tone
    // starts the hold again.
    if (!heardAnswers(curPitchArr, filtered.fre)) rightTone.follow(filtered.fre, now);
    else if (!rightTone.hear(filtered.fre, now)) return;
    // A tone that answers gets here only after its hold. A wrong one comes at once, and
    // JudgeCurFre makes it wait for wrongTone's own hold.
    JudgeCurFre(filtered.fre);
}

// Hands a frequency straight to the judge, past the filter and past the right tone's hold.
void MovePicturePlayGameLayer::testChange(float fre) {
    if (!isDoTunering) {
        logInfo("{}", "testChange_________________NotTunering!");
        return;
    }
    if (fre >= 0) JudgeCurFre(fre);
}

void MovePicturePlayGameLayer::JudgeCurFre(float fre) {
    if (curBeatIndex < 0 || curBeatIndex >= static_cast<int>(beats.size())) return;
    // At a rest, or with nothing asked, a tone is neither right nor wrong.
    if (beats[static_cast<std::size_t>(curBeatIndex)].rest || curPitchArr.empty()) return;
    const bool accepted = heardAnswers(curPitchArr, fre);
    if (!accepted) {
        // A wrong tone counts once it has held. The beat then loses its points, its keys are lit
        // as a hint, and the strip goes on waiting for the right one.
        if (!wrongTone.hear(fre, static_cast<float>(Time::unscaledNow()))) return;
        judgedWrong("beat " + std::to_string(curBeatIndex + 1) + " sung");
        wrongTried.insert(curBeatIndex);
        lightKeys(kHintSeconds);
        playSad();
        return;
    }
    // Listening stops until Collision brings the strip to the next note, so the tone still
    // sounding cannot answer that one.
    isDoTunering = false;
    wrongTone.reset();
    rightTone.reset();
    // One answer a note, chord or not: nothing moves the strip on a second time.
    DelWaitTime();
    if (!beatNode(curBeatIndex)) return;
    // Chooses the laughing picture that award shows.
    JudgePictureType(curBeatIndex);
    SetResultIndex(curBeatIndex, 1);
    award(curBeatIndex, 0.2f);
    clearLights(curPitchArr);
    resumeFollow();
}

void MovePicturePlayGameLayer::resumeFollow() {
    // In other modes this alone is needed, as the music was not stopped for a note.
    isRun = 1;
    if (playMode == PlayMode::playFollow) {
        isCollision = false;
        playBackground();
    }
}

void MovePicturePlayGameLayer::OnKeyDownCallBack(std::vector<int> pitchArr) {
    // Presses count only while the keys are the chosen way to play and a run is on with notes to
    // match.
    if (pitchArr.empty() || curPitchArr.empty() || isHavePiano || !isPlay) return;
    // Presses are gathered, so a chord can come key by key: on None the keys stay, and the next
    // press adds to them.
    heldKeys.insert(heldKeys.end(), pitchArr.begin(), pitchArr.end());
    const PressVerdict verdict = judgePress(heldKeys, curPitchArr);
    if (verdict == PressVerdict::None) return;
    heldKeys.clear();
    const bool stopped = playMode == PlayMode::playFollow && isCollision;
    if (verdict == PressVerdict::Wrong) {
        // The beat the keys were meant for has had its wrong try, also when it is not yet at the cursor.
        judgedWrong("beat " + std::to_string(preBeatIndex + 1) + " keys");
        wrongTried.insert(preBeatIndex);
        clearLights(curPitchArr);
        // clearLights has just dropped the pending hint, so a strip standing at the note asks for
        // a new one.
        if (stopped) lightKeys(kHintSeconds);
        playSad();
        return;
    }
    // Left for collisionKeys to read. In a follow run the strip has to move again first, since a
    // standing one has no frames, and the award comes from there.
    isCorrectKeyDown = true;
    DelWaitTime();
    if (playMode == PlayMode::playFollow) {
        clearLights(curPitchArr);
        resumeFollow();
    }
}

// ---- Waiting, lights, sounds ------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::startWait() {
    // One wait at a time: a timer from an earlier stop would end this one too soon.
    dropTimer(waitTimer_);
    if (waitTime <= 0 || !isPlay) return;
    waitTimer_ = Timer::AddTimer(waitTime, kWaitTimer, false, true, 0);
    waitTimer_->OnCompleted(bind(this, &MovePicturePlayGameLayer::WaitTimeModeNote));
}

void MovePicturePlayGameLayer::WaitTimeModeNote() {
    waitTimer_.reset();
    // A note left until its time is up is missed: it shows its wrong picture and scores nothing; the strip goes on.
    clearLights(curPitchArr);
    // A tone that comes after the time is up must not answer the missed note.
    isDoTunering = false;
    // Piano and keys count their beats separately, so the missed one is taken from the pointer of
    // the way in use.
    const int missed = isHavePiano ? curBeatIndex : preBeatIndex;
    if (missed >= 0 && missed < static_cast<int>(beats.size())) {
        JudgePictureType(missed);
        if (isHavePiano) {
            if (!beats[static_cast<std::size_t>(missed)].rest) {
                SetResultIndex(missed, kWrong);
                if (Image* img = beatImage(missed)) img->setSprite(errorSprte);
                judgedWrong("beat " + std::to_string(missed + 1) + " let go by");
            }
        } else {
            // The keys' judge goes on from the beat after it; it sounds the miss.
            markWrong(missed);
            resumeFollow();
            return;
        }
    }
    playSad();
    resumeFollow();
}

void MovePicturePlayGameLayer::DelWaitTime() { dropTimer(waitTimer_); }

void MovePicturePlayGameLayer::lightKeys(float after) {
    // A new request replaces the one still waiting.
    dropTimer(lightTimer_);
    lightTimer_ = Timer::AddTimer(after, kLightTimer, false, true, 0);
    // curPitchArr is read when the timer ends, not when it is set, so the keys lit are those of
    // the note asked for by then.
    lightTimer_->OnCompleted(bind(this, [this] {
        lightTimer_.reset();
        if (KeyboardManager* k = keyboardManager.get())
            for (int p : curPitchArr) k->OnLightKeyForPitch(p);
    }));
}

void MovePicturePlayGameLayer::clearLights(const std::vector<int>& keys) {
    // Without this a hint still pending would light the keys again after they were cleared.
    dropTimer(lightTimer_);
    if (KeyboardManager* k = keyboardManager.get())
        for (int p : keys) k->OnClearLightKey(p);
}

// Over whatever plays: a spoken tip that the strip waits for is not cut off, and its end still comes.
void MovePicturePlayGameLayer::playSad() { AudioManager::Instance()->PlayOneShot(packagedFile(kSadSound)); }

void MovePicturePlayGameLayer::showScore() {
    if (scoreText) scoreText->setText(std::to_string(score));
}

void MovePicturePlayGameLayer::showScoreBadge(bool shown) {
    Node* badge = scoreText ? scoreText->node().parent() : nullptr;
    if (!badge) return;
    if (!shown) {
        // The last note's "+10" would still be rising over the card.
        for (std::size_t i = node().childCount(); i-- > 0;)
            if (Node& n = node().child(i); n.name() == kFloatingPointsName) GameObjectPanelExtend::removeFromParent(n);
        // Hiding twice must not overwrite the remembered state with the badge's being hidden.
        if (!badgeHidden) badgeWasShown = badge->activeSelf();
        badgeHidden = true;
        badge->setActive(false);
        return;
    }
    // Whether a part shows the badge at all is the practice's choice; this only gives back what the result took.
    if (badgeHidden) badge->setActive(badgeWasShown);
    badgeHidden = false;
}

void MovePicturePlayGameLayer::resetScores() {
    totalScore = 0;
    onGameScoreChanged(GameScore{});
}

void MovePicturePlayGameLayer::floatScore() {
    Node* st = scoreText ? &scoreText->node() : nullptr;
    if (!st) return;
    // The points rise on a paper chip of their own, so that they read over the sky, the sun or a cloud.
    Node& plus = node().addChild(kFloatingPointsName);
    plus.add<RectTransform>();
    Image& chip = plus.add<Image>();
    makeKitCard(chip);
    chip.setColor(palette::paper);
    chip.raycastTarget = false;
    // One group over chip and words lets both fade together.
    CanvasGroup& group = plus.add<CanvasGroup>();
    Node& words = plus.addChild("Text");
    RectTransform& wordsRect = words.add<RectTransform>();
    // The words stretch over the whole chip, so centred text stays centred at any size of it.
    wordsRect.setAnchors({0, 0}, {1, 1});
    wordsRect.setSizeDelta({0, 0});
    Text& t = words.add<Text>();
    t.setText("+10");
    t.setFontSize(40);
    t.setBold(true);
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setColor(palette::coral);
    t.raycastTarget = false;
    if (RectTransform* rt = RectTransform::of(plus)) {
        rt->setSizeDelta({120, 56});
        rt->setAnchoredPosition({317, 101});
        // The chip rises by 136 units in two seconds while it fades over the same time.
        tween::anchorPos(*rt, {317, 237}, 2).delay(0.1f);
    }
    // showScoreBadge may have removed the chip before the fade ends, so the reference is tested
    // when it is used.
    tween::fade(group, 0, 2).delay(0.1f).onComplete(bind(this, [p = Ref<Node>(&plus)] {
        if (Node* n = p.get()) GameObjectPanelExtend::removeFromParent(*n);
    }));
}

// ---- Recording ------------------------------------------------------------------------------------------------------

void MovePicturePlayGameLayer::startRecording() {
    // A run starts without an earlier run's take.
    if (!recorder.recording() && recorder.current().id.empty()) mp3FilePath.clear();
    recorder.start();
}

void MovePicturePlayGameLayer::pauseRecording() {
    // A pause outside a recording leaves the recorder alone.
    if (recorder.recording()) recorder.pause();
}

void MovePicturePlayGameLayer::stopRecording(bool keep) {
    // A run that is broken off leaves no take, and the path goes with it, so the result card
    // cannot offer an old one.
    if (!keep) {
        recorder.discard();
        mp3FilePath.clear();
        return;
    }
    // Read before encoding, as the current take may change with it. An empty result of encode
    // means there is no file, and the path is then left empty.
    const std::string mp3 = recorder.current().mp3Path;
    mp3FilePath = recorder.encode().empty() ? std::string() : mp3;
}

} // namespace pellomar::pictures
