// The chord entries: the fingering generator, the classifier over its last run and the reverse search. What a
// getter hands out stays valid until the next run or getter call on the same object.

#include "chords.h"
#include "engines/native/ruvarozizi.h"
#include "score_log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// C linkage keeps the names unmangled for lookup by name, and default visibility exports them even
// in a build that hides symbols.
#define RUVAROZIZI_EXPORT extern "C" __attribute__((visibility("default")))

namespace pellomar::score {
namespace {

// The same limit as in fingerChord, which returns nothing for a longer tuning.
constexpr int kMaxStrings = 12;

// A null array or a count outside 1 to 12 gives an empty tuning, for which no fingerings are
// found. Clamping to 0 and up also keeps the later remainders by 12 from turning negative.
std::vector<int> tuningFrom(const int32_t* arr, int32_t count) {
    std::vector<int> tuning;
    if (!arr || count < 1 || count > kMaxStrings) return tuning;
    for (int i = 0; i < count; ++i) tuning.push_back(std::clamp(arr[i], 0, 127));
    return tuning;
}

// Row tables built from vectors, kept with the object that handed them out.
struct Rows {
    std::vector<std::vector<int32_t>> rows;
    std::vector<int32_t*> table;
    // Rebuilds the pointer table from the rows as they are now. Changing the rows afterwards makes
    // the table stale, so fill first and publish last. An empty row becomes a null entry, and no
    // rows at all give a null table.
    int32_t** publish() {
        table.clear();
        for (auto& r : rows) table.push_back(r.empty() ? nullptr : r.data());
        return table.empty() ? nullptr : table.data();
    }
};

// Holds the settings, the results of the last run and the tables built from them. The name rows
// point into the strings of results, so replacing results leaves them dangling until the getter
// rebuilds them.
struct Fretboard {
    std::vector<int> tuning;
    int root = 0;
    std::vector<int> intervals;
    bool transform = false;
    std::vector<Fingering> results;
    Rows frets, fingers;
    std::vector<std::vector<char*>> nameRows;
    std::vector<char**> nameTable;
    std::vector<int32_t> coefs, transforms;
};

// Slot k is the number of a ChordClass, taken in the order simple, middle, high, complex.
struct Classifier {
    Rows rows[4];
    std::vector<int32_t> lengths[4];
};

// The names point into matches, so they go stale with the next search.
struct Recognizer {
    std::vector<int> tuning;
    std::vector<ChordMatch> matches;
    std::vector<char*> names;
    Rows rows;
    std::vector<int32_t> roots, lengths;
};

// One lock guards the three maps and the objects in them, but only during a call. Handed-out
// pointers are read after it is released, so a caller must not run or query the same object on
// another thread meanwhile.
std::mutex lock;
std::unordered_map<void*, std::unique_ptr<Fretboard>> fretboards;
std::unordered_map<void*, std::unique_ptr<Classifier>> classifiers;
std::unordered_map<void*, std::unique_ptr<Recognizer>> recognizers;

// A handle is looked up by its address and not dereferenced, so an unknown or null one gives null
// and the entry does nothing or reports zero.
template <class T>
T* find(std::unordered_map<void*, std::unique_ptr<T>>& map, void* p) {
    auto it = map.find(p);
    return it == map.end() ? nullptr : it->second.get();
}

// Gives 0 on success and -1 when there is nowhere to put the handle, in which case no object is
// made.
template <class T>
int32_t create(std::unordered_map<void*, std::unique_ptr<T>>& map, void** out) {
    if (!out) return -1;
    auto object = std::make_unique<T>();
    *out = object.get();
    // std::move is only a cast here; ownership passes inside emplace, after both arguments are
    // evaluated, so get() still yields the address in either order of evaluation.
    map.emplace(object.get(), std::move(object));
    return 0;
}

} // namespace
} // namespace pellomar::score

using namespace pellomar::score;

RUVAROZIZI_EXPORT int32_t chordFretboard_new(void** outObject) {
    std::lock_guard guard(lock);
    return create(fretboards, outObject);
}

// Results of an earlier run stay as they were until exec runs again.
RUVAROZIZI_EXPORT void chordFretboard_setTune(void* object, int32_t* tuneArr, int32_t count) {
    std::lock_guard guard(lock);
    if (Fretboard* f = find(fretboards, object)) f->tuning = tuningFrom(tuneArr, count);
}

RUVAROZIZI_EXPORT void chordFretboard_setRule(void* object, int32_t chordBase, int32_t* ruleArr, int32_t count) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    if (!f) return;
    // The second remainder brings negative roots into range: -1 becomes 11, and 14 becomes 2.
    f->root = ((chordBase % 12) + 12) % 12;
    f->intervals.clear();
    // A missing rule, or one of more than 12 intervals, leaves the root as the only chord tone.
    if (ruleArr && count > 0 && count <= 12) f->intervals.assign(ruleArr, ruleArr + count);
}

