/*
 * Runs a sing-back lesson group by group: bubbles fly in, example sounds play, the child sings
 * each note, and the microphone's pitch is judged against the score. CreateBeat leads through
 * bubbleRoutine, PlayRollCallMusic and exampleRoutine to listening; ChangeBeatColor then judges
 * note after note until finishGroup plays a tip, whose end brings the next group. Pitch reaches
 * the judgement only while isDoTunering is on, and singingPhase remembers across a pause whether
 * it should be. Raising generation makes routines and callbacks that began earlier drop their
 * work. InitData has to draw the staff and list its notes before Play can create a group.
 */
#include "games/voice/listen_sing_game.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "core/nodes/object_pool.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/panels/count_down_panel.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/anim/animator.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

namespace pellomar {

namespace {
constexpr const char* kTag = "ListenSingGameLayer";
constexpr float kExampleSeconds = 2;
constexpr float kBubbleStepSeconds = 0.5f;
constexpr float kFlySeconds = 1.5f;

// Gives 0 to n - 1, and 0 when n is 0 or less. The engine is seeded once and kept between calls.
int randomBelow(int n) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(engine);
}

/// The game's keys: on the node itself, or on the first entry of its first level.
const JsonNode& entryOf(const JsonNode& node) {
    if (node["qvt"].exists()) return node;
    const JsonNode& level = node["game_data"][0];
    if (level["qvt"].exists()) return level;
    return level["material_data"][0];
}
} // namespace

// Equal temperament around note 69 at 440 Hz, where twelve steps double the frequency: note 81
// gives 880 Hz and note 60 about 261.6 Hz.
float listenSingFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69) / 12.0f); }

bool listenSingHits(float fre, int targetMidi) {
    if (!std::isfinite(fre)) return false;
    // The same note an octave up or down is accepted too. For note 69 that means within 10 Hz of
    // 440, 880 or 220, the edges excluded. The width is fixed in hertz, so it is stricter for high
    // notes: about 77 cents above 220 Hz but only about 20 above 880.
    for (int q : {targetMidi, targetMidi + 12, targetMidi - 12}) {
        const float d = fre - listenSingFrequency(q);
        if (d > -10 && d < 10) return true;
    }
    return false;
}

int listenSingStatus(int rightCount, int noteCount) {
    // With no pass rate set, the round passes once the right notes reach the number of notes.
    if (noteCount <= 0) return 1;
    // 0 means passed and 1 not passed; endVerdict and the reported result both read the number
    // that way.
    return rightCount >= noteCount ? 0 : 1;
}

// For a group of five, five right notes give 10 points, one to four give 5, and none gives 0.
int listenSingGroupPoints(int rightInGroup, int groupSize) {
    if (rightInGroup >= groupSize) return 10;
    return rightInGroup > 0 ? 5 : 0;
}

void ListenSingGameLayer::describe(Type<ListenSingGameLayer>& type) {
    type.field("rollCallSpriteArr", &ListenSingGameLayer::rollCallSpriteArr)
        .field("allRightTipSpriteArr", &ListenSingGameLayer::allRightTipSpriteArr)
        .field("notAllRightTipSpriteArr", &ListenSingGameLayer::notAllRightTipSpriteArr)
        .method("Play", &ListenSingGameLayer::Play)
        .method("testChange", &ListenSingGameLayer::testChange)
        .method("startTune", &ListenSingGameLayer::startTune)
        .method("stopTune", &ListenSingGameLayer::stopTune);
}

ListenSingGameLayer::ListenSingGameLayer() : toneFilter(ToneDataFilter::Settings{}) {}

std::string ListenSingGameLayer::packaged(const std::string& relative) { return packagedFile(relative); }

std::string ListenSingGameLayer::noteTemplateFile() const { return "games/voice/listen_sing_beat.lua"; }

void ListenSingGameLayer::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    // A root with no width yet leaves the default screen size in place, so that the bubbles are
    // not laid out against zero.
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().width > 0) {
        screenWidth = rt->rect().width;
        screenHeight = rt->rect().height;
    }
    mnPracticeObj = Ref<Node>(root.find("mnPractice"));
    mnLayerObj = Ref<Node>(root.find("mnPractice/mnLayer"));
    if (Node* layerNode = mnLayerObj.get())
        mnLayer = Ref<MusicalNotationGameLayer>(&MusicalNotationGameLayer::on(*layerNode));
    beatContent = Ref<Node>(root.find("beats"));
    progressObj = Ref<Node>(root.find("progress"));
    pointObj = Ref<Node>(root.find("point"));
    restartTog = root.find<Toggle>("restatToggle");
    microphoneImg = root.find<Image>("microphone/Image");
    tipImg = root.find<Image>("TipImage");
    scoreText = root.find<Text>("scoreBg/Text");
    bubbleAnimator = root.find<Animator>("bubbleLolo");
    errorAnimator = root.find<Animator>("errorLolo");
    rightAnimator = root.find<Animator>("rightLolo");
    bubbleLoloObj = Ref<Node>(root.find("bubbleLolo"));
    errorLoloObj = Ref<Node>(root.find("errorLolo"));
    rightLoloObj = Ref<Node>(root.find("rightLolo"));
    errorAnimatorRect = Ref<RectTransform>(errorLoloObj ? RectTransform::of(*errorLoloObj) : nullptr);
    rightAnimatorRect = Ref<RectTransform>(rightLoloObj ? RectTransform::of(*rightLoloObj) : nullptr);
    blowFlowerObj = Ref<Node>(root.find("BlowFlower"));

    // The hidden copy is the model the pool makes its note decorations from. decorateNote leaves a
    // note bare when the pool has nothing to give.
    if (const Template* note = LittleGameAssets::LoadFile(noteTemplateFile())) {
        Node& copy = note->instantiate(&root);
        copy.setActive(false);
        ObjectPool::getInstance().createPool(beatPoolName(), 40, copy);
    } else {
        logError("音符模板不存在......" + noteTemplateFile());
    }
    if (scoreText) scoreText->setText("0");
    if (restartTog) {
        // Earlier listeners are removed first, so that one change of the toggle runs onToggle
        // once.
        restartTog->onValueChanged.clear();
        restartTog->onValueChanged.add(bind(this, &ListenSingGameLayer::onToggle));
    }
    rollCallMusicPathArr.clear();
    pianoMusicPathArr.clear();
    // The position in these lists is the scale degree itself, 0 to 7, and exampleSound indexes
    // them directly.
    for (int i = 0; i < 8; ++i) {
        rollCallMusicPathArr.push_back("mp3/listenSing/rollcall_do/rollcall_" + std::to_string(i) + ".mp3");
        pianoMusicPathArr.push_back("mp3/listenSing/piano_do/piano_" + std::to_string(i) + ".mp3");
    }
    if (usesCountDown()) {
        CountDownPanel::Parameter p;
        p._allTime = 3;
        p.countDownType = 1;
        // When a countdown is used, BranchPlay only starts the panel, and this callback is what
        // begins the group.
        p._endCallBack = bind(this, &ListenSingGameLayer::Play);
        _countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(root, std::move(p)));
    }
    currentShowBeatCount = 5;
    if (tipImg) tipImg->node().setActive(false);
    if (blowFlowerObj) blowFlowerObj->setActive(false);
    if (errorLoloObj) errorLoloObj->setActive(false);
    if (rightLoloObj) rightLoloObj->setActive(false);
}

