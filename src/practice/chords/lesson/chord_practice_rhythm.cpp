/*
 * Scrolls a row of chord cards past an anchor in step with a metronome, tells the audio side which
 * chord is due at the start of a bar, and scores the verdicts that come back. Init turns the JSON
 * text into `doc` and must run before setRecognizeEnable(true), which starts a count-down through
 * ContinuePlay and Begin. Once the count-down has set isPlaying, onFrame derives card position,
 * due chords and clicks from currTime alone. Verdicts arrive through the static audioCallBack,
 * which finds the practice by `instance`, and fill resultArrArr by chord and repeat. After the
 * last bar scoreStrums judges that grid, and the result panel leads on to RePlay or Next.
 */
#include "practice/chords/lesson/chord_practice_rhythm.h"

#include "bridge/ble/ble_helper.h"
#include "core/audio/audio_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/beat_event.h"
#include "practice/chords/kit/chord_listener.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/chord_row.h"
#include "practice/chords/kit/chord_styles.h"
#include "practice/chords/kit/result_widgets.h"
#include "practice/metronome/beat_rules.h"
#include "practice/tuner/tuner_assets.h"
#include "ui/lists/warp_content.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"
#include "utils/text/percent.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ChordPracticeRhythm";
const Color kWrongRow = Color::rgb(0xFF5E5E);

// Null when either the node or its Text component is absent, so callers test the result and a
// layout without that label still works.
Text* textAt(Node& root, const char* path) {
    Node* n = root.find(path);
    return n ? n->get<Text>() : nullptr;
}
RectTransform* rectOf(const Ref<UIWarpContent>& w) { return w ? w->content.get() : nullptr; }
} // namespace

// Gives nullopt when no chord has frets, which Init treats as "nothing to practise". Numbers that
// later serve as divisors or indexes are bounded here: numerator and tap tempo replace their
// defaults only from 1 upwards and are capped, repeat is at least 1, and the tone set index stays
// inside the list.
std::optional<StrumDocument> parseStrumDocument(const JsonNode& j) {
    StrumDocument d;
    for (const JsonNode& c : j["chords"].items()) {
        ChordNodeInfor chord;
        chord.name = c["name"].asString();
        chord.baseFret = 1;
        for (const JsonNode& f : c["frets"].items()) chord.fretArr.push_back(f.asInt());
        for (const JsonNode& f : c["fingers"].items()) chord.fingerArr.push_back(f.asInt());
        // A chord without frets is dropped, so the chord count used everywhere later is that of
        // the kept chords, not of the JSON list.
        if (!chord.fretArr.empty()) d.chords.push_back(std::move(chord));
    }
    if (d.chords.empty()) return std::nullopt;
    for (const JsonNode& v : j["tune_arr"].items()) d.tuner_arr.push_back(v.asInt());
    d.capo = std::max(0, j["capo"].asInt());
    d.describe = j["describe"].asString();
    d.showChord = j["show_chord"].asBool();
    if (j["numerator"].asInt() >= 1) d.numerator = std::min(j["numerator"].asInt(), MAX_NUM);
    d.denominator = j["denominator"].asInt();
    if (j["tap_tempo"].asInt() >= 1) d.taptempo = std::min(j["tap_tempo"].asInt(), MAX_TEMPO);
    d.repeat = std::max(1, j["repeat"].asInt());
    const int sets = static_cast<int>(metronomeToneNames().size());
    if (j.has("metronome_index")) d.tempoNameIndex = std::clamp(j["metronome_index"].asInt(), 0, sets - 1);
    for (const JsonNode& v : j["chord_pass"].items()) d.passConditions.push_back(v.asInt());
    // Gives exactly one condition per kept chord: missing ones become 0, surplus ones are cut off.
    d.passConditions.resize(d.chords.size(), 0);
    return d;
}

