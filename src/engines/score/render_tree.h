/*
 * Defines the value types that hold a laid-out score, from the whole score down through tracks,
 * measures and beats to single notes, plus the option and layout records that go with it.
 * Ownership runs downwards through `Array` and `Nested`, so copying a record copies everything
 * below it and two copies share nothing. Fields start at zero, empty or absent, apart from two -1
 * defaults in `RenderParams`. Records refer to each other by integer index, not by pointer, so
 * such an index holds only while the array it counts into keeps its order.
 */
#pragma once
// The rendered score as plain values: tracks, measures, beats, notes, chord diagrams, lyrics and effect spans with
// their widths, offsets and times. A tree holds no native pointer and stays valid for as long as anyone keeps it.
//
// Arrays are `Array<T>`: a missing array (the native side gave none, or a count of 0) tests false and is empty; a
// present one may still be empty where a reader needs to tell the two apart (`noteRenderLinearArr`, the rows of an
// array of arrays). Texts are empty when absent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

// A `std::vector` plus a flag that says whether the array was given at all. The constructor that
// takes a vector sets the flag, so `Array<int>()` tests false and `Array<int>(std::vector<int>{})`
// tests true, though both have size 0. Code that only loops needs no test, since a missing array
// has no items.
template <class T>
class Array {
public:
    Array() = default;
    Array(std::vector<T> items) : items_(std::move(items)), present_(true) {}
    static Array emptyArray() { return Array(std::vector<T>{}); }