void ListenSingGameLayer::onFirstFrame() {
    instance = Ref<ListenSingGameLayer>(this);
    // Registered apart from the subscription in startTune, so volume can reach the meter before
    // listening for pitch begins.
    AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(bind(this, &ListenSingGameLayer::onVolume)));
    AudioProcess::startRecordVolume();
}

void ListenSingGameLayer::onDisabled() {
    if (isStartTune) stopTune();
}

void ListenSingGameLayer::onDestroyed() {
    // The shared pointer is cleared only if it still names this game; a newer game that has taken
    // it over keeps it.
    if (instance.get() == this) instance = {};
    LittleGameBase::onDestroyed();
}

// Turns a count of sung notes into a beat of the score, or null when out of range. The list leaves
// out rests, so with note, rest, note the second sung note is beat 2. It relies on beatRenderIndex
// being the beat's place in the track. The pointer reaches into mScoreRender and must not be kept
// once drawStaff replaces it.
const BeatRender* ListenSingGameLayer::beatAt(int noteIndex) const {
    if (noteIndex < 0 || noteIndex >= noteCount() || mScoreRender.trackRenderArr.count() <= trackIndex) return nullptr;
    const TrackRender& track = mScoreRender.trackRenderArr[static_cast<std::size_t>(trackIndex)];
    const int b = beatIndexLsit[static_cast<std::size_t>(noteIndex)];
    if (b < 0 || b >= track.beatRenderArr.count()) return nullptr;
    return &track.beatRenderArr[static_cast<std::size_t>(b)];
}

// ---- Game data and the staff.

void ListenSingGameLayer::InitData(const JsonNode& node) {
    const std::string text = node.dump();
    instance = Ref<ListenSingGameLayer>(this);
    // The same data handed over again is a replay: the score, the note list and the progress bar
    // are kept, and only the run's state is reset.
    if (hasData && !curJsonText.empty() && text == curJsonText) {
        resetForReplay();
        return;
    }
    curJsonNode = node;
    curJsonText = text;
    hasData = true;
    over = false;
    const JsonNode& entry = entryOf(node);
    qvtUrlPath = entry["qvt"].asString();
    currentShowBeatCount = entry["current_show_beat_count"].asInt();
    // The group size is used as a divisor and as the length of beatPosYArr, so it must be above
    // zero.
    if (currentShowBeatCount <= 0) {
        logError("current_show_beat_count无效......" + std::to_string(currentShowBeatCount) + "，按5处理");
        currentShowBeatCount = 5;
    }
    playExampleAudioTimes = entry["play_example_audio_times"].asInt();
    playAudioType = entry["play_audio_type"].asInt();
    iosVolume = entry["ios_volume"].asFloat();
    // The negated test catches zero, negative and NaN values alike. The value is a level below
    // zero: 100 becomes a threshold of -100 in volumeThreshold.
    if (!(iosVolume > 0)) iosVolume = 100;
    readExtraData(entry);
    exampleMode = playAudioType == 1 ? ExampleMode::rollcall : ExampleMode::piano;
    beatPosYArr.assign(static_cast<std::size_t>(currentShowBeatCount), 0.0f);
    // A new score starts from nothing.
    ++generation;
    // Old bubbles are removed while the indexes still describe the old score; everything after
    // this line starts counting from zero.
    returnGroupNodes();
    startIndex = currentBeatIdnex = currentGroupRightCount = rightCount = score = 0;
    tries = {};
    triedInGroup.clear();
    if (scoreText) scoreText->setText("0");
    // Drawing comes first, because listNotes reads the rendered score that drawing leaves behind.
    drawStaff();
    listNotes();
}

void ListenSingGameLayer::listNotes() {
    beatIndexLsit.clear();
    if (mScoreRender.trackRenderArr.count() > trackIndex) {
        const TrackRender& track = mScoreRender.trackRenderArr[static_cast<std::size_t>(trackIndex)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(track.beatRenderArr.count()); ++i)
            if (track.beatRenderArr[i].isEmpty != 1 && track.beatRenderArr[i].pitchArr.count() > 0)
                beatIndexLsit.push_back(track.beatRenderArr[i].beatRenderIndex);
    }
    log("音符数量......" + std::to_string(noteCount()));
    afterStaffDrawn();

    // The bar is built only while it has no children, so a second score does not add points to it.
    // Requiring at least one note also ensures one group, which back() and front() below depend
    // on.
    if (Node* bar = progressObj.get(); bar && pointObj && bar->childCount() == 0 && noteCount() > 0) {
        // Rounds up so that a short last group gets its own point: 12 notes in fives make 3
        // groups. The bar is then 2 * 80 + 90 = 250 wide, with points at 48, 128 and 208.
        const int groups = (noteCount() + currentShowBeatCount - 1) / currentShowBeatCount;
        if (RectTransform* rt = RectTransform::of(*bar))
            rt->setSizeDelta({static_cast<float>(groups - 1) * 80 + 60 + 30, rt->sizeDelta().y});
        const float height = RectTransform::of(*bar) ? RectTransform::of(*bar)->rect().height : 40;
        progressPointObjArr.clear();
        for (int i = 0; i < groups; ++i) {
            Node& point = clone(*pointObj, bar);
            point.setName("point" + std::to_string(i));
            point.setActive(true);
            if (RectTransform* prt = RectTransform::of(point)) {
                prt->setAnchors({0, 1}, {0, 1});
                prt->setAnchoredPosition({80.0f * static_cast<float>(i) + 48, -0.5f * height});
            }
            progressPointObjArr.emplace_back(&point);
        }
        // The line leads on to the next point, so the last one has none.
        if (Node* last = progressPointObjArr.back().get())
            if (Node* line = last->find("line")) line->setActive(false);
        // The first point is lit here because onGroupMarked does nothing for group 0.
        if (Node* first = progressPointObjArr.front().get()) {
            if (Node* next = first->find("nextSelect")) next->setActive(true);
            if (Node* line = first->find("line"))
                if (Image* img = line->get<Image>()) img->setColor(Color::rgb(0x78CF7B));
        }
        bar->setActive(groups > 1);
    }
}