RUVAROZIZI_EXPORT void chordFretboard_enableTransform(void* object, int32_t flag) {
    std::lock_guard guard(lock);
    if (Fretboard* f = find(fretboards, object)) f->transform = flag != 0;
}

RUVAROZIZI_EXPORT void chordFretboard_exec(void* object) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    if (!f) return;
    // Replaces the old fingerings and with them the strings that earlier name rows point to.
    f->results = fingerChord(f->tuning, f->root, f->intervals, f->transform);
}

// Row i of each table and entry i of each list describe the same fingering, and each row has one
// column per string. Returns the number of fingerings; an unknown handle gives 0 and null tables.
RUVAROZIZI_EXPORT int32_t chordFretboard_getChordData(void* object, int32_t*** fretRows, int32_t*** fingerRows,
                                                      char**** nameRows, int32_t** coefList, int32_t** transformList) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    const size_t n = f ? f->results.size() : 0;
    if (f) {
        f->frets.rows.clear();
        f->fingers.rows.clear();
        f->nameRows.clear();
        f->coefs.clear();
        f->transforms.clear();
        for (const Fingering& r : f->results) {
            f->frets.rows.emplace_back(r.frets.begin(), r.frets.end());
            f->fingers.rows.emplace_back(r.fingers.begin(), r.fingers.end());
            std::vector<char*> names;
            // A muted string has no name and becomes a null entry. The other pointers lead
            // straight into f->results and are not copies.
            for (const std::string& s : r.names) names.push_back(s.empty() ? nullptr : const_cast<char*>(s.c_str()));
            f->nameRows.push_back(std::move(names));
            f->coefs.push_back(r.difficulty);
            f->transforms.push_back(r.inversion);
        }
        f->nameTable.clear();
        for (auto& row : f->nameRows) f->nameTable.push_back(row.data());
    }
    if (fretRows) *fretRows = f ? f->frets.publish() : nullptr;
    if (fingerRows) *fingerRows = f ? f->fingers.publish() : nullptr;
    if (nameRows) *nameRows = f && n ? f->nameTable.data() : nullptr;
    if (coefList) *coefList = f && n ? f->coefs.data() : nullptr;
    if (transformList) *transformList = f && n ? f->transforms.data() : nullptr;
    return static_cast<int32_t>(n);
}

// Counts the different pitch classes of the rule, root included, and needs no run before it. Root
// 0 with intervals 4, 7 and 12 gives 3, because 12 falls on the root again.
RUVAROZIZI_EXPORT int32_t chordFretboard_getMusicalLength(void* object) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    if (!f) return 0;
    std::vector<int> tones = {f->root};
    for (int i : f->intervals) {
        int pc = (f->root + i % 12 + 12) % 12;
        if (std::find(tones.begin(), tones.end(), pc) == tones.end()) tones.push_back(pc);
    }
    return static_cast<int32_t>(tones.size());
}

RUVAROZIZI_EXPORT int32_t chordFretboard_getStringNum(void* object) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    return f ? static_cast<int32_t>(f->tuning.size()) : 0;
}

RUVAROZIZI_EXPORT void chordFretboard_debug(void* object, int32_t flag) {
    std::lock_guard guard(lock);
    Fretboard* f = find(fretboards, object);
    if (f && flag)
        logLine("fretboard: root %d, %zu intervals, %zu fingerings", f->root, f->intervals.size(), f->results.size());
}

RUVAROZIZI_EXPORT int32_t chordClassify_new(void** outObject) {
    std::lock_guard guard(lock);
    return create(classifiers, outObject);
}

// Stores indices into the fretboard's current results, so it has to run again after each new run
// of that fretboard. The old rows go first, so an unknown fretboard leaves an empty
// classification.
RUVAROZIZI_EXPORT void chordClassify_exec(void* classifier, void* fretboard) {
    std::lock_guard guard(lock);
    Classifier* c = find(classifiers, classifier);
    Fretboard* f = find(fretboards, fretboard);
    if (!c) return;
    for (int k = 0; k < 4; ++k) {
        c->rows[k].rows.clear();
        c->lengths[k].clear();
    }
    if (!f) return;
    // One row per inversion: the fingerings of that class with that chord tone in the bass.
    int inversions = 1;
    // The four classes share one row count, the highest inversion plus one. If only inversions 0
    // and 2 occur, each class has three rows and the middle one is empty.
    for (const Fingering& r : f->results) inversions = std::max(inversions, r.inversion + 1);
    for (int k = 0; k < 4; ++k) c->rows[k].rows.assign(static_cast<size_t>(inversions), {});
    for (size_t i = 0; i < f->results.size(); ++i) {
        const Fingering& r = f->results[i];
        int k = static_cast<int>(classify(r));
        // Results are sorted by difficulty, so each row also runs from easy to hard.
        c->rows[k].rows[static_cast<size_t>(r.inversion)].push_back(static_cast<int32_t>(i));
    }
    for (int k = 0; k < 4; ++k)
        for (auto& row : c->rows[k].rows) c->lengths[k].push_back(static_cast<int32_t>(row.size()));
}

