/*
 * Drives the native score parser and renderer and copies its result tree into plain value records.
 * parse() or parseStr() creates the shared renderer on first use and returns a summary; render()
 * then works on that renderer and returns an empty result without one. The renderer, the last
 * parse result and a shared handle on the last render result sit in static members. Conversion
 * runs from score to track, measure, beat and note, with curTrackStringNum carrying the string
 * count down to beats and chords. The reuse functions at the end compute index ranges from
 * offsets.
 */
#include "engines/score/qvt_parse.h"

#include "engines/native/native_library.h"
#include "engines/native/ruvarozizi.h"
#include "engines/score/ptr_convert.h"
#include "platform/base/log.h"

#include <algorithm>
#include <cstdlib>

namespace pellomar {
namespace {

namespace N = QVTParse_Internal;
constexpr const char* kLibrary = "ruvarozizi";

NativeEntry<decltype(&qvtRender_new)> nativeNew{kLibrary, "qvtRender_new"};
NativeEntry<decltype(&qvtRender_parse)> nativeParse{kLibrary, "qvtRender_parse"};
NativeEntry<decltype(&qvtRender_parseStr)> nativeParseStr{kLibrary, "qvtRender_parseStr"};
NativeEntry<decltype(&qvtRender_render)> nativeRender{kLibrary, "qvtRender_render"};
NativeEntry<decltype(&qvtRender_free)> nativeFree{kLibrary, "qvtRender_free"};
NativeEntry<decltype(&qvtInfor_free)> nativeInforFree{kLibrary, "qvtInfor_free"};

// Turns both '+' and '_' into spaces, so "la+la_la" becomes "la la la". It is applied to lyrics,
// not to titles or names.
std::string spaced(std::string s) {
    std::replace(s.begin(), s.end(), '+', ' ');
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

template <class T>
Array<T> bytes(const void* ptr, int count) {
    // No converter is passed, so for byte types this ends in one block copy. A null pointer or a
    // count of 0 or less gives a null array.
    return PtrConvert::convertGenericArr<T>(ptr, count);
}

Array<int> widenBytes(const uint8_t* ptr, int count) {
    if (!ptr || count <= 0) return {};
    // The source bytes are unsigned, so a value such as 200 stays 200 when widened to int.
    return Array<int>(std::vector<int>(ptr, ptr + count));
}

// Copies a table of int rows whose lengths stand in a parallel array. A count of 0 or less gives
// an empty array, not a null one; a null table gives count default rows; a null length array makes
// the rows default too, as their length is then unknown.
Array<Array<int>> rows(int32_t* const* table, int count, const int32_t* lengths) {
    if (count <= 0) return Array<Array<int>>::emptyArray();
    std::vector<Array<int>> out(static_cast<size_t>(count));
    for (int i = 0; i < count && table; ++i)
        out[static_cast<size_t>(i)] = PtrConvert::convertIntArr(table[i], lengths ? lengths[i] : 0);
    return Array<Array<int>>(std::move(out));
}

template <class Managed, class Native>
Array<Managed> records(const Native* ptr, int count, Managed (*convert)(const void*)) {
    // The walk over the native array steps by the size of Native, not of Managed, so the two
    // records may differ in size and layout. The converter receives the address of one native
    // element.
    return PtrConvert::convertGenericArr<Managed, Native>(ptr, count, convert);
}

// The same for the large records, each converted straight into its place in the array.
template <class Managed, class Native>
Array<Managed> filled(const Native* ptr, int count, void (*fill)(const Native&, Managed&)) {
    if (!ptr || count <= 0) return {};
    std::vector<Managed> out;
    out.reserve(static_cast<size_t>(count));
    // The space is reserved up front, so adding a record does not move the large ones already
    // filled.
    for (int i = 0; i < count; ++i) fill(ptr[i], out.emplace_back());
    return Array<Managed>(std::move(out));
}

// Reads a span of one of the six kinds through the one native SpanRender layout. A native span
// type passed through spans() therefore has to keep that layout. A null pointer gives a default
// record.
template <class Span>
Span span(const void* ptr) {
    Span s;
    if (!ptr) return s;
    const auto& n = *static_cast<const N::SpanRender*>(ptr);
    s.value = n.value;
    s.index = n.index;
    s.beatRenderStartIndex = n.beatRenderStartIndex;
    s.beatRenderEndIndex = n.beatRenderEndIndex;
    s.offsetWidth = n.offsetWidth;
    s.width = n.width;
    return s;
}

QVTPoint point(const N::QVTPoint& p) { return {p.x, p.y}; }

// The fields of a beat that a grace beat shares (steps 1 to 6 and the scalars).
void beatCommon(const N::BeatRender& n, BeatRender1& b) {
    b.noteRenderArr = records<NoteRender>(n.noteRenderArr, n.length, &QVTParse::convertNoteRender);
    b.chordName = PtrConvert::convertString(n.chordName);
    b.markName = PtrConvert::convertString(n.markName);
    b.rawName = PtrConvert::convertString(n.rawName);
    b.text = PtrConvert::convertString(n.text);
    b.lyrics = spaced(PtrConvert::convertString(n.lyrics));
    // The native beat carries no length for these two arrays. The count comes from
    // curTrackStringNum, which convertTrackRender() sets before it converts the beats; with a
    // wrong value the copy would be too short or run past the native array.
    b.fretArr = bytes<int8_t>(n.fretArr, QVTParse::curTrackStringNum);
    b.fingerArr = bytes<int8_t>(n.fingerArr, QVTParse::curTrackStringNum);
    // Two ints per note: a beat with 3 notes has 6 entries here, against 3 in pitchArr and
    // dynamicArr.
    b.soundArr = PtrConvert::convertIntArr(n.soundArr, 2 * n.length);
    b.pitchArr = PtrConvert::convertIntArr(n.pitchArr, n.length);
    b.dynamicArr = PtrConvert::convertIntArr(n.dynamicArr, n.length);
    // Always as many entries as notes; a beat that claims notes without a table keeps empty entries.
    std::vector<NoteRender> linear(static_cast<size_t>(std::max(n.length, 0)));
    // This is a table of pointers to notes, while noteRenderArr is one contiguous block of them. A
    // null pointer in the table becomes a default note, so the positions of the others do not
    // shift.
    for (int i = 0; i < n.length && n.noteRenderLinearArr; ++i)
        linear[static_cast<size_t>(i)] = QVTParse::convertNoteRender(n.noteRenderLinearArr[i]);
    b.noteRenderLinearArr = Array<NoteRender>(std::move(linear));
    b.tremoloBarRender = QVTParse::convertBendRender(n.tremoloBarRender);
    b.isEmpty = n.isEmpty;
    b.numerator = n.numerator;
    b.denominator = n.denominator;
    b.measureInforIndex = n.measureInforIndex;
    b.measureRenderIndex = n.measureRenderIndex;
    b.beatInMeasureIndex = n.beatInMeasureIndex;
    b.beatRenderIndex = n.beatRenderIndex;
    b.upStroke = n.upStroke;
    b.downStroke = n.downStroke;
    b.upArpeggio = n.upArpeggio;
    b.downArpeggio = n.downArpeggio;
    b.isTapping = n.isTapping;
    b.isPopping = n.isPopping;
    b.isSlapping = n.isSlapping;
    b.isRasguedo = n.isRasguedo;
    b.pickStroke = n.pickStroke;
    b.octaveAB = n.octaveAB;
    b.isTorus = n.isTorus;
    b.isCrescendo = n.isCrescendo;
    b.isDiminendo = n.isDiminendo;
    b.length = n.length;
    // Set to 0 instead of being read from the native beat; a base fret is copied for chords, in
    // convertChordRender().
    b.baseFret = 0;
    b.chordWidth = n.chordWidth;
    b.beatTime = n.beatTime;
    b.beatOffsetTime = n.beatOffsetTime;
    b.point = point(n.point);
    b.beatWidth = n.beatWidth;
    b.beatOffsetWidth = n.beatOffsetWidth;
    b.beatOffsetMeasureWidth = n.beatOffsetMeasureWidth;
    b.leftX = n.leftX;
    b.midX = n.midX;
    b.rightX = n.rightX;
    b.midScaleX = n.midScaleX;
    b.marginScaleX = n.marginScaleX;
    b.status = n.status;
    b.blockStatus = n.blockStatus;
    b.chordStatus = n.chordStatus;
    b.zIndex = n.zIndex;
    b.isDotted = n.isDotted;
    b.isDoubleDotted = n.isDoubleDotted;
    b.duration = n.duration;
    b.nTuplet = n.nTuplet;
    b.linearType = n.linearType;
    b.direction = n.direction;
    b.directionValue = n.directionValue;
    b.maxPositionIndex = n.maxPositionIndex;
    b.minPositionIndex = n.minPositionIndex;
    b.startY = n.startY;
    b.endY = n.endY;
    b.groupNum = n.groupNum;
    b.numbered = n.numbered;
    b.isAsc = n.isAsc;
    b.isDesc = n.isDesc;
    b.isReset = n.isReset;
    b.isHeavyAsc = n.isHeavyAsc;
    b.isHeavyDesc = n.isHeavyDesc;
    b.octave = n.octave;
    b._isHPS = n._isHPS;
    b._isTie = n._isTie;
    b._isDead = n._isDead;
    b.Fermata = n.Fermata;
    b.isTenuto = n.isTenuto;
    b.isBreath = n.isBreath;
    b.acc = n.acc;
    b._isDirection = n._isDirection;
    b._isGroup = n._isGroup;
    b._isX = n._isX;
    b._isStroke = n._isStroke;
    b._isMono = n._isMono;
}

void fillBeat(const N::BeatRender& n, BeatRender& b) {
    beatCommon(n, b);
    // The grace beat goes through the smaller conversion, which does not look for a further grace
    // beat, so the nesting ends after one level. A beat without one keeps the default value.
    if (n.graceRender) b.graceRender = QVTParse::convertBeatRender1(n.graceRender);
    b.isPedalStop = n.isPedalStop;
    b.isPedalStart = n.isPedalStart;
}

// Steps of a measure conversion that a voice measure shares.
void measureCommon(const N::MeasureRender& n, MeasureCommon& m, bool withDurations) {
    // The number of points is one less than the numerator: 4 gives three points, and 1 gives a
    // count of 0 and so a null array.
    m.alterSplitPointArr =
        PtrConvert::convertGenericArr<QVTPoint, N::QVTPoint>(n.alterSplitPointArr, n.numerator - 1, [](const void* p) {
            return point(*static_cast<const N::QVTPoint*>(p));
        });
    // The border has a fixed count of two points, whatever the numerator.
    m.borderSplitPointArr = PtrConvert::convertGenericArr<QVTPoint, N::QVTPoint>(
        n.borderSplitPointArr, 2, [](const void* p) { return point(*static_cast<const N::QVTPoint*>(p)); });
    m.lineGroupArr = PtrConvert::convertIntArr(n.lineGroupArr, n.lineGroupLength);
    m.lineGroupTypeArr = PtrConvert::convertIntArr(n.lineGroupTypeArr, n.lineGroupTypeLength);
    m.lineGroupTypeIndexLenArr = PtrConvert::convertIntArr(n.lineGroupTypeIndexLenArr, n.lineGroupTypeLength);
    // Row i has lineGroupTypeIndexLenArr[i] entries, so the types, their row lengths and the rows
    // are parallel and share lineGroupTypeLength.
    m.lineGroupTypeIndexArrArr = rows(n.lineGroupTypeIndexArrArr, n.lineGroupTypeLength, n.lineGroupTypeIndexLenArr);
    m.standGroupArr = PtrConvert::convertIntArr(n.standGroupArr, n.standGroupLength);
    m.startIndexArr = PtrConvert::convertIntArr(n.startIndexArr, n.startIndexLength);
    m.tupletArr = PtrConvert::convertIntArr(n.tupletArr, n.tupletLength);
    m.tupletIndexArr = PtrConvert::convertIntArr(n.tupletIndexArr, n.tupletLength);
    m.tupletCountArr = PtrConvert::convertIntArr(n.tupletCountArr, n.tupletLength);
    m.numArr = PtrConvert::convertIntArr(n.numArr, n.length);
    m.denArr = PtrConvert::convertIntArr(n.denArr, n.length);
    // fillMeasure() asks for the durations, and convertMeasureRender1() does not, so durationArr
    // keeps its default value in a voice measure.
    if (withDurations) m.durationArr = PtrConvert::convertIntArr(n.durationArr, n.length);
    m.directionArr = PtrConvert::convertIntArr(n.directionArr, n.length);
    m.gameValueArr1 = PtrConvert::convertIntArr(n.gameValueArr1, n.gameValueLen);
    m.gameValueArr2 = PtrConvert::convertIntArr(n.gameValueArr2, n.gameValueLen);
    // These beats are converted separately from the track's own beatRenderArr. The two lists are
    // independent copies, and changing a beat in one does not change the other.
    m.beatRenderArr = filled<BeatRender>(n.beatRenderArr, n.length, &fillBeat);
    m.beatWidthArr = PtrConvert::convertFloatArr(n.beatWidthArr, n.length);
    m.beatWidthOffsetArr = PtrConvert::convertFloatArr(n.beatWidthOffsetArr, n.length);
    m.beatTimeArr = PtrConvert::convertFloatArr(n.beatTimeArr, n.length);
    m.beatTimeOffsetArr = PtrConvert::convertFloatArr(n.beatTimeOffsetArr, n.length);
    m.measureInforIndex = n.measureInforIndex;
    m.measureRenderIndex = n.measureRenderIndex;
    m.numerator = n.numerator;
    m.denominator = n.denominator;
    m.tempo = n.tempo;
    m.clef = n.clef;
    m.point = point(n.point);
    m.scaleX = n.scaleX;
    m.scaleY = n.scaleY;
    m.key = n.key;
    m.triplet = n.triplet;
    m.length = n.length;
    m.beatOffsetLength = n.beatOffsetLength;
    m.measureWidth = n.measureWidth;
    m.measureOffsetWidth = n.measureOffsetWidth;
    m.measureTime = n.measureTime;
    m.measureOffsetTime = n.measureOffsetTime;
    m.lineGroupLength = n.lineGroupLength;
    m.lineGroupTypeLength = n.lineGroupTypeLength;
    m.standGroupLength = n.standGroupLength;
    m.startIndexLength = n.startIndexLength;
    m.tupletLength = n.tupletLength;
    m.isEmpty = n.isEmpty;
    m.isChord = n.isChord;
    m.isMono = n.isMono;
    m.isResolve = n.isResolve;
    m.isStroke = n.isStroke;
    m.isResolveMix = n.isResolveMix;
    m.isStrokeMix = n.isStrokeMix;
    m.resolveTypeIndex = n.resolveTypeIndex;
    m.strokeTypeIndex = n.strokeTypeIndex;
    m.resolveRhythmIndex = n.resolveRhythmIndex;
    m.strokeRhythmIndex = n.strokeRhythmIndex;
    m.validLength = n.validLength;
    m.isBeginRepeat = n.isBeginRepeat;
    m.endRepeatNum = n.endRepeatNum;
    m.gameValueLen = n.gameValueLen;
}

void fillMeasure(const N::MeasureRender& n, MeasureRender& m) {
    // The shared fields come first, and the rest of the function adds what a full measure has
    // beyond a voice measure.
    measureCommon(n, m, true);
    m.alternateNumArr = bytes<uint8_t>(n.alternateNumArr, n.alternateNumLength);
    m.jumpStartArr = bytes<uint8_t>(n.jumpStartArr, n.jumpStartLength);
    m.jumpEndArr = bytes<uint8_t>(n.jumpEndArr, n.jumpEndLength);
    m.alternateNumLength = n.alternateNumLength;
    m.jumpStartLength = n.jumpStartLength;
    m.jumpEndLength = n.jumpEndLength;
    // Voice measures are converted by convertMeasureRender1(), which does not descend into voices
    // of its own, so the recursion ends here. voiceIndexArr runs parallel to this list, both with
    // voiceNum entries.
    m.voiceArr = records<MeasureRender1>(n.voiceArr, n.voiceNum, &QVTParse::convertMeasureRender1);
    m.voiceIndexArr = bytes<uint8_t>(n.voiceIndexArr, n.voiceNum);
    m.voiceNum = n.voiceNum;
    m.isLightLight = n.isLightLight;
    m.isTie = n.isTie;
    m.isReset = n.isReset;
    m.isWeak = n.isWeak;
    m.numerator1 = n.numerator1;
    m.denominator1 = n.denominator1;
}

template <class Span, class Native>
void spans(const Native* arr, int count, const float* widths, const float* offsets, Array<Span>& outArr,
           Array<float>& outWidths, Array<float>& outOffsets, bool excavate) {
    // In this mode the three outputs keep their default values; the lengths and flags of the track
    // are still copied by the caller.
    if (excavate) return;
    // The records, widths and offsets are parallel arrays with one shared count.
    outArr = PtrConvert::convertGenericArr<Span, Native>(arr, count, &span<Span>);
    outWidths = PtrConvert::convertFloatArr(widths, count);
    outOffsets = PtrConvert::convertFloatArr(offsets, count);
}

} // namespace

// Shared state of a track conversion: convertTrackRender() sets it, beats and chords read it.
// Track conversions therefore have to run one after another, as a second one in between would
// change the array lengths of the first. The value is 6 until a track has been converted.
int QVTParse::curTrackStringNum = 6;
// The renderer lives until qvt_free(), the parse result until qvt_freeQvtInfor() or the next
// parse. The render result is shared: this static is one holder among possibly several.
void* QVTParse::qvtRenderPtr = nullptr;
void* QVTParse::qvtInforPtr = nullptr;
NativeScoreHandle QVTParse::musicScoreRenderPtr;
GenGroupCallback QVTParse::staticGenGroupCallback;

std::string QvtConfig::toString() const {
    return fmt::format("headNum={},isNolinear={},isGame={},isTieLyrics={}", headNum, isNolinear, isGame, isTieLyrics);
}

// Log text for an index list: a null array gives "null", an empty one "[]", and 0 and 2 give
// "[0,2,]", so the log keeps null and empty apart.
std::string arrToString(const Array<int>& arr) {
    if (!arr) return "null";
    std::string s = "[";
    for (int v : arr) s += std::to_string(v) + ",";
    return s + "]";
}

// Creates a renderer for the caller to keep; parse() and parseStr() store it in qvtRenderPtr and
// use it again in later calls.
void* QVTParse::newQvtRender() {
    void* render = nullptr;
    nativeNew(&render);
    return render;
}

QvtInfor QVTParse::parse(const std::string& fileName, const QvtConfig* qvtConfig, const Array<Array<int>>& weakArr,
                         const Array<Array<int>>& inflexionArr, const Array<Array<int>>& directionArr,
                         const Array<Array<int>>& groupArr, GenGroupCallback genGroupCallback,
                         const std::string& callbackName) {
    logInfo("___QVTParse___ parse() qvt={}  , QvtConfig=({}), genGroupCallback={}", fileName,
            qvtConfig ? qvtConfig->toString() : "", genGroupCallback ? callbackName : "null");
    // Filled from the caller's settings when there are any. Without settings the library receives
    // a null pointer and not this zeroed record.
    N::QvtConfig config{};
    if (qvtConfig)
        config = {qvtConfig->headNum, qvtConfig->isNolinear, qvtConfig->isGame, qvtConfig->gameIndex,
                  qvtConfig->isTieLyrics};
    // The tables go over as counts and row tables; the library reads them during the call only.
    struct Table {
        int32_t count = 0;
        int32_t** rows = nullptr;
    } tables[4];
    // The order here decides which native argument pair a table ends up in: weak, inflexion,
    // direction, group. It must match the argument order of the native call below.
    const Array<Array<int>>* given[4] = {&weakArr, &inflexionArr, &directionArr, &groupArr};
    for (int i = 0; i < 4; ++i)
        if (*given[i]) {
            // A null table keeps a count of 0 and a null row pointer. An empty table that is not
            // null still gets an allocated pointer, so the library can tell "not given" from
            // "given without rows".
            tables[i].count = given[i]->count();
            tables[i].rows = PtrConvert::unConvertArrArr(*given[i]);
        }
    // The native callback is a plain function with no room for context, so it finds its target in
    // this static, which has to be set before the native call. The parameter is moved from here,
    // which is why the call below tests the static instead.
    staticGenGroupCallback = std::move(genGroupCallback);
    if (!qvtRenderPtr) qvtRenderPtr = newQvtRender();
    // Takes the table by reference on purpose: the address returned points into tables[], which
    // outlives the native call. For a table that was not given both the count and the rows go over
    // as null.
    auto count = [](const Table& t) { return t.rows ? &t.count : nullptr; };
    // The previous parse result is released here; its summary was copied when it was made.
    qvt_freeQvtInfor();
    qvtInforPtr =
        nativeParse(qvtRenderPtr, fileName.c_str(), qvtConfig ? &config : nullptr, count(tables[0]), tables[0].rows,
                    count(tables[1]), tables[1].rows, count(tables[2]), tables[2].rows, count(tables[3]),
                    tables[3].rows, staticGenGroupCallback ? &QVTParse::_genGroupCallbackInternal : nullptr);
    // The counts are needed again to free the single rows before the table. Tables that were not
    // given have a null row pointer and are skipped.
    for (const Table& t : tables) PtrConvert::freeArrArr(t.rows, static_cast<size_t>(t.count));
    // The summary is a full copy, so the caller's QvtInfor stays valid after the native result is
    // released by the next parse.
    return convertQvtInfor(qvtInforPtr);
}

QvtInfor QVTParse::parseStr(const std::string& str, const QvtConfig* qvtConfig) {
    // Only the first 200 characters of the score text go to the log; a shorter text is logged
    // whole.
    logInfo("___QVTParse___ parseStr()  {}", str.substr(0, 200));
    N::QvtConfig config{};
    if (qvtConfig)
        config = {qvtConfig->headNum, qvtConfig->isNolinear, qvtConfig->isGame, qvtConfig->gameIndex,
                  qvtConfig->isTieLyrics};
    // The renderer is the same one parse() uses, so a following render() works with whichever of
    // the two ran last.
    if (!qvtRenderPtr) qvtRenderPtr = newQvtRender();
    qvt_freeQvtInfor();
    // Drops the callback a former parse() left behind, along with whatever it captured; this call
    // passes none to the library.
    staticGenGroupCallback = {};
    qvtInforPtr = nativeParseStr(qvtRenderPtr, str.c_str(), qvtConfig ? &config : nullptr);
    return convertQvtInfor(qvtInforPtr);
}

// The function the library calls during a parse to ask for a grouping. It copies the three input
// arrays, runs the stored callback and returns the groups in a C heap block, or null when there
// are none.
int32_t* QVTParse::_genGroupCallbackInternal(int32_t* numArr, int32_t* denArr, int32_t* emptyArr, int32_t length,
                                             int32_t num, int32_t den, int32_t* outLen) {
    Array<int> nums = PtrConvert::convertIntArr(numArr, length);
    Array<int> dens = PtrConvert::convertIntArr(denArr, length);
    Array<int> empties = PtrConvert::convertIntArr(emptyArr, length);
    int count = 0;
    Array<int> groups;
    if (staticGenGroupCallback) groups = staticGenGroupCallback(nums, dens, empties, length, num, den, count);
    // The count reported by the callback is held to the array it returned: 5 with three groups
    // becomes 3, and a negative one becomes 0. A callback that leaves the count at 0 gives no
    // groups even if its array has some.
    count = std::clamp(count, 0, groups.count());
    // Written before the early return, so the library sees a length of 0 together with the null
    // pointer.
    if (outLen) *outLen = count;
    if (count < 1) return nullptr;
    return PtrConvert::unConvertArr(groups); // the library takes it over
}

MusicScoreRender QVTParse::render(const RenderInfor& renderInfor, const Array<int>& indexArr,
                                  const Array<int>& voiceArr, float multipleWidth, int isNoTail) {
    return renderWith(renderInfor, PercussionInfor{}, indexArr, voiceArr, multipleWidth, isNoTail);
}

MusicScoreRender QVTParse::render(const RenderInfor& renderInfor, const RenderParams* renderParams) {
    // Null parameters mean default percussion data, track 0, no voice list and, with both numbers
    // at -1, neither a width nor a tail value.
    if (!renderParams) return renderWith(renderInfor, PercussionInfor{}, {}, {}, -1, -1);
    return renderWith(renderInfor, renderParams->percussionInfor, renderParams->indexArr, renderParams->voiceArr,
                      renderParams->multipleWidth, renderParams->isNoTail);
}

MusicScoreRender QVTParse::renderWith(const RenderInfor& renderInfor, const PercussionInfor& percussion,
                                      const Array<int>& indexArr, const Array<int>& voiceArr, float multipleWidth,
                                      int isNoTail) {
    // There is no renderer before the first parse or after qvt_free(). The old handle is dropped
    // as well, so currentMSRenderPtr() does not offer a result from before this failed call.
    if (!qvtRenderPtr) {
        musicScoreRenderPtr.reset();
        return {};
    }
    N::RenderInfor info{};
    // These three fields are passed on; the view width and height appear in the log line below but
    // are not set here.
    info.spaceHeight = renderInfor.spaceHeight;
    info.baseNoteWidth = renderInfor.baseNoteWidth;
    info.type = renderInfor.type;

    std::vector<void*> blocks; // every copy made for the call, freed after it
    N::PercussionInfor drums{};
    // The instrument list decides whether percussion data goes over at all, and its length n
    // becomes the row count of the pitch and position tables.
    const bool withDrums = percussion.instrumentArr && !percussion.instrumentArr.empty();
    if (withDrums) {
        const int n = percussion.instrumentArr.count();
        // A null array stays a null pointer for the library. Other copies are noted in blocks, so
        // the cleanup after the call does not have to know them one by one.
        auto copy = [&](const Array<int>& a) -> int32_t* {
            if (!a) return nullptr;
            int32_t* p = PtrConvert::unConvertArr(a);
            blocks.push_back(p);
            return p;
        };
        // These arrays are copied at their own length, without the padding the two row tables get
        // below, so the caller supplies one entry per instrument.
        drums.instrumentArr = copy(percussion.instrumentArr);
        drums.presetArr = copy(percussion.presetArr);
        drums.bankArr = copy(percussion.bankArr);
        drums.stringNumArr = copy(percussion.stringNumArr);
        drums.layoutArr = copy(percussion.layoutArr);
        // Rows beyond what the kit lists count as empty.
        auto rowsOf = [&](const Array<Array<int>>& table) {
            // Brings a table to exactly n rows: missing ones become default rows and surplus ones
            // are left out, so indexing by instrument stays in range.
            std::vector<Array<int>> padded(static_cast<size_t>(n));
            for (int i = 0; i < n && static_cast<size_t>(i) < table.size(); ++i)
                padded[static_cast<size_t>(i)] = table[static_cast<size_t>(i)];
            return Array<Array<int>>(std::move(padded));
        };
        Array<Array<int>> pitches = rowsOf(percussion.pitchArrArr), positions = rowsOf(percussion.positionArrArr);
        std::vector<int> lengths(static_cast<size_t>(n));
        // The library gets one length for both the pitches and the positions of an instrument, so
        // the shorter row decides: 3 pitches and 2 positions give 2. With the longer one the other
        // row would be read past its end.
        for (int i = 0; i < n; ++i)
            lengths[static_cast<size_t>(i)] =
                std::min(pitches[static_cast<size_t>(i)].count(), positions[static_cast<size_t>(i)].count());
        // These two tables own a block per row and are not put in blocks; they are freed by
        // freeArrArr() after the call.
        drums.pitchArrArr = PtrConvert::unConvertArrArr(pitches);
        drums.positionArrArr = PtrConvert::unConvertArrArr(positions);
        drums.pitchLengthArr = copy(Array<int>(lengths));
        drums.length = n;
    }
    // A null index list stands for track 0. The same list later decides which tracks are
    // converted, so what was rendered and what is copied agree.
    Array<int> sent = indexArr ? indexArr : Array<int>(std::vector<int>{0});
    int32_t* indexCopy = PtrConvert::unConvertArr(sent);
    int32_t indexLength = sent.count();
    // Without a voice list the library gets null for both the voices and their count.
    int32_t* voiceCopy = voiceArr ? PtrConvert::unConvertArr(voiceArr) : nullptr;
    int32_t voiceLength = voiceArr.count();
    float widthValue = multipleWidth;
    int32_t tailValue = isNoTail;
    // Only a positive width is sent, and the tail value goes only together with a width: a width
    // of -1 with isNoTail = 1 sends neither, a width of 2 with isNoTail = -1 sends the width
    // alone.
    const bool withWidth = multipleWidth > 0;
    logInfo("___QVTParse___ qvtRender_render() baseNoteWidth={}, spaceHeight={}, viewHeight={}, viewWidth={}, type={}, "
            "showIndexArr={}, voiceArr={}, multipleWidth={}, isNoTail={}",
            renderInfor.baseNoteWidth, renderInfor.spaceHeight, renderInfor.viewHeight, renderInfor.viewWidth,
            renderInfor.type, arrToString(sent), arrToString(voiceArr), multipleWidth, isNoTail);
    // The previous result goes before the next is made, unless a holder of its handle still keeps it.
    musicScoreRenderPtr.reset();
    // Most arguments are addresses of locals or of the copies made above, so the copies may be
    // freed only once this call has returned. Null marks an optional argument that was not given.
    N::MusicScoreRender* result =
        nativeRender(qvtRenderPtr, &info, withDrums ? &drums : nullptr, indexCopy, &indexLength, voiceCopy,
                     voiceCopy ? &voiceLength : nullptr, withWidth ? &widthValue : nullptr,
                     withWidth && isNoTail >= 0 ? &tailValue : nullptr);
    std::free(indexCopy);
    std::free(voiceCopy);
    for (void* b : blocks) std::free(b);
    if (withDrums) {
        // drums.length is the n both tables were padded to, so it is also the number of rows to
        // free.
        PtrConvert::freeArrArr(drums.pitchArrArr, static_cast<size_t>(drums.length));
        PtrConvert::freeArrArr(drums.positionArrArr, static_cast<size_t>(drums.length));
    }
    // The result stays alive while this facade or any holder of its handle keeps it.
    auto release = nativeFree.get();
    // The deleter holds the function pointer itself and not the nativeFree entry, so a handle kept
    // elsewhere can be released without going back to this file's static. The last holder to let
    // go frees the result.
    if (result) musicScoreRenderPtr = NativeScoreHandle(static_cast<void*>(result), [release](void* p) { release(p); });
    // Only the tracks in sent are converted, in the full form for drawing. With a null result this
    // returns a default score, and the handle stays empty.
    return convertMusicScoreRender(result, sent, false);
}

// Releases the renderer but not the last parse result or render result, which have owners of their
// own. After this, render() returns an empty score until a new parse creates a renderer.
void QVTParse::qvt_free() {
    if (qvtRenderPtr) {
        nativeFree(qvtRenderPtr);
        logInfo("___QVTParse___ qvtRender_free()");
    }
    qvtRenderPtr = nullptr;
}

void QVTParse::qvt_freeRender() { qvt_free(); }

void QVTParse::qvt_freeQvtInfor() {
    if (qvtInforPtr) {
        nativeInforFree(static_cast<N::QvtInfor*>(qvtInforPtr));
        logInfo("___QVTParse___ qvtInfor_free()");
    }
    // Clearing the pointer makes a repeated call do nothing and keeps the next parse from
    // releasing the same result twice.
    qvtInforPtr = nullptr;
}

// A borrowed pointer, valid while a handle on the result exists. The next render() drops the
// handle kept here, so code that needs the result longer has to take currentMSRenderHandle().
void* QVTParse::currentMSRenderPtr() { return musicScoreRenderPtr.get(); }
NativeScoreHandle QVTParse::currentMSRenderHandle() { return musicScoreRenderPtr; }

// Returns the time at which the first headNum measures of the first track end, or 0 when that
// measure or its last beat does not exist.
float QVTParse::getHeadMeasureTime(const MusicScoreRender& msRender, int headNum) {
    if (headNum <= 0 || msRender.trackRenderArr.empty()) return 0;
    const TrackRender& track = msRender.trackRenderArr[0];
    if (headNum > track.measureRenderArr.count()) return 0;
    const MeasureRender& m = track.measureRenderArr[static_cast<size_t>(headNum - 1)];
    // The number of beats up to the end of this measure, so its last beat is at k - 1 in the
    // track's list. With 4 beats before it and 4 of its own, k is 8 and beat 7 is read; an offset
    // time of 3.5 and a beat time of 0.5 give 4.
    int k = m.beatOffsetLength + m.length;
    if (k <= 0 || k > track.beatRenderArr.count()) return 0;
    const BeatRender& b = track.beatRenderArr[static_cast<size_t>(k - 1)];
    return b.beatOffsetTime + b.beatTime;
}

// ---- conversions ---------------------------------------------------------------------------------------------

MusicScoreRender QVTParse::convertMusicScoreRender(const void* ptr, const Array<int>& showTrackIndexArr,
                                                   bool isExcavate) {
    MusicScoreRender s;
    if (!ptr) return s;
    const auto& n = *static_cast<const N::MusicScoreRender*>(ptr);
    s.indexArr = PtrConvert::convertIntArr(n.indexArr, n.indexLength);
    s.linearIndexArr = PtrConvert::convertIntArr(n.linearIndexArr, n.linearLength);
    // There is a slot for each native track, converted or not, so a track keeps its native index:
    // with 4 tracks and a list of just 2, the result has four entries and only entry 2 is filled.
    std::vector<TrackRender> tracks(static_cast<size_t>(std::max(n.trackNum, 0)));
    if (n.trackRenderArr) {
        // A null list converts the whole score, while an empty one converts no track. Indexes
        // outside the score are skipped.
        if (showTrackIndexArr) {
            for (int t : showTrackIndexArr)
                if (t >= 0 && t < n.trackNum)
                    tracks[static_cast<size_t>(t)] = convertTrackRender(&n.trackRenderArr[t], isExcavate);
        } else {
            for (int t = 0; t < n.trackNum; ++t)
                tracks[static_cast<size_t>(t)] = convertTrackRender(&n.trackRenderArr[t], isExcavate);
        }
    }
    // Without tracks this is a default array, not an empty one.
    s.trackRenderArr = n.trackNum > 0 ? Array<TrackRender>(std::move(tracks)) : Array<TrackRender>();
    s.version = PtrConvert::convertString(n.version);
    s.title = PtrConvert::convertString(n.title);
    s.subtitle = PtrConvert::convertString(n.subtitle);
    s.interpret = PtrConvert::convertString(n.interpret);
    s.album = PtrConvert::convertString(n.album);
    s.author = PtrConvert::convertString(n.author);
    s.copyright = PtrConvert::convertString(n.copyright);
    s.tablatureAuthor = PtrConvert::convertString(n.tablatureAuthor);
    s.tablatureInfor = PtrConvert::convertString(n.tablatureInfor);
    s.lyrics = spaced(PtrConvert::convertString(n.lyrics));
    s.indexLength = n.indexLength;
    s.linearLength = n.linearLength;
    s.trackNum = n.trackNum;
    s.trackLength = n.trackLength;
    s.measureRenderLength = n.measureRenderLength;
    s.measureInforLength = n.measureInforLength;
    s.totalTime = n.totalTime;
    s.lyricsTrackIndex = n.lyricsTrackIndex;
    s.tempo = n.tempo;
    s.key = n.key;
    s.velocita = n.velocita;
    return s;
}

TrackRender QVTParse::convertTrackRender(const void* ptr, bool isExcavate) {
    TrackRender t;
    if (!ptr) return t;
    const auto& n = *static_cast<const N::TrackRender*>(ptr);
    // Must be set before the beats and chords below are converted, as they take their fret and
    // finger counts from it. Fewer than 7 strings count as 6, so a track with 4 strings gets six
    // entries per beat, and one with 7 gets seven.
    curTrackStringNum = n.stringNum >= 7 ? n.stringNum : 6;
    // The flag selects one of two sets of arrays: the beats, measures and widths for drawing, or
    // the resolve and stroke index tables. The plain fields further down are filled in both cases.
    if (!isExcavate) {
        t.beatRenderArr = filled<BeatRender>(n.beatRenderArr, n.beatRenderLength, &fillBeat);
        t.chordRenderArr = records<ChordRender>(n.chordRenderArr, n.chordRenderLength, &convertChordRender);
        t.lyricsRenderArr = records<LyricsRender>(n.lyricsRenderArr, n.lyricsRenderLength, &convertLyricsRender);
        t.measureRenderArr = filled<MeasureRender>(n.measureRenderArr, n.measureRenderLength, &fillMeasure);
        // The four beat arrays run parallel to beatRenderArr and share its length, so index i
        // means the same beat in all of them. The chord, lyrics and measure arrays below follow
        // their own record lists in the same way.
        t.beatWidthArr = PtrConvert::convertFloatArr(n.beatWidthArr, n.beatRenderLength);
        t.beatWidthOffsetArr = PtrConvert::convertFloatArr(n.beatWidthOffsetArr, n.beatRenderLength);
        t.beatTimeArr = PtrConvert::convertFloatArr(n.beatTimeArr, n.beatRenderLength);
        t.beatTimeOffsetArr = PtrConvert::convertFloatArr(n.beatTimeOffsetArr, n.beatRenderLength);
        t.chordWidthArr = PtrConvert::convertFloatArr(n.chordWidthArr, n.chordRenderLength);
        t.chordWidthOffsetArr = PtrConvert::convertFloatArr(n.chordWidthOffsetArr, n.chordRenderLength);
        t.lyricsWidthArr = PtrConvert::convertFloatArr(n.lyricsWidthArr, n.lyricsRenderLength);
        t.lyricsWidthOffsetArr = PtrConvert::convertFloatArr(n.lyricsWidthOffsetArr, n.lyricsRenderLength);
        t.measureWidthArr = PtrConvert::convertFloatArr(n.measureWidthArr, n.measureRenderLength);
        t.measureWidthOffsetArr = PtrConvert::convertFloatArr(n.measureWidthOffsetArr, n.measureRenderLength);
        t.multipleIndexArr = PtrConvert::convertIntArr(n.multipleIndexArr, n.multipleLength);
        t.microBeatWidthArr = PtrConvert::convertFloatArr(n.microBeatWidthArr, n.microBeatRenderLength);
        t.microBeatWidthOffsetArr = PtrConvert::convertFloatArr(n.microBeatWidthOffsetArr, n.microBeatRenderLength);
        t.microBeatTimeArr = PtrConvert::convertFloatArr(n.microBeatTimeArr, n.microBeatRenderLength);
        t.microBeatTimeOffsetArr = PtrConvert::convertFloatArr(n.microBeatTimeOffsetArr, n.microBeatRenderLength);
        t.microBeatIndexLenArr = PtrConvert::convertIntArr(n.microBeatIndexLenArr, n.microBeatRenderLength);
        // The length array copied just above also gives the row lengths here, so row i has
        // microBeatIndexLenArr[i] entries.
        t.microBeatIndexArrArr = rows(n.microBeatIndexArrArr, n.microBeatRenderLength, n.microBeatIndexLenArr);
        t.tempoWidthOffsetArr = PtrConvert::convertFloatArr(n.tempoWidthOffsetArr, n.tempoRenderLength);
        // The matching tables are not copied in this branch, so their lengths are set to 0 and a
        // loop over them does not run.
        t.resolveIndexLen = t.strokeIndexLen = t.resolveRhythmLen = t.strokeRhythmLen = t.resolveTypeLen =
            t.strokeTypeLen = 0;
    } else {
        // Start and end are parallel: entry i of both describes one range.
        t.resolveIndexStartArr = PtrConvert::convertIntArr(n.resolveIndexStartArr, n.resolveIndexLen);
        t.resolveIndexEndArr = PtrConvert::convertIntArr(n.resolveIndexEndArr, n.resolveIndexLen);
        t.strokeIndexStartArr = PtrConvert::convertIntArr(n.strokeIndexStartArr, n.strokeIndexLen);
        t.strokeIndexEndArr = PtrConvert::convertIntArr(n.strokeIndexEndArr, n.strokeIndexLen);
        t.resolveRhythmIndexArr = PtrConvert::convertIntArr(n.resolveRhythmIndexArr, n.resolveRhythmLen);
        t.resolveRhythmCountArr = PtrConvert::convertIntArr(n.resolveRhythmCountArr, n.resolveRhythmLen);
        // The count array serves twice, as data for the reader and as the row lengths of this
        // table. The three tables of the same shape below work likewise.
        t.resolveRhythmIndexArrArr = rows(n.resolveRhythmIndexArrArr, n.resolveRhythmLen, n.resolveRhythmCountArr);
        t.strokeRhythmIndexArr = PtrConvert::convertIntArr(n.strokeRhythmIndexArr, n.strokeRhythmLen);
        t.strokeRhythmCountArr = PtrConvert::convertIntArr(n.strokeRhythmCountArr, n.strokeRhythmLen);
        t.strokeRhythmIndexArrArr = rows(n.strokeRhythmIndexArrArr, n.strokeRhythmLen, n.strokeRhythmCountArr);
        t.resolveTypeIndexArr = PtrConvert::convertIntArr(n.resolveTypeIndexArr, n.resolveTypeLen);
        t.resolveTypeCountArr = PtrConvert::convertIntArr(n.resolveTypeCountArr, n.resolveTypeLen);
        t.resolveTypeIndexArrArr = rows(n.resolveTypeIndexArrArr, n.resolveTypeLen, n.resolveTypeCountArr);
        t.strokeTypeIndexArr = PtrConvert::convertIntArr(n.strokeTypeIndexArr, n.strokeTypeLen);
        t.strokeTypeCountArr = PtrConvert::convertIntArr(n.strokeTypeCountArr, n.strokeTypeLen);
        t.strokeTypeIndexArrArr = rows(n.strokeTypeIndexArrArr, n.strokeTypeLen, n.strokeTypeCountArr);
        t.resolveRhythmMinTimeArr = PtrConvert::convertFloatArr(n.resolveRhythmMinTimeArr, n.resolveRhythmLen);
        t.strokeRhythmMinTimeArr = PtrConvert::convertFloatArr(n.strokeRhythmMinTimeArr, n.strokeRhythmLen);
        t.resolveIndexLen = n.resolveIndexLen;
        t.strokeIndexLen = n.strokeIndexLen;
        t.resolveRhythmLen = n.resolveRhythmLen;
        t.strokeRhythmLen = n.strokeRhythmLen;
        t.resolveTypeLen = n.resolveTypeLen;
        t.strokeTypeLen = n.strokeTypeLen;
    }
    // The six span groups differ only in record type, so they share one helper, which leaves their
    // arrays at the default value when isExcavate is set.
    spans(n.octaveABRenderArr, n.octaveABRenderLength, n.octaveABWidthArr, n.octaveABWidthOffsetArr,
          t.octaveABRenderArr, t.octaveABWidthArr, t.octaveABWidthOffsetArr, isExcavate);
    spans(n.crescendoRenderArr, n.crescendoRenderLength, n.crescendoWidthArr, n.crescendoWidthOffsetArr,
          t.crescendoRenderArr, t.crescendoWidthArr, t.crescendoWidthOffsetArr, isExcavate);
    spans(n.letRingRenderArr, n.letRingRenderLength, n.letRingWidthArr, n.letRingWidthOffsetArr, t.letRingRenderArr,
          t.letRingWidthArr, t.letRingWidthOffsetArr, isExcavate);
    spans(n.vibratoRenderArr, n.vibratoRenderLength, n.vibratoWidthArr, n.vibratoWidthOffsetArr, t.vibratoRenderArr,
          t.vibratoWidthArr, t.vibratoWidthOffsetArr, isExcavate);
    spans(n.trillRenderArr, n.trillRenderLength, n.trillWidthArr, n.trillWidthOffsetArr, t.trillRenderArr,
          t.trillWidthArr, t.trillWidthOffsetArr, isExcavate);
    spans(n.torusRenderArr, n.torusRenderLength, n.torusWidthArr, n.torusWidthOffsetArr, t.torusRenderArr,
          t.torusWidthArr, t.torusWidthOffsetArr, isExcavate);
    // Here the track's real string count applies, not the minimum of 6 used for beats: a track
    // with 4 strings has 4 entries in strYArr, yArr and tuneArr.
    t.strYArr = PtrConvert::convertFloatArr(n.strYArr, n.stringNum);
    t.yArr = PtrConvert::convertFloatArr(n.yArr, n.stringNum);
    t.tuneArr = bytes<uint8_t>(n.tuneArr, n.stringNum);
    t.name = PtrConvert::convertString(n.name);
    t.data1 = PtrConvert::convertIntArr(n.data1, n.beatRenderLength);
    t.voiceIndexArr = PtrConvert::convertIntArr(n.voiceIndexArr, n.voiceNum);
    // The lengths and flags from here on are copied in both modes. With isExcavate set,
    // beatRenderLength can be above 0 while beatRenderArr is still a default array, so a loop
    // should take its limit from the array itself.
    t.beatRenderLength = n.beatRenderLength;
    t.chordRenderLength = n.chordRenderLength;
    t.hasChord = n.hasChord;
    t.octaveABRenderLength = n.octaveABRenderLength;
    t.hasOctaveAB = n.hasOctaveAB;
    t.crescendoRenderLength = n.crescendoRenderLength;
    t.hasCrescendo = n.hasCrescendo;
    t.letRingRenderLength = n.letRingRenderLength;
    t.hasLetRing = n.hasLetRing;
    t.vibratoRenderLength = n.vibratoRenderLength;
    t.hasLetVibrato = n.hasLetVibrato;
    t.trillRenderLength = n.trillRenderLength;
    t.hasTrill = n.hasTrill;
    t.torusRenderLength = n.torusRenderLength;
    t.hasTorus = n.hasTorus;
    t.lyricsRenderLength = n.lyricsRenderLength;
    t.majorTempo = n.majorTempo;
    t.minUnitDuration = n.minUnitDuration;
    t.measureRenderLength = n.measureRenderLength;
    t.totalWidth = n.totalWidth;
    t.multipleLength = n.multipleLength;
    t.microBeatRenderLength = n.microBeatRenderLength;
    t.tempoRenderLength = n.tempoRenderLength;
    t.instrument = n.instrument;
    t.preset = n.preset;
    t.bank = n.bank;
    t.volume = n.volume;
    t.stringNum = n.stringNum;
    t.port = n.port;
    t.channel = n.channel;
    t.channelE = n.channelE;
    t.capo = n.capo;
    t.part = n.part;
    t._adKey = n._adKey;
    t.flag1 = n.flag1;
    // Fixed to 0, while flag1 is taken from the native track.
    t.flag2 = 0;
    t.emptyMeasureLength = n.emptyMeasureLength;
    t.monoMeasureLength = n.monoMeasureLength;
    t.chordMeasureLength = n.chordMeasureLength;
    t.rsMeasureLength = n.rsMeasureLength;
    t.validBeatLength = n.validBeatLength;
    t.standardBeatLength = n.standardBeatLength;
    t.resolveMeasureLength = n.resolveMeasureLength;
    t.strokeMeasureLength = n.strokeMeasureLength;
    t.resolveMixMeasureLength = n.resolveMixMeasureLength;
    t.strokeMixMeasureLength = n.strokeMixMeasureLength;
    t.voiceNum = n.voiceNum;
    t.trackIndex = n.trackIndex;
    t.voiceIndex = n.voiceIndex;
    return t;
}

// Called on its own, outside convertTrackRender(), this reads the fret and finger arrays of its
// beats with the string count of the track converted last. The same holds for convertBeatRender()
// and convertBeatRender1().
MeasureRender QVTParse::convertMeasureRender(const void* ptr) {
    MeasureRender m;
    if (ptr) fillMeasure(*static_cast<const N::MeasureRender*>(ptr), m);
    return m;
}

MeasureRender1 QVTParse::convertMeasureRender1(const void* ptr) {
    MeasureRender1 m;
    if (!ptr) return m;
    const auto& n = *static_cast<const N::MeasureRender*>(ptr);
    // A voice measure is read from the same native record as a full one, but without its durations
    // and further voices.
    measureCommon(n, m, false);
    // The library writes these as bytes; the voice record holds them as ints.
    m.alternateNumArr = widenBytes(n.alternateNumArr, n.alternateNumLength);
    m.jumpStartArr = widenBytes(n.jumpStartArr, n.jumpStartLength);
    m.jumpEndArr = widenBytes(n.jumpEndArr, n.jumpEndLength);
    m.alternateNumLength = n.alternateNumLength;
    m.jumpStartLength = n.jumpStartLength;
    m.jumpEndLength = n.jumpEndLength;
    m.isX = n.isX;
    m.isS = n.isS;
    // Fixed to 0 because the voices of the native record are not copied here; the count then
    // agrees with what this record holds.
    m.voiceNum = 0;
    return m;
}

BeatRender QVTParse::convertBeatRender(const void* ptr) {
    BeatRender b;
    if (ptr) fillBeat(*static_cast<const N::BeatRender*>(ptr), b);
    return b;
}

BeatRender1 QVTParse::convertBeatRender1(const void* ptr) {
    BeatRender1 b;
    if (!ptr) return b;
    beatCommon(*static_cast<const N::BeatRender*>(ptr), b);
    return b;
}

NoteRender QVTParse::convertNoteRender(const void* ptr) {
    NoteRender r;
    if (!ptr) return r;
    const auto& n = *static_cast<const N::NoteRender*>(ptr);
    r.fret = n.fret;
    r.dynamic = n.dynamic;
    r.index = n.index;
    // Two entries per note, independent of the string count that sizes the finger array of a beat.
    r.fingerArr = bytes<int8_t>(n.fingerArr, 2);
    r.isTied = n.isTied;
    r.isLeftHandTapping = n.isLeftHandTapping;
    r.isHammerOnOrPullOff = n.isHammerOnOrPullOff;
    r.isPalmMute = n.isPalmMute;
    r.isDead = n.isDead;
    r.isStaccato = n.isStaccato;
    r.isAccented = n.isAccented;
    r.isHeavyAccented = n.isHeavyAccented;
    r.isTremoloPicking = n.isTremoloPicking;
    r.isLetRing = n.isLetRing;
    // A note without a grace note or bend still gets a record, with default values, so readers
    // need no null check.
    r.graceRender = convertGraceRender(n.graceRender);
    r.bendRender = convertBendRender(n.bendRender);
    r.trill = n.trill;
    r.slide = n.slide;
    r.isGhost = n.isGhost;
    r.isLeftHandVibrato = n.isLeftHandVibrato;
    r.isWideVibrato = n.isWideVibrato;
    r.harmonic = n.harmonic;
    r.leftPoint = point(n.leftPoint);
    r.midPoint = point(n.midPoint);
    r.rightPoint = point(n.rightPoint);
    r.slideStatus = n.slideStatus;
    r.hammerOnOrPullOffStatus = n.hammerOnOrPullOffStatus;
    r.xStatus = n.xStatus;
    r.numbered = n.numbered;
    r.isAsc = n.isAsc;
    r.isDesc = n.isDesc;
    r.isReset = n.isReset;
    r.isHeavyAsc = n.isHeavyAsc;
    r.isHeavyDesc = n.isHeavyDesc;
    r.octave = n.octave;
    r.numbered1 = n.numbered1;
    r.isAsc1 = n.isAsc1;
    r.isDesc1 = n.isDesc1;
    r.isReset1 = n.isReset1;
    r.isHeavyAsc1 = n.isHeavyAsc1;
    r.isHeavyDesc1 = n.isHeavyDesc1;
    r.octave1 = n.octave1;
    r.positionIndex = n.positionIndex;
    r.direction = n.direction;
    r._isInflexion = n._isInflexion;
    r._numbered = n._numbered;
    r._octave = n._octave;
    return r;
}

GraceRender QVTParse::convertGraceRender(const void* ptr) {
    if (!ptr) return {};
    const auto& n = *static_cast<const N::GraceRender*>(ptr);
    // The values are set by position, so their order must match the member order of GraceRender.
    return {n.fret, n.dynamic, n.transition, n.duration};
}

BendRender QVTParse::convertBendRender(const void* ptr) {
    if (!ptr) return {};
    return {static_cast<const N::BendRender*>(ptr)->type};
}

ChordRender QVTParse::convertChordRender(const void* ptr) {
    ChordRender c;
    if (!ptr) return c;
    const auto& n = *static_cast<const N::ChordRender*>(ptr);
    c.markName = PtrConvert::convertString(n.markName);
    c.baseFret = n.baseFret;
    // As with a beat, the native chord has no length for these arrays, and the string count of the
    // current track is used.
    c.fretArr = bytes<int8_t>(n.fretArr, curTrackStringNum);
    c.fingerArr = bytes<int8_t>(n.fingerArr, curTrackStringNum);
    c.chordRenderIndex = n.chordRenderIndex;
    c.beatRenderIndex = n.beatRenderIndex;
    c.chordOffsetWidth = n.chordOffsetWidth;
    c.chordWidth = n.chordWidth;
    return c;
}

LyricsRender QVTParse::convertLyricsRender(const void* ptr) {
    LyricsRender l;
    if (!ptr) return l;
    const auto& n = *static_cast<const N::LyricsRender*>(ptr);
    l.data = spaced(PtrConvert::convertString(n.data));
    l.lyricsRenderIndex = n.lyricsRenderIndex;
    l.beatRenderIndex = n.beatRenderIndex;
    l.lyricsOffsetWidth = n.lyricsOffsetWidth;
    l.lyricsWidth = n.lyricsWidth;
    return l;
}

// The six kinds share the reading code in span() and differ only in the type returned; a null
// pointer gives a default record.
OctaveABRender QVTParse::convertOctaveABRender(const void* ptr) { return span<OctaveABRender>(ptr); }
CrescendoRender QVTParse::convertCrescendoRender(const void* ptr) { return span<CrescendoRender>(ptr); }
LetRingRender QVTParse::convertLetRingRender(const void* ptr) { return span<LetRingRender>(ptr); }
VibratoRender QVTParse::convertVibratoRender(const void* ptr) { return span<VibratoRender>(ptr); }
TrillRender QVTParse::convertTrillRender(const void* ptr) { return span<TrillRender>(ptr); }
TorusRender QVTParse::convertTorusRender(const void* ptr) { return span<TorusRender>(ptr); }

QvtInfor QVTParse::convertQvtInfor(const void* ptr) {
    QvtInfor q;
    if (!ptr) return q;
    const auto& n = *static_cast<const N::QvtInfor*>(ptr);
    // The arrays up to stringNumArr have one entry per track, so an index means the same track in
    // each of them.
    q.instrumentArr = PtrConvert::convertIntArr(n.instrumentArr, n.trackNum);
    q.presetArr = PtrConvert::convertIntArr(n.presetArr, n.trackNum);
    q.bankArr = PtrConvert::convertIntArr(n.bankArr, n.trackNum);
    q.partArr = PtrConvert::convertIntArr(n.partArr, n.trackNum);
    q.capoArr = PtrConvert::convertIntArr(n.capoArr, n.trackNum);
    q.stringNumArr = PtrConvert::convertIntArr(n.stringNumArr, n.trackNum);
    // The string counts are the row lengths: a track with 6 strings has a row of 6 tuning values.
    q.tuneArrArr = rows(n.tuneArrArr, n.trackNum, n.stringNumArr);
    q.trackNum = n.trackNum;
    q.lyricsTrackIndex = n.lyricsTrackIndex;
    q.measureRenderLength = n.measureRenderLength;
    q.measureInforLength = n.measureInforLength;
    q.totalTime = n.totalTime;
    q.tempo = n.tempo;
    q.key = n.key;
    return q;
}

// ---- visible ranges ------------------------------------------------------------------------------------------

Array<int> QVTParse::reuse_createArr(float offset, const Array<float>& offsetArr, float size) {
    return _reuse_createArr(offset, offsetArr, size);
}
int QVTParse::reuse_calUnionLength(const Array<int>& preArr, const Array<int>& curArr) {
    return _reuse_calUnionLength(preArr, curArr);
}
bool QVTParse::reuse_isEqual(const Array<int>& arr1, const Array<int>& arr2) { return _reuse_isEqual(arr1, arr2); }

int QVTParse::_reuse_getValueIndex(float y, const Array<float>& arr) {
    // The last index whose offset is not past y: a binary search that finds the last of equal offsets.
    if (!(y > 0) || arr.empty()) return 0;
    // upper_bound gives the first offset past y, and the entry before it is the one wanted. With
    // offsets 0, 100 and 200, y = 150 gives 1, y = 100 gives 1 and y = 500 gives 2. The offsets
    // must be in ascending order.
    auto it = std::upper_bound(arr.begin(), arr.end(), y);
    // If even the first offset is past y, index 0 is returned instead of -1.
    return it == arr.begin() ? 0 : static_cast<int>(it - arr.begin()) - 1;
}

// Lists the indexes of the items visible in a window that starts at offset and is size long. With
// offsets 0, 100, 200, 300 and 400, a window from 150 to 350 gives 1, 2 and 3. An item that starts
// exactly at the far edge counts as visible, and an empty offset array gives the single index 0.
Array<int> QVTParse::_reuse_createArr(float offset, const Array<float>& offsetArr, float size) {
    int first = _reuse_getValueIndex(offset, offsetArr);
    int last = _reuse_getValueIndex(offset + size, offsetArr);
    // A negative size can put the last index before the first; the result is then a default array.
    if (last - first + 1 < 1) return {};
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return Array<int>(std::move(out));
}

// Counts the indexes two ranges have in common, going by their first and last entries alone. Both
// must therefore be unbroken ascending runs, as _reuse_createArr() builds them.
int QVTParse::_reuse_calUnionLength(const Array<int>& preArr, const Array<int>& curArr) {
    if (!preArr || !curArr || preArr.empty() || curArr.empty()) return 0;
    int a0 = preArr[0], a1 = preArr[preArr.size() - 1], b0 = curArr[0], b1 = curArr[curArr.size() - 1];
    int m = std::min(a1, b1);
    // The overlap runs from the later start to the earlier end. For 2 to 5 and 4 to 6, m is 5 and
    // the result is 5 - 4 + 1 = 2; for 0 to 1 and 4 to 5 the first run ends before the second
    // starts, which gives 0.
    if (a0 < b0) return a1 >= b0 && m >= b0 ? m - b0 + 1 : 0;
    return b1 >= a0 && m >= a0 ? m - a0 + 1 : 0;
}

bool QVTParse::_reuse_isEqual(const Array<int>& arr1, const Array<int>& arr2) {
    // A null array equals nothing, not even another null array, while two empty arrays that are
    // not null are equal. Comparing the sizes first spares the comparison of the entries.
    if (!arr1 || !arr2 || arr1.size() != arr2.size()) return false;
    return arr1.vector() == arr2.vector();
}

} // namespace pellomar