void ListenSingGameLayer::drawStaff() {
    if (!qvtUrlPath.empty()) _qvtPath = lessonPath(qvtUrlPath);
    // The old score is emptied before anything can fail, so a missing staff layer leaves zero
    // notes and not those of the previous song.
    mScoreRender = MusicScoreRender{};
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) {
        logError("没有五线谱层......");
        return;
    }
    // Set up before its node is active, so that it builds its tree once and not while it is being switched on.
    layer->initUI(beatNoteWidth, lineSpaceHeight, trackSpace, 0, false, cursorOffset, true, isDrawNoteTail, false);
    layer->node().setActive(true);
    if (!layer->initData(_qvtPath)) logError("乐谱读不出......" + _qvtPath);
    mScoreRender = layer->render();
    // Only the notes the game makes are seen: the staff itself stays hidden.
    layer->node().setActive(false);
}

void ListenSingGameLayer::decorateNote(Node& beatNode, const BeatRender& beat) {
    Node* decoration = ObjectPool::getInstance().take(beatPoolName());
    if (!decoration) return;
    // The decoration carries the pool's name because makeNotesClickable and returnGroupNodes look
    // it up by that name under the beat node.
    decoration->setName(beatPoolName());
    decoration->setParent(&beatNode, false);
    decoration->transform().setLocalPosition({0, 0, 0});
    if (Node* img = decoration->find("RollCallImg")) {
        // Degrees count from 1 and the pictures from 0. A degree outside the list, such as 0,
        // leaves the template's picture and label alone.
        const int degree = beat.numbered;
        if (Image* picture = img->get<Image>();
            picture && degree >= 1 && degree <= static_cast<int>(rollCallSpriteArr.size()))
            picture->setSprite(rollCallSpriteArr[static_cast<std::size_t>(degree - 1)]);
        static const char* const names[] = {"do", "re", "mi", "fa", "sol", "la", "si"};
        if (Node* label = img->find("label"))
            if (Text* t = label->get<Text>(); t && degree >= 1 && degree <= 7) t->setText(names[degree - 1]);
        // Each staff position is half a line space. Position 1 sits at height 0 and position 3 one
        // full line space above it.
        const float p = beat.maxPositionIndex;
        img->transform().setLocalPosition({0, lineSpaceHeight * p * 0.5f - lineSpaceHeight * 0.5f, 0});
    }
}

// ---- Groups.

int ListenSingGameLayer::groupFirst() const {
    const bool pianoFirst = playExampleAudioTimes == 2 && exampleMode == ExampleMode::piano;
    return pianoFirst ? startIndex : startIndex - currentShowBeatCount;
}

void ListenSingGameLayer::returnGroupNodes() {
    ObjectPool& pool = ObjectPool::getInstance();
    for (Ref<Node>& ref : beatObjList) {
        Node* n = ref.get();
        if (!n) continue;
        // The decoration goes back to the pool before its parent is destroyed; as a child it would
        // otherwise be destroyed too.
        if (Node* decoration = n->find(beatPoolName())) pool.put(beatPoolName(), *decoration);
        pellomar::destroy(*n);
    }
    beatObjList.clear();
}

void ListenSingGameLayer::placeNewNote(Node& beatNode, int) {
    // A note starts at zero size in the lower right, with its mark hidden and white; bubbleRoutine
    // then grows it and moves it to its place.
    beatNode.transform().setLocalPosition({screenWidth * 0.5f, -(screenHeight * 0.5f - 160), 0});
    beatNode.transform().setLocalScale({0, 0, 0});
    if (Node* img = beatNode.find(markPath())) {
        img->setActive(false);
        if (Image* picture = img->get<Image>()) picture->setColor(Color::rgb(0xFFFFFF));
    }
}

void ListenSingGameLayer::onGroupMarked(int q, int) {
    // The group before this one is marked done and this one becomes the current one. Group 0 has
    // none before it, and an index past the bar's points is ignored.
    if (q <= 0 || q >= static_cast<int>(progressPointObjArr.size())) return;
    if (Node* before = progressPointObjArr[static_cast<std::size_t>(q - 1)].get()) {
        if (Node* s = before->find("select")) s->setActive(true);
        if (Node* n = before->find("nextSelect")) n->setActive(false);
    }
    if (Node* now = progressPointObjArr[static_cast<std::size_t>(q)].get()) {
        if (Node* n = now->find("nextSelect")) n->setActive(true);
        if (Node* line = now->find("line"))
            if (Image* img = line->get<Image>()) img->setColor(Color::rgb(0x78CF7B));
    }
}

void ListenSingGameLayer::CreateBeat() {
    singingPhase = false;
    isCanClick = false;
    isDoTunering = false;
    // The last group's nodes go before the end-of-score test below, so a call made after the final
    // group clears the screen and adds nothing.
    returnGroupNodes();
    SetKeepTime(kFirstReminder, false);
    stopSound();
    // The last group may be short: with 12 notes in fives, the third group runs from 10 to 12.
    const int end = std::min(startIndex + currentShowBeatCount, noteCount());
    if (startIndex >= noteCount()) return;
    if (bubbleLoloObj) bubbleLoloObj->setActive(true);
    setLolo(bubbleAnimator, "bubble", true);
    Node* parent = beatContent.get() ? beatContent.get() : &node();
    for (int k = startIndex; k < end; ++k) {
        const BeatRender* beat = beatAt(k);
        if (!beat) continue;
        Node& beatNode = parent->addChild("ccNode-" + std::to_string(beat->beatRenderIndex));
        beatNode.add<RectTransform>().setSizeDelta({beatNoteWidth, lineSpaceHeight});
        decorateNote(beatNode, *beat);
        beatPosYArr[static_cast<std::size_t>(k - startIndex)] = 0;
        beatObjList.emplace_back(&beatNode);
        placeNewNote(beatNode, k - startIndex);
    }
    // Turns the group's end into its index, rounding up: ends 5, 10 and 12 in groups of five give
    // 0, 1 and 2.
    onGroupMarked((end + currentShowBeatCount - 1) / currentShowBeatCount - 1, end);
    // The items count what was asked, so a group shown in two passes adds its notes twice.
    tries.items += end - startIndex;
    triedInGroup.clear();
    // Taken before startIndex moves on, since judging begins at the group's first note. In the
    // piano pass startIndex stays, and the next CreateBeat makes the same group again for the
    // second pass.
    currentBeatIdnex = startIndex;
    if (!(playExampleAudioTimes == 2 && exampleMode == ExampleMode::piano)) startIndex += currentShowBeatCount;
    // The delayed start compares this number with the current one, so a replay or new score within
    // the half second cancels it.
    const int made = generation;
    Timer::DelTimer("BubbleAnimation");
    Timer::AddTimer(0.5f, "BubbleAnimation")->OnCompleted(bind(this, [this, end, made] {
        if (made != generation) return;
        startRoutine(bubbleRoutine(end), "beatBubbleAnimationEnumerator");
    }));
}

