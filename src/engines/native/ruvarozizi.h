/*
 * Declares the C binary interface to a library that is opened at run time, so every record here
 * has to match, byte for byte, what that library reads and writes. A score goes from qvtRender_new
 * to a parse entry, which returns a QvtInfor with the per-track facts, and then to
 * qvtRender_render, which returns a MusicScoreRender. That result is a tree of raw pointers with
 * separate counts: score, tracks, measures and beats, notes. The scorer and the three chord
 * objects are independent handles, and chordClassify_exec is the entry that joins two of them.
 */
#pragma once
// C interface of the score library "ruvarozizi": score parse and layout, the performance scorer and the chord
// functions. The records are plain C structures in declared order with natural alignment on the 64-bit target; their
// sizes are part of the interface and are checked below. Every array is a pointer to a contiguous C array (null when
// there is none), every text a NUL-terminated 8-bit string, every array of arrays a table of row pointers whose row
// lengths come from the count fields named beside them.
//
// Ownership: what an entry returns belongs to the library. A renderer, a parse result and a render result each stay
// valid until they are handed to `qvtRender_free` (renderers and render results) or `qvtInfor_free` (parse results);
// freeing a renderer leaves the results it produced alive. Whatever the caller passes in is only read during the call
// and stays the caller's, except the group array returned by a grouping callback, which the library frees with `free`.

#include <cstddef>
#include <cstdint>

