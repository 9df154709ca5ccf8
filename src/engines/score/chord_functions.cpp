/*
 * Wraps the native chord functions in three static classes, each of which keeps one process-wide
 * native object in a static pointer. create() has to come first: the other calls check the pointer
 * through ready() and leave early without it. Input arrays travel as short-lived C heap copies
 * made by withCopy(), and result tables are copied back into value arrays by rowsOf() and
 * PtrConvert. The getters report what the library holds after exec() or search(), and
 * ChordClassify::exec() works on the generator object passed to it.
 */
#include "engines/score/chord_functions.h"

#include "engines/native/native_library.h"
#include "engines/native/ruvarozizi.h"
#include "engines/score/ptr_convert.h"
#include "platform/base/log.h"

#include <cstdlib>

namespace pellomar {
namespace {

constexpr const char* kLibrary = "ruvarozizi";
// decltype takes the function type from the declared prototype without using the function itself,
// so these lines add no link-time dependency. The string is looked up by name and has to match the
// library's symbol.
NativeEntry<decltype(&chordFretboard_new)> fretboardNew{kLibrary, "chordFretboard_new"};
NativeEntry<decltype(&chordFretboard_setTune)> fretboardSetTune{kLibrary, "chordFretboard_setTune"};
NativeEntry<decltype(&chordFretboard_setRule)> fretboardSetRule{kLibrary, "chordFretboard_setRule"};
NativeEntry<decltype(&chordFretboard_enableTransform)> fretboardTransform{kLibrary, "chordFretboard_enableTransform"};
NativeEntry<decltype(&chordFretboard_exec)> fretboardExec{kLibrary, "chordFretboard_exec"};
NativeEntry<decltype(&chordFretboard_getChordData)> fretboardData{kLibrary, "chordFretboard_getChordData"};
NativeEntry<decltype(&chordFretboard_getMusicalLength)> fretboardLength{kLibrary, "chordFretboard_getMusicalLength"};
NativeEntry<decltype(&chordFretboard_getStringNum)> fretboardStrings{kLibrary, "chordFretboard_getStringNum"};
NativeEntry<decltype(&chordFretboard_debug)> fretboardDebug{kLibrary, "chordFretboard_debug"};
NativeEntry<decltype(&chordClassify_new)> classifyNew{kLibrary, "chordClassify_new"};
NativeEntry<decltype(&chordClassify_exec)> classifyExec{kLibrary, "chordClassify_exec"};
NativeEntry<decltype(&chordClassify_getClassifyData)> classifyData{kLibrary, "chordClassify_getClassifyData"};
NativeEntry<decltype(&chordRecognize_new)> recognizeNew{kLibrary, "chordRecognize_new"};
NativeEntry<decltype(&chordRecognize_setTune)> recognizeSetTune{kLibrary, "chordRecognize_setTune"};
NativeEntry<decltype(&chordRecognize_search)> recognizeSearch{kLibrary, "chordRecognize_search"};
NativeEntry<decltype(&chordRecognize_getSearchData)> recognizeData{kLibrary, "chordRecognize_getSearchData"};

// A native object that was never created is not handed to the library; the call is logged and does nothing.
bool ready(void* object, const char* what) {
    if (object) return true;
    logWarning("{}: no native object, create() first", what);
    return false;
}

// A copy of the array for the call only: the library keeps what it needs.
template <class F>
void withCopy(const Array<int>& arr, F&& call) {
    // The copy takes at least one byte, so an empty array still gives a non-null pointer with a
    // count of 0. The block is freed as soon as the call returns, so a lambda passed here must not
    // store the pointer.
    int32_t* copy = PtrConvert::unConvertArr(arr);
    call(copy, arr.count());
    std::free(copy);
}

// Copies n native rows into values. The length of a row comes from lengths when that is given and
// from fixedLength otherwise. A negative n gives no rows; a null table with n = 3 still gives
// three default rows, so the row count matches n.
Array<Array<int>> rowsOf(int32_t** table, int n, const int32_t* lengths, int fixedLength) {
    std::vector<Array<int>> rows(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n && table; ++i)
        rows[static_cast<size_t>(i)] = PtrConvert::convertIntArr(table[i], lengths ? lengths[i] : fixedLength);
    return Array<Array<int>>(std::move(rows));
}

} // namespace

// These objects stay for the life of the process: once create() has filled a pointer, no method
// here releases the object or sets the pointer back to null.
void* ChordFretboard::chordFretboardPtr = nullptr;
void* ChordClassify::chordClassifyPtr = nullptr;
void* ChordRecognize::chordRecognizePtr = nullptr;

// The library offers no release of these objects, so a second create keeps the one there is instead of losing it.
void ChordFretboard::create() {
    if (chordFretboardPtr) {
        logWarning("ChordFretboard create(): the fingering generator exists, it is kept");
        return;
    }
    // The library writes the new object through the address of the static. If it writes nothing,
    // the pointer stays null and later calls stop at ready().
    fretboardNew(&chordFretboardPtr);
}

void ChordFretboard::setTune(const Array<int>& tuneArr) {
    if (!ready(chordFretboardPtr, "ChordFretboard")) return;
    withCopy(tuneArr, [](int32_t* p, int n) { fretboardSetTune(chordFretboardPtr, p, n); });
}

void ChordFretboard::setRule(int chordBase, const Array<int>& ruleArr) {
    if (!ready(chordFretboardPtr, "ChordFretboard")) return;
    withCopy(ruleArr, [&](int32_t* p, int n) { fretboardSetRule(chordFretboardPtr, chordBase, p, n); });
}

void ChordFretboard::enableTransform(int flag) {
    if (ready(chordFretboardPtr, "ChordFretboard")) fretboardTransform(chordFretboardPtr, flag);
}

void ChordFretboard::exec() {
    if (ready(chordFretboardPtr, "ChordFretboard")) fretboardExec(chordFretboardPtr);
}

int ChordFretboard::getChordData(int stringNum, Array<Array<int>>& chordArrArr, Array<Array<int>>& fingerArrArr,
                                 Array<Array<std::string>>& chordNameArrarr, Array<int>& chordCoefArr,
                                 Array<int>& chordTransformArr) {
    // The outputs are cleared before the ready() check, so an early return of 0 cannot leave rows
    // of an earlier chord in the caller's arrays.
    chordArrArr = fingerArrArr = Array<Array<int>>::emptyArray();
    chordNameArrarr = Array<Array<std::string>>::emptyArray();
    chordCoefArr = chordTransformArr = {};
    if (!ready(chordFretboardPtr, "ChordFretboard")) return 0;
    int32_t** frets = nullptr;
    int32_t** fingers = nullptr;
    char*** names = nullptr;
    int32_t* coefs = nullptr;
    int32_t* transforms = nullptr;
    // The library fills in these five pointers. They are copied below and not freed here.
    int n = fretboardData(chordFretboardPtr, &frets, &fingers, &names, &coefs, &transforms);
    // Rows never hold more entries than the library has strings.
    stringNum = std::clamp(stringNum, 0, fretboardStrings(chordFretboardPtr));
    // The row length is the smaller of the caller's and the library's string count: asking for 7
    // when the library reports 6 gives rows of 6, and asking for 4 gives the first four entries of
    // a row.
    chordArrArr = rowsOf(frets, n, nullptr, stringNum);
    fingerArrArr = rowsOf(fingers, n, nullptr, stringNum);
    std::vector<Array<std::string>> nameRows(static_cast<size_t>(std::max(n, 0)));
    for (int k = 0; k < n && names; ++k) {
        std::vector<std::string> row(static_cast<size_t>(stringNum));
        // A null name row or a null name leaves empty texts, so a name row still has stringNum
        // entries and can be indexed by string.
        for (int s = 0; s < stringNum && names[k]; ++s)
            row[static_cast<size_t>(s)] = PtrConvert::convertString(names[k][s]);
        nameRows[static_cast<size_t>(k)] = Array<std::string>(std::move(row));
    }
    chordNameArrarr = Array<Array<std::string>>(std::move(nameRows));
    chordCoefArr = PtrConvert::convertIntArr(coefs, n);
    chordTransformArr = PtrConvert::convertIntArr(transforms, n);
    return n;
}

int ChordFretboard::getMusicalLength() {
    return ready(chordFretboardPtr, "ChordFretboard") ? fretboardLength(chordFretboardPtr) : 0;
}

int ChordFretboard::getStringNum() {
    return ready(chordFretboardPtr, "ChordFretboard") ? fretboardStrings(chordFretboardPtr) : 0;
}

void ChordFretboard::debug() {
    if (ready(chordFretboardPtr, "ChordFretboard")) fretboardDebug(chordFretboardPtr, 0);
}

void ChordClassify::create() {
    if (chordClassifyPtr) return; // a classifier is made before every classification; one serves them all
    classifyNew(&chordClassifyPtr);
}

// The generator's pointer is an argument because this class holds only its own object. Both are
// checked under different labels, so the log tells which of the two is missing.
void ChordClassify::exec(void* chordFretboardPtr) {
    if (ready(chordClassifyPtr, "ChordClassify") && ready(chordFretboardPtr, "ChordClassify exec"))
        classifyExec(chordClassifyPtr, chordFretboardPtr);
}

int ChordClassify::getClassifyData(Array<Array<int>>& simpleIndexArrArr, Array<int>& simpleLenArr,
                                   Array<Array<int>>& middleIndexArrArr, Array<int>& middleLenArr,
                                   Array<Array<int>>& highIndexArrArr, Array<int>& highLenArr,
                                   Array<Array<int>>& complexIndexArrArr, Array<int>& complexLenArr) {
    // The eight outputs are gathered by class so that the loops can treat them alike: 0 is simple,
    // 1 middle, 2 high, 3 complex. The native call below passes its table and length pairs in the
    // same order, and the two must stay in step.
    Array<Array<int>>* rows[4] = {&simpleIndexArrArr, &middleIndexArrArr, &highIndexArrArr, &complexIndexArrArr};
    Array<int>* lens[4] = {&simpleLenArr, &middleLenArr, &highLenArr, &complexLenArr};
    for (int k = 0; k < 4; ++k) {
        *rows[k] = Array<Array<int>>::emptyArray();
        *lens[k] = {};
    }
    if (!ready(chordClassifyPtr, "ChordClassify")) return 0;
    int32_t** tables[4] = {};
    int32_t* lengths[4] = {};
    int n = classifyData(chordClassifyPtr, &tables[0], &lengths[0], &tables[1], &lengths[1], &tables[2], &lengths[2],
                         &tables[3], &lengths[3]);
    // The four classes share n, so each gets n lengths and n rows. With n = 2 and lengths of 3 and
    // 1, the rows hold 3 and 1 indexes. If a length array is null, the fallback length of 0 gives
    // default rows instead of reading an unknown number of entries.
    for (int k = 0; k < 4; ++k) {
        *lens[k] = PtrConvert::convertIntArr(lengths[k], n);
        *rows[k] = rowsOf(tables[k], n, lengths[k], 0);
    }
    return n;
}

void ChordRecognize::create() {
    if (chordRecognizePtr) {
        logWarning("ChordRecognize create(): the chord search exists, it is kept");
        return;
    }
    // The result code is only logged; whether later calls go ahead depends on the pointer alone.
    int32_t result = recognizeNew(&chordRecognizePtr);
    logInfo("chordRecognize_new result={}", result);
}

void ChordRecognize::setTune(const Array<int>& tuneArr) {
    if (!ready(chordRecognizePtr, "ChordRecognize")) return;
    withCopy(tuneArr, [](int32_t* p, int n) { recognizeSetTune(chordRecognizePtr, p, n); });
}

void ChordRecognize::search(const Array<int>& searchArr, int transformFlag) {
    // The request is logged before the ready() check, so it shows up even when there is no native
    // object to search with.
    std::string values;
    for (int v : searchArr) values += std::to_string(v) + ",";
    logInfo("search Arr= {}", values);
    if (!ready(chordRecognizePtr, "ChordRecognize")) return;
    // The library reads one fret per string of its tuning; a shorter array is padded with strings not held.
    std::vector<int> frets(searchArr.begin(), searchArr.end());
    // Six frets grow to twelve entries, with -1 in places 6 to 11; an array that already has
    // twelve or more is left as long as it is. The native search gets no count, which is why the
    // length has to be made up here.
    frets.resize(std::max<size_t>(frets.size(), 12), -1);
    // The library takes the flag by address, so it needs a local variable that lives until the
    // call returns.
    int32_t flag = transformFlag;
    withCopy(Array<int>(frets), [&](int32_t* p, int) { recognizeSearch(chordRecognizePtr, p, &flag); });
}

int ChordRecognize::getSearchData(int stringNum, Array<std::string>& searchNameArr, Array<Array<int>>& searchArrArr,
                                  Array<int>& searchRootArr, Array<int>& searchLenArr) {
    searchNameArr = Array<std::string>::emptyArray();
    searchArrArr = Array<Array<int>>::emptyArray();
    searchRootArr = searchLenArr = {};
    int n = 0;
    if (ready(chordRecognizePtr, "ChordRecognize")) {
        char** names = nullptr;
        int32_t** rows = nullptr;
        int32_t* roots = nullptr;
        int32_t* lengths = nullptr;
        n = recognizeData(chordRecognizePtr, &names, &rows, &roots, &lengths);
        searchLenArr = PtrConvert::convertIntArr(lengths, n);
        searchRootArr = PtrConvert::convertIntArr(roots, n);
        // Rows differ in length, so they are cut by the library's own length array, the same one
        // the caller receives as searchLenArr.
        searchArrArr = rowsOf(rows, n, lengths, 0);
        std::vector<std::string> list(static_cast<size_t>(std::max(n, 0)));
        for (int i = 0; i < n && names; ++i) list[static_cast<size_t>(i)] = PtrConvert::convertString(names[i]);
        searchNameArr = Array<std::string>(std::move(list));
    }
    // The logging runs with or without a native object; without one n is 0 and the name list is
    // empty.
    logInfo("etSearchData len = {}", n);
    std::string all;
    for (const std::string& s : searchNameArr) all += s + ",";
    logInfo("etSearchData test = {}", all);
    return n;
}

} // namespace pellomar