Routine ListenSingGameLayer::bubbleRoutine(int end) {
    const int made = generation;
    bubbleRunning = true;
    // Counts the bubbles to lay out. A last group that ends at 12 and began at 10 has 2, and is
    // centred as two rather than five.
    const int n = end >= noteCount() ? end - currentBeatIdnex : currentShowBeatCount;
    // The bubbles stand 200 apart. On a screen 1920 wide, five of them start at (1920 - 800) / 2 -
    // 80 = 480 and end at 1280.
    const float x0 = (screenWidth - 200 * static_cast<float>(n - 1)) * 0.5f - 80;
    for (std::size_t i = 0; i < beatObjList.size(); ++i) {
        // A pause holds the routine between bubbles and lets a tween already started finish. The
        // run number is tested after the wait, because a replay can come while it is held.
        co_await wait::whileTrue([this] { return isPause; });
        if (made != generation) co_return;
        if (Node* beatNode = beatObjList[i].get()) {
            // The syllable shows once its bubble has grown to its place, too small to read while it flies out.
            Ref<Node> label(beatNode->find(markPath() + "/label"));
            if (label) label->setActive(false);
            tween::scale(*beatNode, 1.0f, kFlySeconds).onComplete(bind(this, [label] {
                if (label) label->setActive(true);
            }));
            tween::localMove(*beatNode, {x0 + 200 * static_cast<float>(i), beatPosYArr[i], 0}, kFlySeconds);
            if (Node* img = beatNode->find(markPath())) img->setActive(true);
        }
        AudioManager::Instance()->PlayOneShot(packaged("mp3/listenSing/bubble.mp3"));
        if (i + 1 == beatObjList.size()) bubbleRunning = false;
        co_await wait::seconds(kBubbleStepSeconds);
    }
    bubbleRunning = false;
    co_await wait::whileTrue([this] { return isPause; });
    if (made != generation) co_return;
    setLolo(bubbleAnimator, "bubble", false);
    PlayRollCallMusic();
}

void ListenSingGameLayer::PlayRollCallMusic() {
    if (rollCallMusicPathArr.empty() || pianoMusicPathArr.empty()) return;
    // startIndex may stand past the last note after a short final group, so only a value more than
    // one whole group beyond the end is refused.
    if (startIndex > noteCount() + currentShowBeatCount) return;
    // The group on screen normally lies behind startIndex; in the piano pass of a two-pass game it
    // lies ahead of it. Clamping handles the short end: startIndex 15 with 12 notes plays 10 to
    // 12.
    int from = startIndex - currentShowBeatCount, to = startIndex;
    if (playExampleAudioTimes == 2 && exampleMode == ExampleMode::piano)
        from = startIndex, to = startIndex + currentShowBeatCount;
    from = std::max(0, from);
    to = std::min(to, noteCount());
    startRoutine(exampleRoutine(from, to), "playRollCallMusicIEnumerator");
}

std::string ListenSingGameLayer::exampleSound(int degree) const {
    const auto& paths = exampleMode == ExampleMode::piano ? pianoMusicPathArr : rollCallMusicPathArr;
    // An unknown degree gives an empty path instead of reading past the list.
    if (degree < 0 || degree >= static_cast<int>(paths.size())) return {};
    return packaged(paths[static_cast<std::size_t>(degree)]);
}

void ListenSingGameLayer::popExampleNote(Node& beatNode) {
    // The note's own scale is read before the jump to 1.2, as it is the size the tween settles
    // back to.
    const glm::vec3 own = beatNode.transform().localScale();
    beatNode.transform().setLocalScale({1.2f, 1.2f, 1.2f});
    tween::scale(beatNode, own, kFlySeconds).ease(Ease::OutQuart);
}

// Each example gets a fixed two seconds whatever the length of its sound, so five notes take ten.
// A pause takes effect between notes. The numbers run over the score while j counts from the
// group's first bubble, so sIndex must be that first note.
Routine ListenSingGameLayer::exampleRoutine(int sIndex, int eIndex) {
    const int made = generation;
    exampleRunning = true;
    for (int i = sIndex; i < eIndex; ++i) {
        co_await wait::whileTrue([this] { return isPause; });
        if (made != generation) co_return;
        const BeatRender* beat = beatAt(i);
        curRollCallMusicPath = exampleSound(beat ? beat->numbered : 0);
        const auto j = static_cast<std::size_t>(i - sIndex);
        if (j < beatObjList.size())
            if (Node* beatNode = beatObjList[j].get()) popExampleNote(*beatNode);
        AudioManager::Instance()->PlayMp3(curRollCallMusicPath, {}, {}, 1);
        co_await wait::seconds(kExampleSeconds);
    }
    co_await wait::whileTrue([this] { return isPause; });
    if (made != generation) co_return;
    exampleRunning = false;
    if (restartTog) {
        restartTog->setInteractable(true);
        // The toggle is put back without notifying; a notification would run onToggle as though
        // the child had cut the examples short.
        restartTog->setIsOnWithoutNotify(false);
    }
    // Singing opens only after the spoken prompt, so the prompt itself is not judged. If the game
    // is paused by then, singingPhase is still set, and Play uses it to turn listening on later.
    playSound(packaged("mp3/listenSing/xiaopengyoudaonile.mp3"), bind(this, [this, sIndex, made] {
                  // The sound may end after a replay or a press of the toggle, and its step must
                  // not open the singing of another run.
                  if (made != generation) return;
                  makeNotesClickable(sIndex);
                  SetKeepTime(kFirstReminder, true);
                  singingPhase = true;
                  if (!isPause) isDoTunering = true;
              }));
}