namespace pellomar::QVTParse_Internal {

struct QVTPoint {
    float x, y;
};
// Embedded by value and aligned to 4 bytes, so it may start at an offset that is no multiple of 8:
// fingerSize sits at offset 28 of RenderInfor, after seven 4-byte fields.
struct QVTSize {
    float width, height;
};

// Plain char is signed on x86-64 Linux but unsigned on AArch64 Linux. Convert the value to a
// fixed-sign type before comparing or widening it, or values above 127 differ between the two.
struct BendRender {
    char type;
};

// Belongs to a single note. The graceRender of BeatRender has another type, a whole BeatRender, so
// the two fields cannot share code.
struct GraceRender {
    uint8_t fret, dynamic, transition;
    int32_t duration;
};

struct NoteRender {
    // Signed here while GraceRender::fret is unsigned: a value of -1 copied into a uint8_t would
    // turn into 255.
    int8_t fret;
    uint8_t dynamic;
    uint8_t index;
    int8_t* fingerArr; // 2 entries
    uint8_t isTied, isLeftHandTapping, isHammerOnOrPullOff, isPalmMute, isDead, isStaccato, isAccented, isHeavyAccented,
        isTremoloPicking, isLetRing;
    // The ten flags above take offsets 16 to 25, and six padding bytes follow so that this pointer
    // starts at 32.
    GraceRender* graceRender;
    BendRender* bendRender;
    uint8_t trill, slide, isGhost, isLeftHandVibrato, isWideVibrato, harmonic;
    QVTPoint leftPoint, midPoint, rightPoint;
    int32_t slideStatus, hammerOnOrPullOffStatus, xStatus;
    uint8_t numbered, isAsc, isDesc, isReset, isHeavyAsc, isHeavyDesc;
    int8_t octave;
    // The seven fields from numbered to octave again, in the same order and with the same types,
    // exactly seven bytes further on: numbered is at 92 and numbered1 at 99.
    uint8_t numbered1, isAsc1, isDesc1, isReset1, isHeavyAsc1, isHeavyDesc1;
    int8_t octave1;
    int8_t positionIndex, direction;
    uint8_t _isInflexion, _numbered, _octave;
};

struct BeatRender {
    uint8_t isEmpty;
    int32_t numerator, denominator;
    int32_t measureInforIndex, measureRenderIndex;
    int32_t beatInMeasureIndex, beatRenderIndex;
    uint8_t upStroke, downStroke, upArpeggio, downArpeggio, isTapping, isPopping, isSlapping, isRasguedo, pickStroke;
    BendRender* tremoloBarRender;
    uint8_t octaveAB, isTorus, isCrescendo, isDiminendo, isPedalStop, isPedalStart;
    NoteRender* noteRenderArr; // `length` notes
    // One count sizes several arrays. A beat with 3 notes has 3 entries in noteRenderArr, pitchArr
    // and noteRenderLinearArr, but 6 in soundArr.
    int32_t length;
    char* chordName;
    uint8_t baseFret;
    // Do not take the string count as the array length: a track with 4 strings still has 6 entries
    // here, one with 7 strings has 7.
    int8_t* fretArr;   // one entry per string, at least 6
    int8_t* fingerArr; // as fretArr
    char* markName;
    char* rawName;
    float chordWidth;
    char* lyrics;
    float beatTime, beatOffsetTime;
    QVTPoint point;
    float beatWidth, beatOffsetWidth, beatOffsetMeasureWidth;
    float leftX, midX, rightX, midScaleX, marginScaleX;
    int32_t* soundArr; // 2 x `length`
    int32_t* pitchArr; // `length`
    int32_t* dynamicArr;
    int32_t status, blockStatus, chordStatus, zIndex;
    uint8_t numbered, isAsc, isDesc, isReset, isHeavyAsc, isHeavyDesc;
    int8_t octave;
    uint8_t _isHPS, _isTie, _isDead;
    uint8_t isDotted, isDoubleDotted;
    int32_t duration;
    uint8_t nTuplet;
    // These pointers alias the records in noteRenderArr, so a change made through one is seen
    // through the other. A copied beat must have them rebased onto the copied notes (old pointer
    // minus old noteRenderArr gives the index), or they keep pointing into the source.
    NoteRender** noteRenderLinearArr; // `length` pointers into noteRenderArr
    uint8_t linearType;
    int8_t direction, directionValue, maxPositionIndex, minPositionIndex;
    float startY, endY;
    int32_t groupNum;
    char* text;
    // A pointer because a structure cannot contain itself by value. Code that walks beats has to
    // follow it separately, since this beat is not counted in `length`.
    BeatRender* graceRender;
    uint8_t Fermata, isTenuto, isBreath, acc;
    int8_t _isDirection;
    int32_t _isGroup, _isX, _isStroke, _isMono;
};

struct ChordRender {
    char* markName;
    uint8_t baseFret;
    int8_t* fretArr;
    int8_t* fingerArr;
    int32_t chordRenderIndex;
    int32_t beatRenderIndex;
    float chordOffsetWidth, chordWidth;
};

// The text behind `data` lives and dies with the render result, so take a copy of it before
// qvtRender_free if it is needed longer.
struct LyricsRender {
    char* data;
    int32_t lyricsRenderIndex;
    int32_t beatRenderIndex;
    float lyricsOffsetWidth, lyricsWidth;
};

// The shape shared by the six effect spans.
struct SpanRender {
    // The six names declared after this structure are aliases of one type. The compiler therefore
    // accepts a trill array where a vibrato array is meant, and overloads cannot tell them apart.
    uint8_t value;
    int32_t index;
    int32_t beatRenderStartIndex, beatRenderEndIndex;
    float offsetWidth, width;
};
using OctaveABRender = SpanRender;
using CrescendoRender = SpanRender;
using LetRingRender = SpanRender;
using VibratoRender = SpanRender;
using TrillRender = SpanRender;
using TorusRender = SpanRender;

struct MeasureRender {
    int32_t measureInforIndex, measureRenderIndex;
    int32_t numerator, denominator;
    int32_t tempo;
    uint8_t clef;
    QVTPoint point;
    float scaleX, scaleY;
    // Points between beats, not around them: a numerator of 4 gives 3 entries, and a numerator of
    // 1 gives none to read.
    QVTPoint* alterSplitPointArr;  // numerator - 1
    QVTPoint* borderSplitPointArr; // 2
    int8_t key;
    uint8_t triplet;
    int32_t length;
    int32_t beatOffsetLength;
    float measureWidth, measureOffsetWidth;
    float measureTime, measureOffsetTime;
    int32_t* lineGroupArr;
    int32_t lineGroupLength;
    int32_t* lineGroupTypeArr;
    // A ragged table with lineGroupTypeLength rows, row i having lineGroupTypeIndexLenArr[i]
    // entries. With lengths 2 and 3, row 0 ends at index 1 and row 1 at index 2.
    int32_t** lineGroupTypeIndexArrArr;
    int32_t* lineGroupTypeIndexLenArr;
    int32_t lineGroupTypeLength;
    int32_t* standGroupArr;
    int32_t standGroupLength;
    int32_t* startIndexArr;
    int32_t startIndexLength;
    int32_t* tupletArr;
    int32_t* tupletIndexArr;
    int32_t* tupletCountArr;
    int32_t tupletLength;
    int32_t* numArr;
    int32_t* denArr;
    int32_t* durationArr;
    int32_t isEmpty, isChord, isMono, isResolve, isStroke, isResolveMix, isStrokeMix;
    int32_t isX, isS;
    int32_t resolveTypeIndex, strokeTypeIndex, resolveRhythmIndex, strokeRhythmIndex;
    int32_t* directionArr;
    int32_t validLength;
    uint8_t isBeginRepeat, endRepeatNum;
    uint8_t* alternateNumArr;
    // A one-byte count, like the two jump lengths below, so it cannot exceed 255. Convert it to
    // int before writing it to a stream, which would print it as a character.
    uint8_t alternateNumLength;
    uint8_t* jumpStartArr;
    uint8_t jumpStartLength;
    uint8_t* jumpEndArr;
    uint8_t jumpEndLength;
    int32_t* gameValueArr1;
    int32_t* gameValueArr2;
    int32_t gameValueLen;
    BeatRender* beatRenderArr;
    float* beatWidthArr;
    float* beatWidthOffsetArr;
    float* beatTimeArr;
    float* beatTimeOffsetArr;
    uint8_t voiceNum;
    // The measure itself is not among these: with `voiceNum` 2, a full walk covers this measure,
    // voiceArr[0] and voiceArr[1]. The elements are whole records, 440 bytes apart.
    MeasureRender* voiceArr; // `voiceNum` measures, one per extra voice
    uint8_t* voiceIndexArr;
    uint8_t isLightLight, isTie, isReset, isWeak, numerator1, denominator1;
};

struct TrackRender {
    BeatRender* beatRenderArr;
    int32_t beatRenderLength;
    float *beatWidthArr, *beatWidthOffsetArr, *beatTimeArr, *beatTimeOffsetArr;
    // From here to hasTorus seven blocks repeat one 40-byte pattern: record array, count, widths,
    // width offsets, flag. The chord block starts at offset 48, the next at 88, and so on, so a
    // field added to one block moves everything after it.
    ChordRender* chordRenderArr;
    int32_t chordRenderLength;
    float *chordWidthArr, *chordWidthOffsetArr;
    int32_t hasChord;
    OctaveABRender* octaveABRenderArr;
    int32_t octaveABRenderLength;
    float *octaveABWidthArr, *octaveABWidthOffsetArr;
    int32_t hasOctaveAB;
    CrescendoRender* crescendoRenderArr;
    int32_t crescendoRenderLength;
    float *crescendoWidthArr, *crescendoWidthOffsetArr;
    int32_t hasCrescendo;
    LetRingRender* letRingRenderArr;
    int32_t letRingRenderLength;
    float *letRingWidthArr, *letRingWidthOffsetArr;
    int32_t hasLetRing;
    VibratoRender* vibratoRenderArr;
    int32_t vibratoRenderLength;
    float *vibratoWidthArr, *vibratoWidthOffsetArr;
    // The flag of the vibrato block despite its name. The let-ring block has its own, hasLetRing,
    // and as both are ints a mix-up compiles.
    int32_t hasLetVibrato;
    TrillRender* trillRenderArr;
    int32_t trillRenderLength;
    float *trillWidthArr, *trillWidthOffsetArr;
    int32_t hasTrill;
    TorusRender* torusRenderArr;
    int32_t torusRenderLength;
    float *torusWidthArr, *torusWidthOffsetArr;
    int32_t hasTorus;
    // This block has no flag of its own, so lyricsRenderLength tells whether there is anything to
    // read.
    LyricsRender* lyricsRenderArr;
    int32_t lyricsRenderLength;
    float *lyricsWidthArr, *lyricsWidthOffsetArr;
    int32_t majorTempo, minUnitDuration;
    MeasureRender* measureRenderArr;
    int32_t measureRenderLength;
    float totalWidth;
    float *measureWidthArr, *measureWidthOffsetArr;
    int32_t multipleLength;
    int32_t* multipleIndexArr;
    int32_t microBeatRenderLength;
    float *microBeatWidthArr, *microBeatWidthOffsetArr, *microBeatTimeArr, *microBeatTimeOffsetArr;
    // The triples lie flat in each row: the second one starts at entry 3, with its track there,
    // its voice at 4 and its beat at 5.
    int32_t** microBeatIndexArrArr; // rows of (track, voice, beat) triples
    int32_t* microBeatIndexLenArr;
    int32_t tempoRenderLength;
    float* tempoWidthOffsetArr;
    float *strYArr, *yArr; // `stringNum`
    char* name;
    int32_t instrument, preset, bank;
    uint8_t volume;
    int32_t stringNum;
    int32_t port, channel, channelE;
    uint8_t capo;
    // One byte per string, whereas QvtInfor::tuneArrArr and the chord setTune entries use 32-bit
    // ints. Convert element by element: a block copy of 6 strings would fill only one and a half
    // ints.
    uint8_t* tuneArr; // `stringNum`
    uint8_t part;
    int32_t _adKey, flag1, flag2;
    int32_t* data1;
    int32_t* data2;
    int32_t emptyMeasureLength, monoMeasureLength, chordMeasureLength, rsMeasureLength, validBeatLength,
        standardBeatLength, resolveMeasureLength, strokeMeasureLength, resolveMixMeasureLength, strokeMixMeasureLength;
    int32_t *resolveIndexStartArr, *resolveIndexEndArr;
    int32_t resolveIndexLen;
    int32_t *strokeIndexStartArr, *strokeIndexEndArr;
    int32_t strokeIndexLen;
    // First of four groups of the same shape: an index array, a ragged table, the row lengths and
    // the number of rows. With resolveRhythmLen 2 and counts 4 and 1, row 1 has a single entry.
    int32_t* resolveRhythmIndexArr;
    int32_t** resolveRhythmIndexArrArr;
    int32_t* resolveRhythmCountArr;
    int32_t resolveRhythmLen;
    int32_t* strokeRhythmIndexArr;
    int32_t** strokeRhythmIndexArrArr;
    int32_t* strokeRhythmCountArr;
    int32_t strokeRhythmLen;
    int32_t* resolveTypeIndexArr;
    int32_t** resolveTypeIndexArrArr;
    int32_t* resolveTypeCountArr;
    int32_t resolveTypeLen;
    int32_t* strokeTypeIndexArr;
    int32_t** strokeTypeIndexArrArr;
    int32_t* strokeTypeCountArr;
    int32_t strokeTypeLen;
    float* resolveRhythmMinTimeArr;
    float* strokeRhythmMinTimeArr;
    int32_t voiceNum;
    int32_t* voiceIndexArr;
    int32_t trackIndex, voiceIndex;
    // Untyped, but these five pointers are part of the record. Without them it would shrink from
    // 888 to 848 bytes, and stepping through trackRenderArr would go wrong from the second track
    // on.
    void* __multiple_factorArr;
    void* __frame_widthArrArr;
    void* __frame_numArrArr;
    void* __frame_denArrArr;
    void* __frame_lenArr;
};

struct MusicScoreRender {
    int32_t* indexArr;
    int32_t indexLength;
    int32_t* linearIndexArr;
    int32_t linearLength;
    TrackRender* trackRenderArr; // `trackNum` tracks, indexed by track number
    // The bound for trackRenderArr. Neither trackLength nor indexLength may replace it, because
    // the array is addressed by track number and not by position in a selection.
    int32_t trackNum;
    int32_t trackLength;
    // Has no element type here; typed measures are reached through TrackRender::measureRenderArr.
    void* measureRenderArr;
    int32_t measureRenderLength;
    int32_t measureInforLength;
    float totalTime;
    int32_t lyricsTrackIndex;
    int32_t _type;
    void* render;
    void* renderStave;
    float* strYArr;
    float* yArr;
    float borderSplitScaleY, alterSplitScaleY, totalWidth;
    float* measureWidthArr;
    float* measureWidthOffsetArr;
    int32_t strCount;
    void* _renderInfor;
    float speed;
    // The interface promises 8-bit text but names no encoding, so check or convert these before
    // passing them to code that requires UTF-8.
    char *version, *title, *subtitle, *interpret, *album, *author, *copyright, *tablatureAuthor, *tablatureInfor;
    int32_t tempo;
    int8_t key;
    char* lyrics;
    uint8_t velocita;
};

struct QvtInfor {
    int32_t trackNum;
    int32_t lyricsTrackIndex;
    int32_t measureRenderLength, measureInforLength;
    int32_t *instrumentArr, *presetArr, *bankArr, *partArr, *capoArr, *stringNumArr;
    // The rows may differ in length: with stringNumArr holding 6 and 4, row 0 has 6 pitches and
    // row 1 has 4.
    int32_t** tuneArrArr; // `trackNum` rows of `stringNumArr[i]` entries
    float totalTime;
    int32_t tempo, key;
};

// Has no default values, so create it with empty braces; a plain local variable would hand
// indeterminate ints to the parser.
struct QvtConfig {
    int32_t headNum, isNolinear, isGame, gameIndex, isTieLyrics;
};

struct RenderInfor {
    int32_t baseTempo;
    float baseWidth, viewHeight, viewWidth, top, bottom, detMargin;
    QVTSize fingerSize, fingerMarginSize, backgroundSize;
    QVTSize* strSizeArr;
    float* validStrHeightArr;
    QVTSize* rawStrSizeArr;
    float* rawValidStrHeightArr;
    int32_t rawStrCount;
    int32_t* strCountArr;
    int32_t** indexArrArr;
    QVTSize** strSizeArrArr;
    float** validStrHeightArrArr;
    int32_t strCount;
    QVTSize borderSplitSize, alterSplitSize;
    float spaceHeight, baseNoteWidth;
    int32_t type;
};

// Pitch and position rows share their lengths: with pitchLengthArr holding 3 and 5, row 1 of both
// tables needs 5 entries.
struct PercussionInfor {
    int32_t *instrumentArr, *presetArr, *bankArr;
    int32_t** pitchArrArr;    // `length` rows of `pitchLengthArr[i]`
    int32_t** positionArrArr; // as pitchArrArr
    int32_t* pitchLengthArr;
    int32_t* stringNumArr; // may be null
    int32_t* layoutArr;    // may be null
    int32_t length;
};

// A wrong size would misplace every array element after the first. The size alone does not prove
// the layout, though: swapping two fields of equal size passes, and so does a byte added in
// padding, as at the end of NoteRender, whose fields stop at 111 of 112 bytes.
static_assert(sizeof(BendRender) == 1);
static_assert(sizeof(GraceRender) == 8);
static_assert(sizeof(NoteRender) == 112);
static_assert(sizeof(BeatRender) == 320);
static_assert(sizeof(ChordRender) == 48);
static_assert(sizeof(LyricsRender) == 24);
static_assert(sizeof(SpanRender) == 24);
static_assert(sizeof(MeasureRender) == 440);
static_assert(sizeof(TrackRender) == 888);
static_assert(sizeof(MusicScoreRender) == 264);
static_assert(sizeof(QvtInfor) == 88);
static_assert(sizeof(QvtConfig) == 20);
static_assert(sizeof(RenderInfor) == 160);
static_assert(sizeof(PercussionInfor) == 72);

// Asked by the parser how to beam one measure: the beats' durations as fractions, their empty flags and the time
// signature. Returns group sizes (a block from `malloc` that the library frees) and their count in *outLen, or null.
using GenGroupCallbackInternal = int32_t* (*)(int32_t* numArr, int32_t* denArr, int32_t* emptyArr, int32_t length,
                                              int32_t num, int32_t den, int32_t* outLen);

} // namespace pellomar::QVTParse_Internal