    explicit operator bool() const { return present_; }
    bool isNull() const { return !present_; }
    size_t size() const { return items_.size(); }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // No bounds check here, unlike `at`, which throws `std::out_of_range`, and `itemAt`, which
    // answers null.
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T& at(size_t i) { return items_.at(i); }
    const T& at(size_t i) const { return items_.at(i); }
    /// The item at `index`, or null where the index lies outside the array.
    const T* itemAt(int index) const {
        // The signed test comes first, so a negative index never reaches the cast to `size_t`:
        // with 3 items, 2 gives the last one, while -1 and 3 give null. The pointer goes into the
        // array's own storage and must not outlive it or a reassignment.
        return index >= 0 && index < count() ? &items_[static_cast<size_t>(index)] : nullptr;
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& vector() const { return items_; }
    // Compares the flag as well as the items, so a missing array and a present empty one are
    // unequal.
    bool operator==(const Array&) const = default;

private:
    std::vector<T> items_;
    bool present_ = false;
};

/// The item at `index` of an array that may not be there: null for no array and for an index outside it.
template <class T>
const T* itemAt(const Array<T>* array, int index) {
    // Taking a pointer lets lookups chain through an array of arrays: `itemAt(rows.itemAt(2), 5)`
    // gives null when row 2 lies outside, when it is missing and when it has fewer than 6 items.
    return array ? array->itemAt(index) : nullptr;
}

/// A nested record that takes no room while absent: `->` reads it, and an absent one reads as all zero.
template <class T>
class Nested {
public:
    Nested() = default;
    Nested(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Nested(const Nested& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Nested(Nested&&) noexcept = default;
    Nested& operator=(const Nested& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Nested& operator=(Nested&&) noexcept = default;

    explicit operator bool() const { return value_ != nullptr; }
    // An absent record answers with the shared zero record, so reading never allocates; test the
    // object itself where absent and all zero must differ. A reference taken through `*` while
    // absent still points at the shared zeros after `edit()` has made the real record.
    const T* operator->() const { return value_ ? value_.get() : &zero(); }
    const T& operator*() const { return *operator->(); }
    /// The record itself, made (all zero) when absent.
    T& edit() {
        if (!value_) value_ = std::make_unique<T>();
        return *value_;
    }

private:
    static const T& zero() {
        static const T none{};
        return none;
    }
    std::unique_ptr<T> value_;
};

struct QVTPoint {
    float x = 0, y = 0;
};
struct QVTSize {
    float width = 0, height = 0;
};

struct GraceRender {
    int fret = 0, dynamic = 0, transition = 0;
    int duration = 0;
};

struct BendRender {
    char type = 0;
};

struct NoteRender {
    // Like the other 8-bit fields, this is a character type to output streams: convert it to `int`
    // before printing.
    int8_t fret = 0;
    uint8_t dynamic = 0;
    // `BeatRender1::soundArr` counts strings from 1 instead, so `index` 2 here is string 3 there.
    uint8_t index = 0; // string index, 0 = first string
    Array<int8_t> fingerArr;
    uint8_t isTied = 0, isLeftHandTapping = 0, isHammerOnOrPullOff = 0, isPalmMute = 0, isDead = 0, isStaccato = 0,
            isAccented = 0, isHeavyAccented = 0, isTremoloPicking = 0, isLetRing = 0;
    GraceRender graceRender;
    BendRender bendRender;
    uint8_t trill = 0, slide = 0, isGhost = 0, isLeftHandVibrato = 0, isWideVibrato = 0, harmonic = 0;
    QVTPoint leftPoint, midPoint, rightPoint;
    int slideStatus = 0, hammerOnOrPullOffStatus = 0, xStatus = 0;
    uint8_t numbered = 0, isAsc = 0, isDesc = 0, isReset = 0, isHeavyAsc = 0, isHeavyDesc = 0;
    int8_t octave = 0;
    uint8_t numbered1 = 0, isAsc1 = 0, isDesc1 = 0, isReset1 = 0, isHeavyAsc1 = 0, isHeavyDesc1 = 0;
    int8_t octave1 = 0;
    int8_t positionIndex = 0, direction = 0;
    uint8_t _isInflexion = 0, _numbered = 0, _octave = 0;
};

/// The fields every beat has; a grace beat (`BeatRender1`) has only these.
struct BeatRender1 {
    uint8_t isEmpty = 0;
    int numerator = 0, denominator = 0;
    int measureInforIndex = 0, measureRenderIndex = 0;
    int beatInMeasureIndex = 0;
    int beatRenderIndex = 0;
    uint8_t upStroke = 0, downStroke = 0, upArpeggio = 0, downArpeggio = 0, isTapping = 0, isPopping = 0,
            isSlapping = 0, isRasguedo = 0, pickStroke = 0;
    BendRender tremoloBarRender;
    uint8_t octaveAB = 0, isTorus = 0, isCrescendo = 0, isDiminendo = 0;
    Array<NoteRender> noteRenderArr;
    int length = 0;
    std::string markName, chordName;
    uint8_t baseFret = 0;
    Array<int8_t> fretArr, fingerArr;
    std::string rawName;
    float chordWidth = 0;
    std::string lyrics;
    float beatTime = 0, beatOffsetTime = 0;
    QVTPoint point;
    float beatWidth = 0, beatOffsetWidth = 0, beatOffsetMeasureWidth = 0;
    float leftX = 0, midX = 0, rightX = 0, midScaleX = 0, marginScaleX = 0;
    // Flat pairs: note n has its string at 2n and its fret at 2n + 1, so the size is twice the
    // number of notes.
    Array<int> soundArr; // (string from 1, fret) per note
    Array<int> pitchArr, dynamicArr;
    int status = 0, blockStatus = 0, chordStatus = 0, zIndex = 0;
    uint8_t isDotted = 0, isDoubleDotted = 0;
    // Larger means shorter: 4 is a quarter, 8 an eighth, and a dotted 8 lasts 3/16 of a whole
    // note. The default 0 is no note value, so exclude it before dividing.
    int duration = 0; // note value as a divisor of a whole note
    uint8_t nTuplet = 0;
    Array<NoteRender> noteRenderLinearArr;
    uint8_t linearType = 0;
    int8_t direction = 0, directionValue = 0, maxPositionIndex = 0, minPositionIndex = 0;
    float startY = 0, endY = 0;
    int groupNum = 0;
    std::string text;
    uint8_t numbered = 0, isAsc = 0, isDesc = 0, isReset = 0, isHeavyAsc = 0, isHeavyDesc = 0;
    int8_t octave = 0;
    uint8_t _isHPS = 0, _isTie = 0, _isDead = 0;
    uint8_t Fermata = 0, isTenuto = 0, isBreath = 0, acc = 0;
    int8_t _isDirection = 0;
    int _isGroup = 0, _isX = 0, _isStroke = 0, _isMono = 0;
};

// `graceRender` holds the base type, so a grace beat has no grace beat of its own and the nesting
// ends after one step. Assigning a `BeatRender` to a `BeatRender1` drops the fields added here;
// pass it by reference to keep them.
struct BeatRender : BeatRender1 {
    uint8_t isPedalStop = 0, isPedalStart = 0;
    Nested<BeatRender1> graceRender; // the grace beat in front of this one; all zero when none
};

struct ChordRender {
    std::string markName;
    uint8_t baseFret = 0;
    Array<int8_t> fretArr, fingerArr;
    int chordRenderIndex = 0;
    int beatRenderIndex = 0;
    float chordOffsetWidth = 0, chordWidth = 0;
};

struct LyricsRender {
    std::string data;
    int lyricsRenderIndex = 0;
    int beatRenderIndex = 0;
    float lyricsOffsetWidth = 0, lyricsWidth = 0;
};

/// The shape of the six effect spans.
struct SpanRender {
    uint8_t value = 0;
    int index = 0;
    int beatRenderStartIndex = 0, beatRenderEndIndex = 0;
    float offsetWidth = 0, width = 0;
};
// Separate types with equal fields: an `Array<TrillRender>` cannot be passed where an
// `Array<TorusRender>` is wanted, yet each span can be handled through `const SpanRender&`.
struct OctaveABRender : SpanRender {};
struct CrescendoRender : SpanRender {};
struct LetRingRender : SpanRender {};
struct VibratoRender : SpanRender {};
struct TrillRender : SpanRender {};
struct TorusRender : SpanRender {};

/// The fields a measure and a measure of an extra voice share.
struct MeasureCommon {
    // Counts such as `lineGroupLength` and `standGroupLength` are stored beside their arrays, and
    // nothing here keeps the two in step; code that changes an array has to set its count too.
    int measureInforIndex = 0, measureRenderIndex = 0;
    int numerator = 0, denominator = 0;
    int tempo = 0;
    uint8_t clef = 0; // 0 none, 1 G, 2 F, 3 and 4 C
    QVTPoint point;
    float scaleX = 0, scaleY = 0;
    Array<QVTPoint> alterSplitPointArr, borderSplitPointArr;
    int8_t key = 0;
    uint8_t triplet = 0;
    int length = 0;
    int beatOffsetLength = 0;
    float measureWidth = 0, measureOffsetWidth = 0;
    float measureTime = 0, measureOffsetTime = 0;
    Array<int> lineGroupArr;
    int lineGroupLength = 0;
    Array<int> lineGroupTypeArr;
    Array<Array<int>> lineGroupTypeIndexArrArr;
    Array<int> lineGroupTypeIndexLenArr;
    int lineGroupTypeLength = 0;
    Array<int> standGroupArr;
    int standGroupLength = 0;
    Array<int> startIndexArr;
    int startIndexLength = 0;
    Array<int> tupletArr, tupletIndexArr, tupletCountArr;
    int tupletLength = 0;
    Array<int> numArr, denArr, durationArr;
    int isEmpty = 0, isChord = 0, isMono = 0, isResolve = 0, isStroke = 0, isResolveMix = 0, isStrokeMix = 0;
    int resolveTypeIndex = 0, strokeTypeIndex = 0, resolveRhythmIndex = 0, strokeRhythmIndex = 0;
    Array<int> directionArr;
    int validLength = 0;
    int isBeginRepeat = 0, endRepeatNum = 0;
    Array<int> gameValueArr1, gameValueArr2;
    int gameValueLen = 0;
    // Held by value, apart from the beats in `TrackRender::beatRenderArr`: an edit made to a beat
    // here does not reach the track's list.
    Array<BeatRender> beatRenderArr;
    Array<float> beatWidthArr, beatWidthOffsetArr, beatTimeArr, beatTimeOffsetArr;
};

/// A measure as one extra voice sees it.
struct MeasureRender1 : MeasureCommon {
    int isX = 0, isS = 0;
    // The element type is `int` here and `uint8_t` in `MeasureRender`, so these arrays cannot sit
    // in `MeasureCommon`, and code that takes a `MeasureCommon&` cannot reach them.
    Array<int> alternateNumArr, jumpStartArr, jumpEndArr;
    int alternateNumLength = 0, jumpStartLength = 0, jumpEndLength = 0;
    int voiceNum = 0;
};

struct MeasureRender : MeasureCommon {
    Array<uint8_t> alternateNumArr, jumpStartArr, jumpEndArr;
    uint8_t alternateNumLength = 0, jumpStartLength = 0, jumpEndLength = 0;
    uint8_t voiceNum = 0;
    Array<MeasureRender1> voiceArr;
    Array<uint8_t> voiceIndexArr;
    uint8_t isLightLight = 0, isTie = 0, isReset = 0, isWeak = 0, numerator1 = 0, denominator1 = 0;
};

// One track's measures, beats, chords, lyrics and effect spans. Lists, lengths and flags are
// independent fields: filling `trillRenderArr` leaves `trillRenderLength` and `hasTrill` at 0
// until they are set. A copy duplicates all the nested arrays, so pass a track by reference.
struct TrackRender {
    Array<BeatRender> beatRenderArr;
    int beatRenderLength = 0;
    Array<float> beatWidthArr, beatWidthOffsetArr, beatTimeArr, beatTimeOffsetArr;
    Array<ChordRender> chordRenderArr;
    int chordRenderLength = 0;
    Array<float> chordWidthArr, chordWidthOffsetArr;
    int hasChord = 0;
    Array<OctaveABRender> octaveABRenderArr;
    int octaveABRenderLength = 0;
    Array<float> octaveABWidthArr, octaveABWidthOffsetArr;
    int hasOctaveAB = 0;
    Array<CrescendoRender> crescendoRenderArr;
    int crescendoRenderLength = 0;
    Array<float> crescendoWidthArr, crescendoWidthOffsetArr;
    int hasCrescendo = 0;
    Array<LetRingRender> letRingRenderArr;
    int letRingRenderLength = 0;
    Array<float> letRingWidthArr, letRingWidthOffsetArr;
    int hasLetRing = 0;
    Array<VibratoRender> vibratoRenderArr;
    int vibratoRenderLength = 0;
    Array<float> vibratoWidthArr, vibratoWidthOffsetArr;
    int hasLetVibrato = 0;
    Array<TrillRender> trillRenderArr;
    int trillRenderLength = 0;
    Array<float> trillWidthArr, trillWidthOffsetArr;
    int hasTrill = 0;
    Array<TorusRender> torusRenderArr;
    int torusRenderLength = 0;
    Array<float> torusWidthArr, torusWidthOffsetArr;
    int hasTorus = 0;
    Array<LyricsRender> lyricsRenderArr;
    int lyricsRenderLength = 0;
    Array<float> lyricsWidthArr, lyricsWidthOffsetArr;
    int majorTempo = 0, minUnitDuration = 0;
    Array<MeasureRender> measureRenderArr;
    int measureRenderLength = 0;
    float totalWidth = 0;
    Array<float> measureWidthArr, measureWidthOffsetArr;
    int multipleLength = 0;
    Array<int> multipleIndexArr;
    int microBeatRenderLength = 0;
    Array<float> microBeatWidthArr, microBeatWidthOffsetArr, microBeatTimeArr, microBeatTimeOffsetArr;
    // A row is a flat run of triples, so its size is a multiple of 3: a row of 6 names two beats,
    // the second at entries 3 to 5.
    Array<Array<int>> microBeatIndexArrArr; // per micro-beat: (track, voice, beat) triples
    Array<int> microBeatIndexLenArr;
    int tempoRenderLength = 0;
    Array<float> tempoWidthOffsetArr;
    Array<float> strYArr, yArr;
    std::string name;
    int instrument = 0, preset = 0, bank = 0;
    uint8_t volume = 0;
    int stringNum = 0;
    int port = 0, channel = 0, channelE = 0;
    uint8_t capo = 0;
    Array<uint8_t> tuneArr;
    uint8_t part = 0;
    int _adKey = 0, flag1 = 0;
    int flag2 = 0;
    Array<int> data1;
    Array<int> data2;
    int emptyMeasureLength = 0, monoMeasureLength = 0, chordMeasureLength = 0, rsMeasureLength = 0, validBeatLength = 0,
        standardBeatLength = 0, resolveMeasureLength = 0, strokeMeasureLength = 0, resolveMixMeasureLength = 0,
        strokeMixMeasureLength = 0;
    Array<int> resolveIndexStartArr, resolveIndexEndArr;
    int resolveIndexLen = 0;
    Array<int> strokeIndexStartArr, strokeIndexEndArr;
    int strokeIndexLen = 0;
    Array<int> resolveRhythmIndexArr;
    Array<Array<int>> resolveRhythmIndexArrArr;
    Array<int> resolveRhythmCountArr;
    int resolveRhythmLen = 0;
    Array<int> strokeRhythmIndexArr;
    Array<Array<int>> strokeRhythmIndexArrArr;
    Array<int> strokeRhythmCountArr;
    int strokeRhythmLen = 0;
    Array<int> resolveTypeIndexArr;
    Array<Array<int>> resolveTypeIndexArrArr;
    Array<int> resolveTypeCountArr;
    int resolveTypeLen = 0;
    Array<int> strokeTypeIndexArr;
    Array<Array<int>> strokeTypeIndexArrArr;
    Array<int> strokeTypeCountArr;
    int strokeTypeLen = 0;
    Array<float> resolveRhythmMinTimeArr, strokeRhythmMinTimeArr;
    int voiceNum = 0;
    Array<int> voiceIndexArr;
    int trackIndex = 0, voiceIndex = 0;
};

struct MusicScoreRender {
    Array<int> indexArr;
    int indexLength = 0;
    Array<int> linearIndexArr;
    int linearLength = 0;
    // The slot index is the score's own track number: with 4 tracks and only track 2 rendered,
    // slots 0, 1 and 3 exist but their arrays test false. Check the arrays, not just the index,
    // before using a slot.
    Array<TrackRender> trackRenderArr; // one slot per score track; tracks not rendered are all zero
    int trackNum = 0;
    int trackLength = 0;
    int measureRenderLength = 0;
    int measureInforLength = 0;
    float totalTime = 0;
    int lyricsTrackIndex = 0;
    std::string version, title, subtitle, interpret, album, author, copyright, tablatureAuthor, tablatureInfor;
    int tempo = 0;
    int8_t key = 0;
    std::string lyrics;
    uint8_t velocita = 0;
};

struct QvtInfor {
    int trackNum = 0;
    int lyricsTrackIndex = 0;
    int measureRenderLength = 0, measureInforLength = 0;
    Array<int> instrumentArr, presetArr, bankArr, partArr, capoArr, stringNumArr;
    Array<Array<int>> tuneArrArr;
    float totalTime = 0;
    int tempo = 0, key = 0;
};

/// Parse options. `headNum` lead-in measures of rest go in front; `isNolinear` keeps repeats and jumps as written.
struct QvtConfig {
    int headNum = 0, isNolinear = 0, isGame = 0, gameIndex = 0, isTieLyrics = 0;
    QvtConfig() = default;
    // Explicit, so a bare number does not turn into a config; the other options stay 0.
    explicit QvtConfig(int headNum) : headNum(headNum) {}
    std::string toString() const;
};

/// Layout parameters; the library reads `spaceHeight`, `baseNoteWidth` and `type`, the rest serve managed layouts.
struct RenderInfor {
    int baseTempo = 0;
    float baseWidth = 0, viewHeight = 0, viewWidth = 0, top = 0, bottom = 0, detMargin = 0;
    QVTSize fingerSize, fingerMarginSize, backgroundSize;
    Array<QVTSize> strSizeArr;
    Array<float> validStrHeightArr;
    Array<QVTSize> rawStrSizeArr;
    Array<float> rawValidStrHeightArr;
    int rawStrCount = 0;
    Array<int> strCountArr;
    Array<Array<int>> indexArrArr;
    Array<Array<QVTSize>> strSizeArrArr;
    Array<Array<float>> validStrHeightArrArr;
    int strCount = 0;
    QVTSize borderSplitSize, alterSplitSize;
    float spaceHeight = 0, baseNoteWidth = 0;
    int type = 0;
};

/// A drum kit: per instrument its pitches and the staff positions they are drawn at.
struct PercussionInfor {
    // Parallel arrays: entry i of each belongs to the same instrument, and within row i a pitch
    // and its position share an index.
    Array<int> instrumentArr, presetArr, bankArr;
    Array<Array<int>> pitchArrArr, positionArrArr;
    Array<int> stringNumArr, layoutArr;
};

struct RenderParams {
    PercussionInfor percussionInfor;
    Array<int> indexArr;
    Array<int> voiceArr;
    // The defaults here are -1, so an explicit 0 can be told from a value left alone. In a
    // condition -1 counts as true, so compare `isNoTail` with a number instead of testing it bare.
    float multipleWidth = -1;
    int isNoTail = -1;
};

struct LineRender {
    int lineIndex = 0;
    float lineHeight = 0, lineWidth = 0, offsetY = 0;
    int stringNum = 0;
    float beatBaseWidth = 0, chordHeight = 0, topHeight = 0, bottomHeight = 0, lyricsHeight = 0;
    int measureStartIndex = 0, measureEndIndex = 0, measureLength = 0;
    int beatStartIndex = 0, beatEndIndex = 0, beatLength = 0;
    int lyricsStartIndex = 0, lyricsEndIndex = 0, lyricsLength = 0;
    int chordStartIndex = 0, chordEndIndex = 0, chordLength = 0;
};

struct MultipleLineRender {
    int index = 0;
    float lineHeight = 0, lineOffsetHeight = 0;
    int measureStartIndex = 0, measureEndIndex = 0;
    Array<int> beatStartIndexArr, beatEndIndexArr;
    // Rows are plain vectors, so only the outer array can be missing; a row without spans is just
    // empty.
    Array<std::vector<OctaveABRender>> octaveABRenderListArr;
    Array<std::vector<CrescendoRender>> crescendoRenderListArr;
    Array<std::vector<LetRingRender>> letRingRenderListArr;
    Array<std::vector<VibratoRender>> vibratoRenderListArr;
    Array<std::vector<TrillRender>> trillRenderListArr;
    Array<std::vector<TorusRender>> torusRenderListArr;
};

} // namespace pellomar