void ListenSingGameLayer::makeNotesClickable(int sIndex) {
    isCanClick = true;
    for (std::size_t j = 0; j < beatObjList.size(); ++j) {
        Node* beatNode = beatObjList[j].get();
        Node* target = beatNode ? beatNode->find(beatPoolName()) : nullptr;
        if (!target) continue;
        const BeatRender* beat = beatAt(sIndex + static_cast<int>(j));
        // The degree is copied into the click action, so a later change of score does not reach
        // into a click already set up.
        const int degree = beat ? beat->numbered : 0;
        ClickListener& click = ClickListener::Get(*target, 0);
        click.onClickAction = bind(this, [this, degree] {
            if (!isCanClick) return;
            // Listening stops while the tapped note sounds, so the loudspeaker's pitch is not
            // taken for the child's; it resumes when the sound ends or fails.
            isDoTunering = false;
            playSound(exampleSound(degree), bind(this, [this] { isDoTunering = true; }));
        });
    }
}

void ListenSingGameLayer::playSound(const std::string& path, Callback<void()> done) {
    AudioManager& audio = *AudioManager::Instance();
    // The step goes on once, whether the sound ends or cannot be played.
    auto once = std::make_shared<bool>(false);
    // The finish and error callbacks hold copies of this function, so the mark that it has run is
    // shared through a pointer. It is set before done is called, which keeps a repeat from inside
    // done out as well.
    auto go = [once, done] {
        if (*once) return;
        *once = true;
        if (done) done();
    };
    audio.PlayMp3(path, {}, bind(this, go), 1);
    audio.onMp3PlayErr = bind(this, go);
}

void ListenSingGameLayer::stopSound() { AudioManager::Instance()->StopMp3(); }

void ListenSingGameLayer::SetKeepTime(int seconds, bool on) {
    keepTimeAllTime = seconds;
    isKeepTime = on;
    curTime = 0;
    // Switching the reminder off stops whatever MP3 is playing, not just the reminder. A sound
    // started earlier is cut off, which is why finishGroup calls this before it plays its tip.
    if (!on) stopSound();
}

void ListenSingGameLayer::clearGroupMarks() {
    for (Ref<Node>& ref : beatObjList)
        if (Node* n = ref.get())
            if (Node* img = n->find(markPath())) {
                if (Image* picture = img->get<Image>()) picture->setColor(Color::rgb(0xFFFFFF));
                img->setActive(false);
            }
}

void ListenSingGameLayer::onToggle(bool on) {
    if (on) {
        isCanClick = false;
        isDoTunering = false;
        // With singingPhase off, a pause and resume during the repeated examples does not turn
        // listening on early.
        singingPhase = false;
        stopRoutine("playRollCallMusicIEnumerator");
        // Raised before the examples restart, so the new routine takes the new number while
        // callbacks of the old one no longer match.
        ++generation;
        PlayRollCallMusic();
        clearGroupMarks();
        // The bubbles keep their pictures while the examples play again.
        for (Ref<Node>& ref : beatObjList)
            if (Node* n = ref.get())
                if (Node* img = n->find(markPath())) img->setActive(true);
        // Judging goes back to the group's first note, and the lower bound keeps the index out of
        // the negatives.
        currentBeatIdnex = std::max(0, groupFirst());
        // The group is sung again from its first note: what it had right so far is sung again, not counted twice.
        rightCount -= currentGroupRightCount;
        currentGroupRightCount = 0;
        SetKeepTime(kFirstReminder, false);
        return;
    }
    // Switching off means something only while examples play: it skips the rest of them and goes
    // to the singing.
    if (!exampleRunning) return;
    singingPhase = true;
    // Listening follows a second later, and a second timer is not added while one is waiting. If
    // the game is paused at that moment, Play turns listening on from singingPhase.
    if (!Timer::HasTimer("count_down"))
        Timer::AddTimer(1, "count_down")->OnCompleted(bind(this, [this] {
            if (!isPause) isDoTunering = true;
        }));
    stopRoutine("playRollCallMusicIEnumerator");
    exampleRunning = false;
    ++generation;
    SetKeepTime(kFirstReminder, true);
}

// ---- Play and pause.

void ListenSingGameLayer::Play() {
    if (over) return;
    if (beatObjList.empty()) {
        isPause = false;
        CreateBeat();
        return;
    }
    isPause = false;
    // Listening goes on only where the child was singing: not before the group's examples have been heard.
    isDoTunering = singingPhase;
    // Bubbles or examples still under way keep listening and the reminder off; exampleRoutine
    // turns them on at its end.
    if (bubbleRunning) {
        setLolo(bubbleAnimator, "bubble", true);
        isDoTunering = false;
        SetKeepTime(kFirstReminder, false);
    } else if (exampleRunning) {
        isDoTunering = false;
        SetKeepTime(kFirstReminder, false);
    } else if (restartTog && usesToggle()) {
        restartTog->setInteractable(true);
    }
}

void ListenSingGameLayer::BranchPlay() {
    if (over) return;
    if (isPause) SetKeepTime(kFirstReminder, true);
    // The pitch subscription is made once and survives a pause. startTune also turns judging on,
    // so it is turned off again until Play or the examples' end decides.
    if (!isDoTunering && !isStartTune) {
        startTune();
        isDoTunering = false;
    }
    if (_countDownPanel && usesCountDown()) {
        _countDownPanel->Play(0);
    } else {
        Play();
    }
}

void ListenSingGameLayer::BranchPause() {
    if (_countDownPanel) _countDownPanel->Stop();
    isPause = true;
    // Only listening is turned off. singingPhase keeps its value, which is how Play knows whether
    // to resume it.
    isDoTunering = false;
    if (restartTog) restartTog->setInteractable(false);
    SetKeepTime(kFirstReminder, false);
    if (bubbleRunning) setLolo(bubbleAnimator, "bubble", false);
}

// ---- Listening.

float ListenSingGameLayer::volumeThreshold() const { return PlatformUtil::isAndroid() ? -27.0f : -iosVolume; }