// `results` holds one row per chord with a 1 for each repeat played right, so the row's sum is the
// number of right repeats. With repeat 4 and the row 1,1,0,1 the chord has 3 right and 75 percent.
// One failed chord is enough to fail the whole run.
StrumScore scoreStrums(const std::vector<std::vector<int>>& results, int repeat, const std::vector<int>& pass) {
    StrumScore s;
    repeat = std::max(repeat, 1);
    for (std::size_t i = 0; i < results.size(); ++i) {
        int right = 0;
        for (int r : results[i]) right += r;
        s.perChordRightNumArr.push_back(right);
        s.totalRightChordNum += right;
        const int percent = flooredPercent(right, repeat);
        s.resultPerArr.push_back(percent);
        const int condition = i < pass.size() ? pass[i] : 0;
        // The comparison is strict: 75 percent meets a condition of 74 but not one of 75. A chord
        // with no right repeat has 0 percent and so fails even a condition of 0.
        const bool ok = condition < percent;
        s.resultArr.push_back(ok ? 1 : 0);
        if (!ok) s.issuccess = false;
    }
    return s;
}

// ---- The practice.

void ChordPracticeRhythm::describe(Type<ChordPracticeRhythm>& type) {
    type.method("onBackClick", &ChordPracticeRhythm::onBackClick).method("RePlay", &ChordPracticeRhythm::RePlay);
}

// The flag is set while the copy is still inactive. onCreated, onFirstFrame, Init and Hide read it
// to leave screen orientation, start-up and the audio engine to the lesson.
ChordPracticeRhythm* ChordPracticeRhythm::Create(Node* parent) {
    auto* p = inactiveCopyOf<ChordPracticeRhythm>(ChordNode::templateFile(kTemplate), kTag, "扫弦练习", parent);
    if (p) p->inBranchTimeLine = true;
    return p;
}

// The listener takes a plain function, so the verdict finds its practice through `instance`, which
// the latest Init has set. With no practice alive the verdict is dropped.
void ChordPracticeRhythm::audioCallBack(int status, int index, int, int, int, int) {
    if (ChordPracticeRhythm* p = instance.get()) p->OnAudioProcessCheckCall(status, index);
}

void ChordPracticeRhythm::onCreated() {
    // On its own the practice is laid out for landscape; in a lesson the player already lies that way.
    if (!inBranchTimeLine) landscape.turn();
    source.reset(node().get<AudioSource>());
}

void ChordPracticeRhythm::onDestroyed() { landscape.back(); }

// A practice in a lesson is started by Show instead, and one that was already initialised must not
// have its document replaced here.
void ChordPracticeRhythm::onFirstFrame() {
    if (inBranchTimeLine || inited) return;
    // The screen of its own plays the document it was given, or the packaged sample.
    if (standAloneDocument.empty())
        if (auto text = readTextFile(packagedFile("practice/chords/samples/strumming.json"))) standAloneDocument = *text;
    Init(standAloneDocument);
    // Starts the run. It has to follow Init, because with no chords loaded ContinuePlay returns at
    // once.
    setRecognizeEnable(true);
}

// Runs its lookups once, however often Init is called. A child that is not found leaves its
// reference empty, and the code using it checks for that.
void ChordPracticeRhythm::findChildren() {
    if (inited) return;
    inited = true;
    Node& root = node();
    if (Node* n = root.find("ChordScroll")) chordWarp.reset(n->get<UIWarpContent>());
    if (Node* n = root.find("ChordScroll/line/LineScrollView")) lineWarp.reset(n->get<UIWarpContent>());
    anchor.reset(root.find("ChordScroll/line/anchor"));
    countTimeMask.reset(root.find("countTimeMask"));
    countTitle.reset(textAt(root, "countTimeMask/title"));
    countText.reset(textAt(root, "countTimeMask/ctbg/Text"));
    if (Node* n = root.find("pbBar")) progress.reset(n->get<Slider>());
    capoText.reset(textAt(root, "CapoText"));
    rightText.reset(textAt(root, "rightlb"));
    if (Node* n = root.find("PracticeResultPanel")) resultPanel.reset(n->get<ChordPracticeRResultPanel>());
}