namespace pellomar::GameScore_Internal {

// The scorer's state, owned by the scorer.
struct GameScore_Ptr {
    float* statusRuleArr;
    int32_t statusRuleArrLength;
    float* continueRuleArr;
    int32_t continueRuleArrLength;
    int32_t* statusCountArr;
    int32_t* continueCountArr;
    int32_t involveCount;
    int32_t* statusExclusiveCountArr;
    float curStatus;
    int32_t statusIndex;
    float curScore;
    float curTotalScore;
    int32_t priority;
};
static_assert(sizeof(GameScore_Ptr) == 88);
// Pins the pointer behind involveCount: that int ends at 52, and alignment moves the pointer on to
// 56.
static_assert(offsetof(GameScore_Ptr, statusExclusiveCountArr) == 56);
static_assert(offsetof(GameScore_Ptr, priority) == 80);

} // namespace pellomar::GameScore_Internal

// The entry points. Scalars of the score entries come by pointer, as the table of each entry says.
extern "C" {

// The handle arrives through outRender, not as the return value, so start with a null pointer and
// pass its address. The chord objects are created the same way, while gameScore_init returns its
// handle directly.
int32_t qvtRender_new(void** outRender);
// Each row table goes with the count before it, passed by address. The callback has no user
// argument, so a capturing lambda cannot serve and any state must be reachable otherwise. For
// groups of 4 and 4 it returns an 8-byte malloc block and sets *outLen to 2; memory from new would
// not match the library's free.
pellomar::QVTParse_Internal::QvtInfor*
qvtRender_parse(void* render, const char* fileName, const pellomar::QVTParse_Internal::QvtConfig* config,
                const int32_t* weakCount, int32_t** weakRows, const int32_t* inflexionCount, int32_t** inflexionRows,
                const int32_t* directionCount, int32_t** directionRows, const int32_t* groupCount, int32_t** groupRows,
                pellomar::QVTParse_Internal::GenGroupCallbackInternal genGroupCallback);
pellomar::QVTParse_Internal::QvtInfor* qvtRender_parseStr(void* render, const char* text,
                                                          const pellomar::QVTParse_Internal::QvtConfig* config);
// Lengths, width and tail flag are addresses of variables. A literal 0 would still compile, but as
// a null pointer and not as the value zero.
pellomar::QVTParse_Internal::MusicScoreRender*
qvtRender_render(void* render, const pellomar::QVTParse_Internal::RenderInfor* renderInfor,
                 const pellomar::QVTParse_Internal::PercussionInfor* percussion, const int32_t* indexArr,
                 const int32_t* indexLength, const int32_t* voiceArr, const int32_t* voiceLength,
                 const float* multipleWidth, const int32_t* isNoTail);
// Each result needs its own call: a renderer used for two renders takes three, in any order. The
// void parameter also accepts a QvtInfor without complaint, which belongs to qvtInfor_free.
void* qvtRender_free(void* renderOrResult);
void* qvtInfor_free(pellomar::QVTParse_Internal::QvtInfor* infor);

void* gameScore_init(float* statusArr, int32_t length);
void gameScore_addRule(void* scorer, float** ruleRows, int32_t rowCount, int32_t priority);
// The status is passed by value here, unlike the scalars of qvtRender_render.
float gameScore_update(void* scorer, float status);
void gameScore_resetData(void* scorer);
void gameScore_free(void* scorer);

int32_t chordFretboard_new(void** outObject);
void chordFretboard_setTune(void* object, int32_t* tuneArr, int32_t count);
void chordFretboard_setRule(void* object, int32_t chordBase, int32_t* ruleArr, int32_t count);
void chordFretboard_enableTransform(void* object, int32_t flag);
void chordFretboard_exec(void* object);
// Each argument is the address of a caller's pointer. nameRows is one level deeper than the others
// because its cells are texts: rows[i][j] is an int in fretRows but a char pointer in nameRows.
int32_t chordFretboard_getChordData(void* object, int32_t*** fretRows, int32_t*** fingerRows, char**** nameRows,
                                    int32_t** coefList, int32_t** transformList);
int32_t chordFretboard_getMusicalLength(void* object);
int32_t chordFretboard_getStringNum(void* object);
void chordFretboard_debug(void* object, int32_t flag);
int32_t chordClassify_new(void** outObject);
// Both handles are void pointers, so swapping them compiles; the classifier comes first.
void chordClassify_exec(void* classifier, void* fretboard);
// Four pairs of a ragged table and its row lengths: row i of simpleRows has simpleLen[i] entries,
// and the other three work alike.
int32_t chordClassify_getClassifyData(void* classifier, int32_t*** simpleRows, int32_t** simpleLen,
                                      int32_t*** middleRows, int32_t** middleLen, int32_t*** highRows,
                                      int32_t** highLen, int32_t*** complexRows, int32_t** complexLen);
int32_t chordRecognize_new(void** outObject);
void chordRecognize_setTune(void* object, int32_t* tuneArr, int32_t count);
// The flag goes by address, unlike in chordFretboard_enableTransform, so a literal 0 would become
// a null pointer.
void chordRecognize_search(void* object, int32_t* searchArr, int32_t* transformFlag);
// nameList is a flat list with one text per entry, one level less than nameRows of
// chordFretboard_getChordData, so the two cannot be read by the same loop.
int32_t chordRecognize_getSearchData(void* object, char*** nameList, int32_t*** searchRows, int32_t** rootList,
                                     int32_t** lengthList);
}