void ListenSingGameLayer::startTune() {
    DebugLogErr("startTune-----", false);
    // The subscription is held in a member so that stopTune can cancel it. It brings volume along
    // with pitch, as judgementHook needs both.
    listening = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &ListenSingGameLayer::onPitch)),
                                                  {.volume = true},
                                                  RecordVolumeDelegate(bind(this, &ListenSingGameLayer::onVolume)));
    // Tone tracking starts afresh, so nothing heard before this start counts as a held tone.
    toneEnds.reset();
    isDoTunering = true;
    isStartTune = true;
    DebugLogErr("startTune-----", false);
}

void ListenSingGameLayer::stopTune() {
    listening.cancel();
    isDoTunering = false;
    isStartTune = false;
}

void ListenSingGameLayer::tuneCallBack(float fre, float amp) {
    // A callback with no object reaches the live game here and does nothing once the game is gone.
    if (ListenSingGameLayer* game = instance.get()) game->onPitch(fre, amp);
}

void ListenSingGameLayer::onPitch(float fre, float amp) {
    // Pitch heard outside the singing is dropped before the filter, so it does not colour the
    // first judged frames.
    if (isDoTunering) dealWithFre(fre, amp);
}

void ListenSingGameLayer::dealWithFre(float fres, float amp) { dealWithFreData(ToneDataFilter::frame(fres, amp)); }

void ListenSingGameLayer::dealWithFreData(const ToneData& data) {
    const ToneData r = toneFilter.filterToneData(data);
    // While a match is shown the filter is emptied on every frame, and judging afterwards starts
    // from new sound only.
    if (isShowMatch) {
        toneFilter.clear();
        return;
    }
    // Written so that zero, negative and NaN pitches all count as no pitch.
    if (!(r.fre > 0)) return;
    judgementHook(r.fre);
}

void ListenSingGameLayer::recordVolumeCallback(float db) {
    if (ListenSingGameLayer* game = instance.get()) game->onVolume(db);
}

void ListenSingGameLayer::onVolume(float db) {
    volumedata = db;
    // The level that ends a tone is refreshed before the new volume is heard, so both use the same
    // threshold.
    toneEnds.setEndLevel(volumeThreshold());
    // Once a tone has ended, the next wrong pitch is a new attempt and may be judged. This runs
    // even when the meter stands still.
    if (toneEnds.hear(db)) hasContinueToneData = false;
    if (meterFollowsListening() && !isDoTunering) return;
    // b is the share of quiet, so the meter fills by 1 - b. On Android it runs from -10 dB, full,
    // to -40, empty, and -25 gives one half. Elsewhere the range is -90 to -140, with one half at
    // -115.
    float b;
    if (PlatformUtil::isAndroid()) b = db > -10 ? 0 : db >= -40 ? (std::fabs(db) - 10) / 30 : 1;
    else b = db > -90 ? 0 : db >= -140 ? (std::fabs(db) - 90) / 50 : 1;
    if (Image* meter = microphoneImg.get()) {
        // The previous move is ended before the next begins, so frequent volume reports do not
        // pile tweens onto one meter.
        tween::kill(*meter, true);
        tween::fill(*meter, 1 - b, 0.1f);
    }
}

void ListenSingGameLayer::testChange(float fre) {
    if (!isDoTunering) DebugLogErr("testChange_________________NotTunering!", false);
    // The filtered way goes through the same checks as the microphone. The other way goes straight
    // to ChangeBeatColor and skips the volume and settling tests.
    if (bTestFilter) {
        dealWithFre(fre, 0);
        return;
    }
    if (isShowMatch) {
        toneFilter.clear();
        return;
    }
    if (fre >= 0) {
        singFre = fre;
        ChangeBeatColor(fre);
    }
}

void ListenSingGameLayer::DebugLogErr(const std::string& str, bool needTimestamp) {
    if (!needTimestamp) {
        Log::E(kTag, str, false);
        return;
    }
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    Log::E(kTag, std::string(stamp) + ": " + str, false);
}

// Decides whether a filtered pitch is ready to be judged; ChangeBeatColor decides whether it is
// right. The distance to the last judged pitch is measured in cents, 1200 to the octave, so 440 to
// 494 Hz is about 200. A glide at least as wide as the limit counts as a new attempt without a
// breath between.
void ListenSingGameLayer::judgementHook(float f) {
    // Any pitch that gets this far silences the reminder and puts its countdown back, even if it
    // is not judged.
    SetKeepTime(kFirstReminder, false);
    singFre = f;
    // The countdown starts again a second later. While that timer waits, further pitches add no
    // other, so a steady voice does not heap them up.
    if (!Timer::HasTimer("isDoTunering"))
        Timer::AddTimer(1, "isDoTunering")->OnCompleted(bind(this, [this] { SetKeepTime(kFirstReminder, true); }));
    // What rings on after the voice was let go is no note sung, and a tone's first moments (a voice scooping into its
    // note) are heard as the note it settles on: a wrong pitch is judged only once the tone has held a moment.
    if (!toneEnds.sung(f) || volumedata <= volumeThreshold()) return;
    // A voice that glides on to another note without a breath sings that note: a wrong one is judged too, so that
    // sliding up and down the scale until the right note sounds does not pass.
    if (toneEnds.settledAfterGlide() && listenedHz > 0 &&
        std::fabs(1200 * std::log2(f / listenedHz)) >= SungToneEnds::kNewPitchCents)
        hasContinueToneData = false;
    // The right note too is judged only once the voice holds it: a voice sliding up and down without stopping passes
    // through every note, and would be caught on each it asks for.
    if (toneEnds.settled()) ChangeBeatColor(f);
}