void ChordPracticeRhythm::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode) {
    resource = bitResource;
    const SampleData* sample = bitResource ? bitResource->dataAs<SampleData>() : nullptr;
    node().setParent(&parent, false);
    node().setActive(true);
    node().transform().setLocalPosition({node().transform().localPosition().x, node().transform().localPosition().y, -1});
    // The sample's `url` field is handed over as the strumming document itself: Init parses it as
    // JSON and does not load anything from it.
    Init(sample ? sample->url : std::string());
}

void ChordPracticeRhythm::Hide() {
    // The engine is freed only where Init started it, in the practice on its own. In a lesson it
    // is left running.
    if (!inBranchTimeLine) ChordListener::freeEngine();
    if (resultPanel) resultPanel->Hide();
    node().setActive(false);
}

void ChordPracticeRhythm::setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                                             OnBranchBackCallBack) {
    // The branch is passed by a successful run only.
    onPassCallback = std::move(onSuccess);
    onNextCallback = std::move(onNext);
}

// Loads a document and lays out the row, but does not start the clock; setRecognizeEnable(true)
// does that. It may be called again with another text, as Show does each time.
void ChordPracticeRhythm::Init(const std::string& text) {
    instance = Ref<ChordPracticeRhythm>(this);
    findChildren();
    const auto parsed = parseStrumDocument(JsonNode::parse(text));
    isPlaying = false;
    // Stays false when the text has no chords and turns true further down when it has.
    // ContinuePlay reads it to choose between a fresh Begin and resuming.
    isFristInit = false;
    if (!parsed) {
        Log::E(kTag, "扫弦练习没有和弦", false);
        doc = {};
        // A total of 0 is what keeps ContinuePlay and Begin from starting and makes
        // OnAudioProcessCheckCall ignore every verdict.
        chordNum = totalChordNum = 0;
        allInforList.clear();
        if (chordWarp) chordWarp->Init(0);
        if (lineWarp) lineWarp->Init(0);
        return;
    }
    doc = *parsed;
    chordNum = static_cast<int>(doc.chords.size());
    allInforList.clear();
    // The list repeats the whole row, not each chord: two chords C and G with repeat 2 become C,
    // G, C, G. That is why a position k splits into chord k % chordNum and repeat k / chordNum
    // elsewhere.
    for (int r = 0; r < doc.repeat; ++r) allInforList.insert(allInforList.end(), doc.chords.begin(), doc.chords.end());
    totalChordNum = doc.repeat * chordNum;
    if (!inBranchTimeLine) ChordListener::startEngine(ChordEngineUse::Strumming);
    if (capoText) capoText->setText(doc.capo < 1 ? "" : "变调夹:" + std::to_string(doc.capo));
    if (rightText) rightText->setText("0");
    if (countTitle) countTitle->setText(doc.describe);
    isFristInit = true;
    ChordListener::listenBeats(CallBackDelegate(&ChordPracticeRhythm::audioCallBack));
    cellWSpace = 200;
    chordSize = {250, 300};
    const auto& names = metronomeToneNames();
    const std::string tempoName = names[static_cast<std::size_t>(doc.tempoNameIndex)];
    // One clip per accent level, numbered 1 to 3 in the file names and 0 to 2 in the array;
    // PlayMp3 takes off the one.
    for (int k = 0; k < 3; ++k)
        tempoArr[static_cast<std::size_t>(k)] =
            Ref<AudioClip>(loadTunerClip("Audios/Metronome/" + tempoName + std::to_string(k + 1)));
    // Seconds per beat; the parser keeps a tempo taken from the document at 1 or more.
    tempoSpeed = 60.0f / static_cast<float>(doc.taptempo);
    // One bar moves the row by exactly one card pitch. With a pitch of 200 + 250 = 450, a tempo of
    // 60 and 4 beats, a beat lasts 1 second, a bar 4 seconds, and the speed is 112.5 units per
    // second. Changing card size or spacing therefore keeps cards and beats together only through
    // this formula.
    moveSpeed = (cellWSpace + chordSize.x) / (tempoSpeed * static_cast<float>(doc.numerator));
    const float anchorX = anchor && RectTransform::of(*anchor) ? RectTransform::of(*anchor)->anchoredPosition().x : 0;
    // Puts the first card one pitch to the right of the anchor, so it reaches the anchor after the
    // one count-in bar, at the same beat for which SetChordIndex gives k = 0.
    paddingLeft = anchorX + cellWSpace + chordSize.x;
    metronomeRuleArr = getTempoRule(doc.numerator);
    InitWarp();
}

