/*
 * Loads one score, holds its render records for drawing and plays spans of it. Loading goes
 * through beginParse, the parser and loaded, which renders the records and builds the MIDI player
 * with only the shown track sounding. Parser and player are reached through static calls, so their
 * state is not kept per manager; msPtr records whether this one has something to free. Topics are
 * read from the records on request, and their beat ranges are what the play calls take.
 */
#include "notation/choice/stave_multiple_choice_manager.h"

#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_pools.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr float kSpaceHeight = 25, kNoteWidth = 30;
// The played range stops this much before the next beat, so that its note does not start.
constexpr float kTail = 0.05f;
} // namespace

// The templates sit under an inactive node, so they are not shown themselves. The parent is only
// referred to; the nodes made here are its children.
StaveMultipleChoiceManager::StaveMultipleChoiceManager(Node& parent) {
    parentObj.reset(&parent);
    spriteSet = CCStaveSpriteSet::Instance();
    Node& t = parent.addChild("choiceTemplates");
    t.add<RectTransform>();
    t.setActive(false);
    templates.reset(&t);
    Node& sprite = t.addChild("spriteNode");
    sprite.add<SpriteRenderer>();
    spriteNode.reset(&sprite);
    // Half the note background's width, or 15 when the glyph set or that sprite is missing.
    radius = spriteSet && spriteSet->noteBackgroundSprite ? tabglyph::width(spriteSet->noteBackgroundSprite) / 2 : 15;
    // A static value: the manager built last sets it for everything that reads it.
    CCCalculationManager::radius = radius;
    makeTabPools(parent, t, spriteSet, choicePoolSizes(CCCalculationManager::useMeasureShader));
}

StaveMultipleChoiceManager::~StaveMultipleChoiceManager() { free(); }

// The old score is freed before the next is parsed, and the settings start from their defaults
// again, so nothing set for the last score carries over.
void StaveMultipleChoiceManager::beginParse() {
    free();
    renderInfo = RenderInfor{};
    renderInfo.spaceHeight = kSpaceHeight;
    renderInfo.baseNoteWidth = kNoteWidth;
}

void StaveMultipleChoiceManager::parseQvt(const std::string& path) {
    beginParse();
    QvtConfig config(0);
    QVTParse::parse(path, &config);
    loaded();
}

void StaveMultipleChoiceManager::parseText(const std::string& text) {
    beginParse();
    QvtConfig config(0);
    QVTParse::parseStr(text, &config);
    loaded();
}

// Must follow a parse, since it renders what the parser holds at that moment.
void StaveMultipleChoiceManager::loaded() {
    msRender = QVTParse::render(renderInfo, Array<int>(), Array<int>(), -1, 1);
    msPtr = QVTParse::currentMSRenderPtr();
    // Only logged: without the track the record getters give empty arrays and curStringNum gives
    // 6, so callers still get usable values.
    if (!track()) logError("StaveMultipleChoiceManager: the score has no track {}", trackIndex);
    stringYArr.clear();
    // Each string lies in the middle of its space. With a height of 25 and six strings the values
    // run 12.5, 37.5 and so on to 137.5.
    for (int i = 0; i < curStringNum(); ++i)
        stringYArr.push_back(renderInfo.spaceHeight * 0.5f + renderInfo.spaceHeight * static_cast<float>(i));
    if (!msPtr) return;
    MidiPlayer::createWithMSRender(msPtr, MidiPlayerManager::defaultSoundFont());
    // Everything is silenced first and the shown track switched on last; the other way round it
    // would be silenced too.
    _turnOffAllTrack();
    _turnOffMetronome();
    _turnOnTrack(trackIndex);
}

// msPtr guards against a second run, as when the destructor follows an explicit call. The player
// was built from the rendered score, so it is stopped and freed before the parser's data.
void StaveMultipleChoiceManager::free() {
    if (!msPtr) return;
    MidiPlayer::stop();
    MidiPlayer::free();
    QVTParse::qvt_free();
    msPtr = nullptr;
    isPlaying = false;
}

// Null when trackIndex is outside the rendered tracks, so each use must test it. The pointer is
// into msRender and is not valid past the next load.
TrackRender* StaveMultipleChoiceManager::track() {
    auto& tracks = msRender.trackRenderArr;
    return trackIndex >= 0 && trackIndex < tracks.count() ? &tracks[static_cast<std::size_t>(trackIndex)] : nullptr;
}

const TrackRender* StaveMultipleChoiceManager::track() const {
    const auto& tracks = msRender.trackRenderArr;
    return trackIndex >= 0 && trackIndex < tracks.count() ? &tracks[static_cast<std::size_t>(trackIndex)] : nullptr;
}