// Gives the current note its verdict and moves on, whether it was right or wrong. A wrong pitch
// from a tone already judged does nothing, and the note stays open. The order matters: the group
// is finished while the index still names its last note, and the end of the score is tested after
// the index has moved.
void ListenSingGameLayer::ChangeBeatColor(float fre) {
    if (startIndex > noteCount() + currentShowBeatCount) return;
    const BeatRender* beat = beatAt(currentBeatIdnex);
    if (!beat || beat->pitchArr.count() == 0) return;
    const int j = currentBeatIdnex - groupFirst();
    if (j < 0 || j >= static_cast<int>(beatObjList.size())) return;
    Node* beatNode = beatObjList[static_cast<std::size_t>(j)].get();
    Node* mark = beatNode ? beatNode->find(markPath()) : nullptr;
    // Read before finishGroup, which switches the mode in a two-pass game; the test at the end of
    // the score needs the pass that was just sung.
    const bool pianoAtStart = exampleMode == ExampleMode::piano;
    bool judged = false;
    // Only the beat's first pitch is asked for, even where it carries several.
    if (listenSingHits(fre, beat->pitchArr[0])) {
        if (mark) mark->setActive(true);
        if (beatNode) popExampleNote(*beatNode);
        ++rightCount;
        ++currentGroupRightCount;
        judged = true;
    } else if (!hasContinueToneData) {
        // Reached only for a fresh tone. Without that condition a voice still holding the last
        // right note would at once be judged wrong on the next one.
        if (mark) {
            mark->setActive(true);
            if (Image* picture = mark->get<Image>()) picture->setColor(Color{1, 0, 0, 1});
        }
        judged = true;
    }
    if (judged) {
        const bool right = listenSingHits(fre, beat->pitchArr[0]);
        // The set is read before this note joins it. A note sung again after the toggle is already
        // there, so it can win back its place in rightCount but not count as a first try.
        if (right && !triedInGroup.contains(currentBeatIdnex)) ++tries.firstTry;
        if (!right) ++tries.wrong;
        triedInGroup.insert(currentBeatIdnex);
        judgedAnswerShown(right, "note " + std::to_string(currentBeatIdnex + 1),
                          right ? "a mark shows on the note" : "a red mark shows on the note");
    }
    // The group is over with its last bubble, which in a short group comes before the full group
    // size.
    if (judged && j == static_cast<int>(beatObjList.size()) - 1) finishGroup();
    if (judged) {
        ++currentBeatIdnex;
        if (currentBeatIdnex >= noteCount()) {
            // In a two-pass game the piano pass over the last group is not the end; the tip leads
            // to the second pass. The tone is still recorded before leaving, so that it is not
            // judged twice.
            if (playExampleAudioTimes == 2 && pianoAtStart) {
                hasContinueToneData = true;
                listenedHz = fre;
                return;
            }
            if (!progressPointObjArr.empty())
                if (Node* last = progressPointObjArr.back().get()) {
                    if (Node* s = last->find("select")) s->setActive(true);
                    if (Node* n = last->find("nextSelect")) n->setActive(false);
                }
            // The wait leaves the last tip time to be seen before the result is sent.
            startGameOverTimer(3);
        }
    }
    // This tone has had its verdict. A wrong pitch counts again only after the voice stops or
    // glides far enough from the pitch kept here.
    hasContinueToneData = true;
    listenedHz = fre;
}

void ListenSingGameLayer::finishGroup() {
    SetKeepTime(kFirstReminder, false);
    // The next pass uses the other kind of example, so a group gets a piano pass and then a
    // roll-call pass.
    if (playExampleAudioTimes == 2)
        exampleMode = exampleMode == ExampleMode::piano ? ExampleMode::rollcall : ExampleMode::piano;
    // A short last group is all right when every one of its notes is.
    const bool allRight = currentGroupRightCount >= static_cast<int>(beatObjList.size());
    RectTransform* jumper = nullptr;
    if (allRight) {
        const int n = randomBelow(3);
        if (tipImg && n < static_cast<int>(allRightTipSpriteArr.size()))
            tipImg->setSprite(allRightTipSpriteArr[static_cast<std::size_t>(n)]);
        tipPath = packaged("mp3/listenSing/perfect_" + std::to_string(n) + ".mp3");
        // The points must be added before the group's right count is cleared further down.
        score += listenSingGroupPoints(currentGroupRightCount, static_cast<int>(beatObjList.size()));
        setLolo(rightAnimator, "right", true);
        if (rightLoloObj) rightLoloObj->setActive(true);
        if (bubbleLoloObj) bubbleLoloObj->setActive(false);
        jumper = rightAnimatorRect.get();
    } else {
        const int n = randomBelow(2);
        if (tipImg && n < static_cast<int>(notAllRightTipSpriteArr.size()))
            tipImg->setSprite(notAllRightTipSpriteArr[static_cast<std::size_t>(n)]);
        tipPath = packaged("mp3/listenSing/keepTrying_" + std::to_string(n) + ".mp3");
        score += listenSingGroupPoints(currentGroupRightCount, static_cast<int>(beatObjList.size()));
        setLolo(errorAnimator, "error", true);
        if (bubbleLoloObj) bubbleLoloObj->setActive(false);
        if (errorLoloObj) errorLoloObj->setActive(true);
        jumper = errorAnimatorRect.get();
    }
    // Four yoyo loops are two jumps up and down, so the figure ends at the height where it began.
    if (jumper) tween::anchorPosAxis(*jumper, 1, 260, 0.4f).loops(4, LoopType::Yoyo);
    if (restartTog) restartTog->setInteractable(false);
    // Nothing is judged while the tip sounds and the next group is on its way.
    isDoTunering = false;
    if (scoreText) scoreText->setText(std::to_string(score));
    if (tipImg) tipImg->node().setActive(true);
    playSound(tipPath, bind(this, &ListenSingGameLayer::tipEnd));
    currentGroupRightCount = 0;
    if (blowFlowerObj) {
        blowFlowerObj->setActive(true);
        // A timer left from the group before is dropped, or it would hide this group's flower
        // early.
        Timer::DelTimer("effect");
        Timer::AddTimer(1.5f, "effect")->OnCompleted(bind(this, [this] {
            if (blowFlowerObj) blowFlowerObj->setActive(false);
        }));
    }
    // The control stays hidden through the tip and the slide, and showNextGroup brings it back.
    showPlayCtrl(false);
}

void ListenSingGameLayer::startGameOverTimer(float seconds) {
    // Replaces an end already waiting, so the game is ended by one timer only.
    Timer::DelTimer("gameOver");
    Timer::AddTimer(seconds, "gameOver")->OnCompleted(bind(this, &ListenSingGameLayer::gameOver));
}

void ListenSingGameLayer::tipEnd() {
    // The path doubles as a mark that a tip is pending. It is emptied before moving on, and a
    // replay empties it too, so a late sound callback does not skip a group.
    if (tipPath.empty()) return;
    tipPath.clear();
    moveOnAfterTip();
}

void ListenSingGameLayer::moveOnAfterTip() {
    nextGroup();
    if (tipImg) tipImg->node().setActive(false);
    setLolo(rightAnimator, "right", false);
    setLolo(errorAnimator, "error", false);
    if (errorLoloObj) errorLoloObj->setActive(false);
    if (rightLoloObj) rightLoloObj->setActive(false);
}