RUVAROZIZI_EXPORT int32_t chordClassify_getClassifyData(void* classifier, int32_t*** simpleRows, int32_t** simpleLen,
                                                        int32_t*** middleRows, int32_t** middleLen, int32_t*** highRows,
                                                        int32_t** highLen, int32_t*** complexRows,
                                                        int32_t** complexLen) {
    std::lock_guard guard(lock);
    Classifier* c = find(classifiers, classifier);
    // This order ties slot k to its output arguments and has to match the values of ChordClass.
    int32_t*** rowsOut[4] = {simpleRows, middleRows, highRows, complexRows};
    int32_t** lenOut[4] = {simpleLen, middleLen, highLen, complexLen};
    for (int k = 0; k < 4; ++k) {
        if (rowsOut[k]) *rowsOut[k] = c ? c->rows[k].publish() : nullptr;
        if (lenOut[k]) *lenOut[k] = c && !c->lengths[k].empty() ? c->lengths[k].data() : nullptr;
    }
    // Speaks for all four classes, as exec gives them equally many rows.
    return c ? static_cast<int32_t>(c->lengths[0].size()) : 0;
}

RUVAROZIZI_EXPORT int32_t chordRecognize_new(void** outObject) {
    std::lock_guard guard(lock);
    return create(recognizers, outObject);
}

RUVAROZIZI_EXPORT void chordRecognize_setTune(void* object, int32_t* tuneArr, int32_t count) {
    std::lock_guard guard(lock);
    if (Recognizer* r = find(recognizers, object)) r->tuning = tuningFrom(tuneArr, count);
}

RUVAROZIZI_EXPORT void chordRecognize_search(void* object, int32_t* searchArr, int32_t* transformFlag) {
    std::lock_guard guard(lock);
    Recognizer* r = find(recognizers, object);
    if (!r) return;
    // Cleared before the array is checked, so a null array leaves no matches from an earlier
    // search.
    r->matches.clear();
    if (!searchArr) return;
    // One fret a string of the tuning set before; no count comes with the array.
    std::vector<int> frets(searchArr, searchArr + r->tuning.size());
    r->matches = recognizeChord(r->tuning, frets);
    if (transformFlag && *transformFlag == 0) {
        // Without inversions only the chords whose root is in the bass are kept, when there are any.
        std::vector<ChordMatch> rooted;
        // recognizeChord puts a slash in a name only when the bass is not the root, and no suffix
        // in the table contains one.
        for (const ChordMatch& m : r->matches)
            if (m.name.find('/') == std::string::npos) rooted.push_back(m);
        // E, G and C with E in the bass give only C/E; nothing is rooted there, so that match
        // stays.
        if (!rooted.empty()) r->matches = std::move(rooted);
    }
}

RUVAROZIZI_EXPORT int32_t chordRecognize_getSearchData(void* object, char*** nameList, int32_t*** searchRows,
                                                       int32_t** rootList, int32_t** lengthList) {
    std::lock_guard guard(lock);
    Recognizer* r = find(recognizers, object);
    const size_t n = r ? r->matches.size() : 0;
    if (r) {
        r->names.clear();
        r->rows.rows.clear();
        r->roots.clear();
        r->lengths.clear();
        for (ChordMatch& m : r->matches) {
            // A short name can be stored inside the match itself, so matches must not grow or be
            // reordered while these pointers are in use.
            r->names.push_back(m.name.data());
            r->rows.rows.emplace_back(m.intervals.begin(), m.intervals.end());
            r->roots.push_back(m.root);
            // The intervals leave out the root, so a triad has length 2.
            r->lengths.push_back(static_cast<int32_t>(m.intervals.size()));
        }
    }
    if (nameList) *nameList = n ? r->names.data() : nullptr;
    if (searchRows) *searchRows = r ? r->rows.publish() : nullptr;
    if (rootList) *rootList = n ? r->roots.data() : nullptr;
    if (lengthList) *lengthList = n ? r->lengths.data() : nullptr;
    return static_cast<int32_t>(n);
}