// The static array gives the reference something to refer to when there is no track, and loops
// over it run zero times. All managers share it, so callers must not add to it; the two getters
// below work the same way.
Array<BeatRender>& StaveMultipleChoiceManager::beatRenderArr() {
    static Array<BeatRender> none;
    return track() ? track()->beatRenderArr : none;
}

Array<MeasureRender>& StaveMultipleChoiceManager::measureRenderArr() {
    static Array<MeasureRender> none;
    return track() ? track()->measureRenderArr : none;
}

Array<ChordRender>& StaveMultipleChoiceManager::chordRenderArr() {
    static Array<ChordRender> none;
    return track() ? track()->chordRenderArr : none;
}

int StaveMultipleChoiceManager::curStringNum() const { return track() && track()->stringNum > 0 ? track()->stringNum : 6; }

bool StaveMultipleChoiceManager::setTopicIndex(int number, int firstMeasure, int count) {
    // A number is kept once: a second topic under it would leave the list and the map telling different things.
    if (topicInforDict.count(number)) {
        logError("题目编号重复：{}", number);
        return false;
    }
    if (!track()) return false;
    auto topic = choice::readTopic(number, firstMeasure, count, track()->measureRenderArr, track()->beatRenderArr);
    if (!topic) return false;
    // The size before the push is the new topic's position, so this line must come first. Numbers
    // 0 and 2 stored in turn map to positions 0 and 1.
    topicInforDict[number] = topicInforArr.size();
    topicInforArr.push_back(std::move(*topic));
    return true;
}

// The pointer is into topicInforArr; a later setTopicIndex can move the list and leave it
// dangling.
const TopicInfor* StaveMultipleChoiceManager::getTopicInfor(int number) const {
    const auto it = topicInforDict.find(number);
    return it == topicInforDict.end() ? nullptr : &topicInforArr[it->second];
}

ChordNodeInfor StaveMultipleChoiceManager::getChordNodeInfor(int beatIndex) const {
    ChordNodeInfor info;
    if (!track()) return info;
    const ChordRender* found = nullptr;
    // Chords without frets are passed over, and the search does not stop at a match, so the last
    // chord on the beat wins. With none, the info returned is a default one.
    for (const ChordRender& c : track()->chordRenderArr)
        if (c.fretArr && c.beatRenderIndex == beatIndex) found = &c;
    if (!found) return info;
    info.name = found->markName;
    info.baseFret = found->baseFret;
    for (auto f : found->fretArr) info.fretArr.push_back(f);
    for (auto f : found->fingerArr) info.fingerArr.push_back(f);
    return info;
}

// Playing does not end by itself at the span's end: the caller must call stopMIDI after the
// returned time. For a first beat at 2.0 and a following beat at 4.0 it starts at 1.99 and returns
// 4.0 - 0.05 - 1.99 = 1.96. An invalid range returns 0 and starts nothing.
float StaveMultipleChoiceManager::playAtBeatIndex(int firstBeat, int count) {
    float start = 0, end = 0;
    if (!choice::playSpan(beatRenderArr(), firstBeat, count, msRender.totalTime, start, end)) return 0;
    isPlaying = true;
    MidiPlayer::startAtTime(start);
    logInfo("play midi at time {}", start);
    return end - kTail - start;
}

void StaveMultipleChoiceManager::stopMIDI() {
    // The time is read before the stop, so that the log shows where playing had got to.
    logInfo("stop midi at time {}", MidiPlayer::curTime());
    isPlaying = false;
    MidiPlayer::stop();
}

float StaveMultipleChoiceManager::getCurPlayTime() const { return MidiPlayer::curTime(); }

void StaveMultipleChoiceManager::_turnOnTrack(int index) { MidiPlayer::turnOnTrack(index, -1); }
void StaveMultipleChoiceManager::_turnOffTrack(int index) { MidiPlayer::turnOffTrack(index, -1); }

void StaveMultipleChoiceManager::_turnOnAllTrack() {
    for (int t = 0; t < msRender.trackNum; ++t) _turnOnTrack(t);
}

void StaveMultipleChoiceManager::_turnOffAllTrack() {
    for (int t = 0; t < msRender.trackNum; ++t) _turnOffTrack(t);
}

// The metronome is addressed as the index after the last track: with tracks 0 and 1 it is 2. The
// loops over all tracks end before it, which is why loaded switches it off separately.
void StaveMultipleChoiceManager::_turnOnMetronome() { _turnOnTrack(msRender.trackNum); }
void StaveMultipleChoiceManager::_turnOffMetronome() { _turnOffTrack(msRender.trackNum); }

} // namespace pellomar