void ListenSingGameLayer::nextGroup() {
    Node* content = beatContent.get();
    RectTransform* rt = content ? RectTransform::of(*content) : nullptr;
    if (!rt) {
        showNextGroup();
        return;
    }
    // The old bubbles slide up by two seconds' tween, and the next group is made only when it
    // completes. With no rectangle to move, the group comes at once.
    tween::anchorPosAxis(*rt, 1, 400, 2).onComplete(bind(this, &ListenSingGameLayer::showNextGroup));
}

void ListenSingGameLayer::showNextGroup() {
    SetKeepTime(kFirstReminder, false);
    // The slide left the content 400 up, so it is brought back before new bubbles are placed in
    // it.
    if (Node* c = beatContent.get())
        if (RectTransform* r = RectTransform::of(*c)) r->setAnchoredPosition({r->anchoredPosition().x, 0});
    // The game may have ended during the slide, and no group may be made after the result.
    if (over) return;
    CreateBeat();
    showPlayCtrl(true);
}

void ListenSingGameLayer::showPlayCtrl(bool shown) {
    if (Node* ctrl = baseGameCtrlObj.get()) ctrl->setActive(shown);
}

void ListenSingGameLayer::setLolo(Ref<Animator>& lolo, const char* parameter, bool value) {
    if (Animator* a = lolo.get()) a->setBool(parameter, value);
}

void ListenSingGameLayer::onFrame() {
    if (Input::keyDown("w")) nextGroup();
    if (isKeepTime) {
        // Frame times add up to whole seconds, each taking one from the countdown. At zero the
        // reminder plays and the count is set to kNextReminder, so it repeats for as long as
        // nothing is heard.
        curTime += Time::delta();
        if (curTime >= 1) {
            keepTimeAllTime -= 1;
            curTime = 0;
        }
        if (keepTimeAllTime <= 0) {
            AudioManager::Instance()->PlayMp3(packaged("mp3/listenSing/xiaopangyouhaizaima.mp3"), {}, {}, 1);
            keepTimeAllTime = kNextReminder;
        }
    }
    perFrame();
}

void ListenSingGameLayer::gameOver() {
    // Ends the run once. The mark is set before the result goes out, so a second call, Play or a
    // late slide finds the game already over.
    if (over) return;
    over = true;
    stopTune();
    // The last group's bubbles may still be floating away: none is left to drift off the screen behind the card.
    returnGroupNodes();
    sendResult();
}

void ListenSingGameLayer::sendResult() {
    GameResult result(ResultChannel::Record2021);
    GameResultInfo& info = result.info;
    info.isPostToServer = true;
    info.mode = 0;
    info.integral = integral;
    info.showIntegralTime = showIntegralTime;
    info.status = listenSingStatus(rightCount, noteCount());
    log("结果......rightCount=" + std::to_string(rightCount) + "/" + std::to_string(noteCount()) +
        " status=" + std::to_string(info.status));
    result.verdict = endVerdict(info.status);
    report(std::move(result));
}

// Three outcomes: too few right notes fail with the plain count, a passing run with enough known
// answers gets the usual verdict, and one passed only by repeated tries fails with the first-try
// count. rightCount is restored when a group is sung again, so it cannot show that difference;
// tries can.
GameVerdict listenSingVerdict(int status, const TriedRun& tries, int rightCount, int noteCount, int score) {
    // Status 1 is a round not passed, not a time-out: listening and singing runs on no clock. The card shows the
    // points on the game's own counter.
    if (status != 0) return GameVerdict::of(false, rightCount, noteCount, score, "有的音没有唱对，再听一听吧");
    if (knewAnswers(tries)) return triedVerdict(tries, score, "");
    // Sung through only by trying the notes again and again.
    return GameVerdict::of(false, tries.firstTry, tries.items, score,
                           "一次就唱对的有" + std::to_string(tries.firstTry) + "个音" + wrongTriesWords(tries.wrong));
}

std::optional<GameVerdict> ListenSingGameLayer::endVerdict(int status) const {
    return listenSingVerdict(status, tries, rightCount, noteCount(), score);
}

void ListenSingGameLayer::resetForReplay() {
    beginRun();
    // Stopping the routines is not enough, as sound and timer callbacks may still come; the raised
    // number makes those that compare it do nothing.
    ++generation;
    stopRoutines();
    bubbleRunning = exampleRunning = singingPhase = false;
    // An end still waiting from the last run would otherwise close the new one.
    Timer::DelTimer("gameOver");
    startIndex = currentBeatIdnex = currentGroupRightCount = 0;
    // A replay counts its own right notes only.
    rightCount = 0;
    tries = {};
    triedInGroup.clear();
    score = 0;
    over = false;
    if (scoreText) scoreText->setText("0");
    isShowMatch = false;
    isDoTunering = false;
    // The replay stands paused until Play, which finds no bubbles and makes the first group.
    isPause = true;
    hasContinueToneData = false;
    // The tone memory is cleared with the counters, so a voice from the last run does not count as
    // held in this one.
    toneEnds.reset();
    if (errorLoloObj) errorLoloObj->setActive(false);
    if (rightLoloObj) rightLoloObj->setActive(false);
    if (bubbleLoloObj) bubbleLoloObj->setActive(true);
    if (tipImg) tipImg->node().setActive(false);
    tipPath.clear();
    if (restartTog) {
        restartTog->setInteractable(false);
        restartTog->setIsOnWithoutNotify(false);
    }
    isCanClick = false;
    returnGroupNodes();
    showPlayCtrl(true);
    SetKeepTime(kFirstReminder, false);
    // A run cut short may have stopped in either mode, so the replay is put back to the piano
    // pass.
    if (playExampleAudioTimes == 2) exampleMode = ExampleMode::piano;
    // The points are kept from the first load, so they are repainted to the state listNotes gave
    // them: the first one current, none done, and no line after the last.
    for (std::size_t i = 0; i < progressPointObjArr.size(); ++i) {
        Node* point = progressPointObjArr[i].get();
        if (!point) continue;
        if (Node* s = point->find("select")) s->setActive(false);
        if (Node* n = point->find("nextSelect")) n->setActive(i == 0);
        if (Node* line = point->find("line")) {
            if (Image* img = line->get<Image>()) img->setColor(Color::rgb(i == 0 ? 0x78CF7B : 0xE2A306));
            line->setActive(i + 1 < progressPointObjArr.size());
        }
    }
}

} // namespace pellomar