void ChordPracticeRhythm::InitWarp() {
    if (chordWarp) {
        chordWarp->cellWidth = chordSize.x;
        chordWarp->cellWidthSpace = cellWSpace;
        // Half a card is taken off so that the card's centre, not its left edge, meets the anchor
        // on the beat.
        chordWarp->paddingLeft = paddingLeft - chordSize.x / 2;
        chordWarp->onInitializeItem = bind(this, &ChordPracticeRhythm::OnWarpInit);
        chordWarp->Init(totalChordNum);
    }
    if (lineWarp) {
        lineWarp->paddingLeft = paddingLeft;
        lineWarp->cellWidth = 4;
        // The line's own width of 4 is subtracted, so lines stand a beat apart: at 450 per bar and
        // 4 beats the gap is 108.5 and the pitch 112.5, and every fourth line falls on a card's
        // centre.
        lineWarp->cellWidthSpace = (cellWSpace + chordSize.x) / static_cast<float>(doc.numerator) - 4;
        lineWarp->onInitializeItem = bind(this, &ChordPracticeRhythm::OnLineWarpInit);
        // One line more than there are beats, which closes the last bar.
        lineWarp->Init(totalChordNum * doc.numerator + 1);
    }
    for (auto* w : {rectOf(chordWarp), rectOf(lineWarp)})
        if (w) w->setAnchoredPosition({0, w->anchoredPosition().y});
}

// Fills a card when the list brings it into view, so everything shown on it has to be derived from
// `index`; an index outside the row is ignored.
void ChordPracticeRhythm::OnWarpInit(Node& cell, int index) {
    ChordNodeItem* item = cell.get<ChordNodeItem>();
    if (!item || index < 0 || index >= static_cast<int>(allInforList.size())) return;
    const bool names = !doc.showChord;
    item->configUI(bind(this, [names](ChordNodeItem& w) { applyCardStyle(w, kStrumCard, names); }));
    item->showOutLine(false);
    item->setChordData(allInforList[static_cast<std::size_t>(index)]);
    const int chord = index % std::max(chordNum, 1), rep = index / std::max(chordNum, 1);
    // Rings are drawn here only once the run is over, for cards looked at afterwards. During the
    // run OnAudioProcessCheckCall draws them as verdicts arrive.
    if (static_cast<std::size_t>(chord) < resultArrArr.size() && ended) {
        item->OUTLINE_COLOR = resultArrArr[static_cast<std::size_t>(chord)][static_cast<std::size_t>(rep)] ? palette::grass
                                                                                                        : palette::coral;
        item->showOutLine(true);
    }
}

void ChordPracticeRhythm::OnLineWarpInit(Node& line, int index) {
    if (auto* g = line.get<Graphic>()) g->setColor(kChordViolet);
    if (metronomeRuleArr.empty()) return;
    // The line's height shows the accent of its beat: level 3 gives 36 units, level 1 gives 12.
    // The index is taken within the bar, so the pattern repeats from bar to bar.
    const int level = metronomeRuleArr[static_cast<std::size_t>(index % doc.numerator)];
    if (auto* rt = RectTransform::of(line)) rt->setSizeDelta({rt->sizeDelta().x, 12.0f * static_cast<float>(level)});
}

// ---- Running.

void ChordPracticeRhythm::setRecognizeEnable(bool flag) {
    isRecognzeEnable = flag;
    if (flag) {
        ChordListener::listenBeats(CallBackDelegate(&ChordPracticeRhythm::audioCallBack));
        ContinuePlay();
        AudioProcess::enableRecognize(1);
        AudioProcess::setRecognizeType(0);
    } else {
        isPlaying = false;
        AudioProcess::enableRecognize(0);
    }
}

// The first call after a successful Init begins from the start; later ones resume, and a finished
// run stays finished until RePlay.
void ChordPracticeRhythm::ContinuePlay() {
    if (totalChordNum == 0) return;
    if (isFristInit) {
        Begin();
        return;
    }
    if (ended) return;
    // A count-down still under way is dropped first, otherwise two would write the same number and
    // both set isPlaying.
    stopRoutines();
    startRoutine(countDown(), "countDown");
}

// Resets everything a run changes, puts the row back to its start and begins the count-down. It
// serves both the first start and RePlay, so any new state of a run should be reset here too.
void ChordPracticeRhythm::Begin() {
    if (totalChordNum == 0) return;
    if (rightText) rightText->setText("0");
    isPlaying = false;
    ended = false;
    liveRight = 0;
    currTime = 0;
    currentChordIndex = 0;
    // One beat before zero, so that beat 0 is already due in the first frame of the run.
    tempoTime = tempoCTime = -tempoSpeed;
    // One row per chord and one column per repeat, all wrong at first: a chord for which no
    // verdict ever arrives counts as not played.
    resultArrArr.assign(static_cast<std::size_t>(chordNum), std::vector<int>(static_cast<std::size_t>(doc.repeat), 0));
    result = {};
    for (auto* w : {rectOf(chordWarp), rectOf(lineWarp)})
        if (w) w->setAnchoredPosition({0, w->anchoredPosition().y});
    stopRoutines();
    startRoutine(countDown(), "countDown");
    isFristInit = false;
    if (ChordRow::ukuleleConnected() && ApplicationData::Instance().instrumentTypeInt() == 1)
        BLEHelper::instance().TurnOnLight(4, fretArrToSoundArr(4, doc.chords.front().fretArr, 1, doc.capo), true, false);
}

// Counts 3, 2, 1 in whole seconds whatever the tempo is. The clock stands still until the last
// line sets isPlaying; the count-in bar comes after that, on the music's own time.
Routine ChordPracticeRhythm::countDown() {
    if (countTimeMask) countTimeMask->setActive(true);
    for (int n = 3; n >= 1; --n) {
        if (countText) countText->setText(std::to_string(n));
        co_await wait::seconds(1);
    }
    if (countTimeMask) countTimeMask->setActive(false);
    isPlaying = true;
}

void ChordPracticeRhythm::onFrame() {
    if (!isPlaying) return;
    currTime += Time::delta();
    CheckChord();
    // CheckChord may just have ended the run, and then neither a further click nor a further move
    // may follow.
    if (!isPlaying) return;
    playTempo();
    // The position is computed from the elapsed time rather than added up frame by frame, so
    // uneven frames do not make the cards drift from the beat.
    const float x = -currTime * moveSpeed;
    for (auto* w : {rectOf(chordWarp), rectOf(lineWarp)})
        if (w) w->setAnchoredPosition({x, w->anchoredPosition().y});
    if (progress)
        if (RectTransform* content = rectOf(chordWarp); content && content->rect().width > 0)
            progress->setValue(std::clamp(-x / content->rect().width, 0.0f, 1.0f));
}

// Works through the beats reached since the last call. The first bar is the count-in and is left
// out by starting at numerator at the earliest. With 1-second beats, 4 to a bar, the last beat
// seen at 3 and currTime 5.2, it examines beats 4 and 5, and beat 4 sends the first chord.
void ChordPracticeRhythm::CheckChord() {
    if (currTime - tempoCTime < tempoSpeed) return;
    const int b = static_cast<int>(std::floor(currTime / tempoSpeed));
    // Every beat since the last one examined counts, so that a slow frame does not skip a bar's first beat.
    const int from = static_cast<int>(std::floor(tempoCTime / tempoSpeed + 0.5f)) + 1;
    tempoCTime = tempoSpeed * static_cast<float>(b);
    // isPlaying is tested on each pass because SetChordIndex ends the run on the beat after the
    // last bar.
    for (int beat = std::max(from, doc.numerator); beat <= b && isPlaying; ++beat) SetChordIndex(beat);
}

// Only the first beat of a bar matters. The 1 taken off is the count-in bar: with 4 beats, beat 4
// gives chord 0 and beat 8 chord 1. With 8 chords in all, beat 36 gives k = 8, one past the end,
// so the last chord has had its full bar before the result appears.
void ChordPracticeRhythm::SetChordIndex(int beat) {
    if (beat % doc.numerator != 0) return;
    const int k = beat / doc.numerator - 1;
    if (k < totalChordNum) {
        currentChordIndex = k;
        SendBeatEvent(allInforList[static_cast<std::size_t>(k)], k);
    } else {
        ShowResultPanel();
    }
}

void ChordPracticeRhythm::SendBeatEvent(const ChordNodeInfor& infor, int k) {
    const std::vector<int> tuning = doc.tuner_arr.empty() ? ApplicationData::GetGuitarTune() : doc.tuner_arr;
    // The namespace is written out because this method has the same name and would otherwise hide
    // the free function. The document's own tuning wins over the player's general one.
    pellomar::SendBeatEvent(infor.fretArr, k, 1, tuning, doc.capo);
    lightChords(k);
}

// Sends two chords to a connected ukulele: the current one and, except at the last position, the
// one after it. The third argument is false for the current chord and true for the coming one.
void ChordPracticeRhythm::lightChords(int k) {
    if (ApplicationData::isGuitar() || !ChordRow::ukuleleConnected()) return;
    BLEHelper& ble = BLEHelper::instance();
    ble.TurnOnLight(4, fretArrToSoundArr(4, allInforList[static_cast<std::size_t>(k)].fretArr, 1, doc.capo), false, false);
    if (k + 1 < totalChordNum)
        ble.TurnOnLight(4, fretArrToSoundArr(4, allInforList[static_cast<std::size_t>(k + 1)].fretArr, 1, doc.capo), true,
                        false);
}

// Triggers a click kClickLead ahead of its beat, keeping its own last beat in tempoTime apart from
// the one CheckChord uses. After a slow frame only the latest beat clicks; missed ones are not
// made up for.
void ChordPracticeRhythm::playTempo() {
    if (currTime - tempoTime + kClickLead < tempoSpeed) return;
    const int a = static_cast<int>(std::floor((currTime + kClickLead) / tempoSpeed));
    // The count-in bar clicks with the accent of the bar's fourth beat, or of its last one in shorter bars.
    PlayMp3(a < doc.numerator ? std::min(3, doc.numerator - 1) : a % doc.numerator);
    tempoTime = tempoSpeed * static_cast<float>(a);
}

void ChordPracticeRhythm::PlayMp3(int beat) {
    // Also covers a practice without an audio source or without accent rules, which then runs
    // silently.
    if (!source || beat < 0 || static_cast<std::size_t>(beat) >= metronomeRuleArr.size()) return;
    const int level = std::clamp(metronomeRuleArr[static_cast<std::size_t>(beat)], 1, 3);
    if (AudioClip* clip = tempoArr[static_cast<std::size_t>(level - 1)].get()) source->playOneShot(clip);
}

// Takes the verdict for position k of the whole repeated row; a status of 1 or more means right.
// Verdicts may come more than once for a position, and the slot keeps the latest.
void ChordPracticeRhythm::OnAudioProcessCheckCall(int status, int k) {
    if (k < 0 || k >= totalChordNum || chordNum == 0) return;
    const bool right = status >= 1;
    // With 3 chords and 2 repeats, k = 4 is the second chord (4 % 3 = 1) in its second repeat (4 /
    // 3 = 1).
    auto& slot = resultArrArr[static_cast<std::size_t>(k % chordNum)][static_cast<std::size_t>(k / chordNum)];
    // Counted only when the slot turns from wrong to right, so a repeated right verdict does not
    // raise the number again.
    if (right && !slot) {
        ++liveRight;
        if (rightText) rightText->setText(std::to_string(liveRight));
    }
    slot = right ? 1 : 0;
    judgedAnswerShown(right, "chord " + std::to_string(k + 1),
                      right ? "the chord's card is ringed green" : "the chord's card is ringed red");
    if (!chordWarp || !chordWarp->content) return;
    // Cards are looked up by a name of at least two digits, such as "04" or "12". A position with
    // no such card at the moment gets no ring now, but its slot is already stored.
    const std::string name = k <= 9 ? "0" + std::to_string(k) : std::to_string(k);
    if (Node* cell = chordWarp->content->node().find(name))
        if (ChordNodeItem* item = cell->get<ChordNodeItem>()) {
            item->OUTLINE_COLOR = right ? palette::grass : palette::coral;
            item->showOutLine(true);
        }
}

void ChordPracticeRhythm::ShowResultPanel() {
    // Called before the scoring, so `result` is at this point still the blank one from Begin.
    if (onEndCallback.live()) onEndCallback();
    isPlaying = false;
    ended = true;
    result = scoreStrums(resultArrArr, doc.repeat, doc.passConditions);
    // The score has to be set before this and before the panel, since both depend on it. The
    // branch is told of the pass at once, without waiting for the "next" button.
    if (result.issuccess && onPassCallback.live()) onPassCallback();
    if (resultPanel) resultPanel->ShowFor(*this);
}

void ChordPracticeRhythm::RePlay() {
    if (resultPanel) resultPanel->Hide();
    // Begin clears `ended` first; the refresh after it then redraws the cards without the rings of
    // the last run. In the opposite order the old rings would stay.
    Begin();
    if (chordWarp) chordWarp->refreshCurrentItem();
    if (lineWarp) lineWarp->refreshCurrentItem();
}

// Reached by a tap on the right button and by its count-down alike. Hide also hides the result
// panel, which stops that count-down, so a tap is not followed by a second "next".
void ChordPracticeRhythm::Next() {
    if (onNextCallback.live()) onNextCallback();
    Hide();
    if (!inBranchTimeLine) ZqSceneManager::Instance()->BackScene();
}

void ChordPracticeRhythm::onBackClick() {
    AudioManager::Instance()->PlayOpenSound();
    isPlaying = false;
    ChordRow::lightsOff();
    if (!inBranchTimeLine) ChordListener::freeEngine();
    ZqSceneManager::Instance()->BackScene();
}

// ---- The result panel.

void ChordPracticeRResultPanel::describe(Type<ChordPracticeRResultPanel>& type) {
    type.field("successSp", &ChordPracticeRResultPanel::successSp)
        .field("failureSp", &ChordPracticeRResultPanel::failureSp)
        .field("resultImg", &ChordPracticeRResultPanel::resultImg)
        .field("downtip", &ChordPracticeRResultPanel::downtip)
        .field("animTime", &ChordPracticeRResultPanel::animTime)
        .method("onLeftClick", &ChordPracticeRResultPanel::onLeftClick)
        .method("onRightClick", &ChordPracticeRResultPanel::onRightClick);
}

void ChordPracticeRResultPanel::onCreated() {
    leftButton.reset(node().find("buttom/left"));
    // Remembers the laid-out position, because ShowFor moves the button to 0 after a failed run
    // and needs the way back after a later success.
    if (leftButton)
        if (auto* rt = RectTransform::of(*leftButton)) leftButtonX = rt->anchoredPosition().x;
    rightButton.reset(node().find("buttom/right"));
    if (Node* n = node().find("center/normalResult/detailedBg/Scroll View")) detail.reset(n->get<UIWarpContent>());
    // Hooked up once here rather than at each showing, which would add another handler and call
    // Next several times.
    if (rightButton)
        if (auto* c = rightButton->get<NextCountdown>()) c->onDone.add(bind(this, &ChordPracticeRResultPanel::onRightClick));
}

void ChordPracticeRResultPanel::ShowFor(ChordPracticeRhythm& p) {
    practice = Ref<ChordPracticeRhythm>(&p);
    stopRoutines();
    // Gives back whatever an earlier showing still keeps hidden, before hiding the play area anew.
    playAway.show();
    playAway.hideUnder(p.node());
    node().setActive(true);
    const bool success = p.score().issuccess;
    if (resultImg) resultImg->setSprite(success ? successSp : failureSp);
    if (leftButton) {
        leftButton->setActive(true);
        // Alone after a failed run, "again" stands in the middle.
        if (auto* rt = RectTransform::of(*leftButton))
            rt->setAnchoredPosition({success ? leftButtonX : 0.0f, rt->anchoredPosition().y});
    }
    if (rightButton) {
        // "Next" and its count-down exist only after a successful run; after a failed one the
        // count-down is stopped, so that it cannot lead on by itself.
        rightButton->setActive(success);
        if (auto* c = rightButton->get<NextCountdown>()) {
            if (success) c->start(kNextSeconds, "往下学(", ")");
            else c->stop();
        }
    }
    if (Node* ring = node().find("center/normalResult/circleBg"))
        if (auto* r = ring->get<AccuracyRing>())
            r->SetPercentImg(p.chordTotal() > 0 ? static_cast<float>(p.score().totalRightChordNum) / static_cast<float>(p.chordTotal())
                                                : 0,
                             animTime);
    // Must follow setActive(true) and the stopRoutines above, so that only one delayed filling is
    // under way.
    startRoutine(initResultLater());
    if (downtip) {
        const bool many = p.document().chords.size() >= 5;
        downtip->setActive(many);
        if (many)
            if (auto* rt = RectTransform::of(*downtip))
                tween::anchorPosAxis(*rt, 1, -140, 1).loops(-1, LoopType::Yoyo);
    }
}

// Fills the list a moment after the panel has become active. Both references are checked again
// after the wait, since the practice may be gone by then.
Routine ChordPracticeRResultPanel::initResultLater() {
    co_await wait::seconds(0.1f);
    if (!detail || !practice) co_return;
    detail->onInitializeItem = bind(this, &ChordPracticeRResultPanel::fillRow);
    detail->Init(static_cast<int>(practice->document().chords.size()));
}

// Shows one chord's percentage, red when its condition was missed. The index is checked against
// the score as well as the chords, because the two lists come from different places.
void ChordPracticeRResultPanel::fillRow(Node& row, int i) {
    if (!practice) return;
    const auto& chords = practice->document().chords;
    const auto& s = practice->score();
    if (i < 0 || static_cast<std::size_t>(i) >= chords.size() || static_cast<std::size_t>(i) >= s.resultPerArr.size()) return;
    const bool passed = s.resultArr[static_cast<std::size_t>(i)] == 1;
    const Color c = passed ? palette::white : kWrongRow;
    if (Text* l = textAt(row, "leftLb")) {
        l->setText(chords[static_cast<std::size_t>(i)].name + " 和弦准确率");
        l->setColor(c);
    }
    if (Text* r = textAt(row, "rightLb")) {
        r->setText(std::to_string(s.resultPerArr[static_cast<std::size_t>(i)]) + "%");
        r->setColor(c);
    }
}

// Stops the pending list filling and the count-down before the panel goes away, so neither acts on
// a closed panel, and then brings the play area back.
void ChordPracticeRResultPanel::Hide() {
    stopRoutines();
    if (rightButton)
        if (auto* c = rightButton->get<NextCountdown>()) c->stop();
    node().setActive(false);
    playAway.show();
}

void ChordPracticeRResultPanel::onLeftClick() {
    AudioManager::Instance()->PlayOpenSound();
    if (practice) practice->RePlay();
}

void ChordPracticeRResultPanel::onRightClick() {
    stopRoutines();
    AudioManager::Instance()->PlayOpenSound();
    if (practice) practice->Next();
}

} // namespace pellomar
