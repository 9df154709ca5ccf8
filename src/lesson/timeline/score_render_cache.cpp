// The score slices that a timeline's score resources show, rendered once when the lesson is read.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/scenes/screen_resolution.h"
#include "lesson/timeline/bit_parse.h"
#include "utils/log/log.h"

#include <map>
#include <memory>

namespace pellomar {

namespace {

constexpr const char* kTag = "BITParse";
/// A first track of this instrument gets wider notes.
constexpr int kWideNoteInstrument = 106;

struct Slice {
    MusicScoreRender render;
    NativeScoreHandle handle;
    float headTime = 0;
    float offsetTime = 0;
};

struct Cache {
    RenderInfor layout;
    /// Absent until the first reset: nothing has been cached.
    std::unique_ptr<std::map<std::string, Slice>> slices;
};

// Built on the first call and kept until the program ends, so the layout and the slices are the
// same ones for every caller.
Cache& cache() {
    static Cache c;
    return c;
}

// Check `hasMusicScoreRender` first: before the first reset there is no map to look in, and after
// it `at` throws `std::out_of_range` for an unknown key.
const Slice& sliceAt(const std::string& key) { return cache().slices->at(key); }

} // namespace

RenderInfor& BITParse::renderInfor() { return cache().layout; }

// Starts the cache over with a default layout and an empty map, which ends earlier slices and
// references to them. A 1920 by 1080 screen gives a base note width of about 86.5 and a view
// height of 2 * 1080 / 5 = 432.
void BITParse::initRenderInfor() {
    Cache& c = cache();
    c.layout = RenderInfor{};
    const float width = static_cast<float>(ScreenResolution::width);
    const float height = static_cast<float>(ScreenResolution::height);
    c.layout.baseNoteWidth = width / 22.2f;
    c.layout.spaceHeight = 32;
    c.layout.viewWidth = width;
    c.layout.viewHeight = (2 * height) / 5;
    c.layout.type = 0;
    c.slices = std::make_unique<std::map<std::string, Slice>>();
}

void BITParse::freeAllQvt() { QVTParse::qvt_free(); }

// ("a.qvt", 0, 4) gives "a.qvt-0-4". Slices are stored under the `getLastPath` form of the name,
// so a lookup key has to be built from that form too.
std::string BITParse::getMusicScoreRenderKeyname(const std::string& qvtName, int startIndex, int endIndex) {
    return qvtName + "-" + std::to_string(startIndex) + "-" + std::to_string(endIndex);
}

bool BITParse::hasMusicScoreRender(const std::string& key) { return cache().slices && cache().slices->count(key) != 0; }
// The reference survives the adding of other slices, since a `std::map` does not move its entries,
// but not the next `initRenderInfor`.
const MusicScoreRender& BITParse::getMusicScoreRender(const std::string& key) { return sliceAt(key).render; }
NativeScoreHandle BITParse::getMusicScoreRenderPtr(const std::string& key) { return sliceAt(key).handle; }
float BITParse::getMusicScoreSlicedHeadTime(const std::string& key) { return sliceAt(key).headTime; }
float BITParse::getMusicScoreSlicedOffsetTime(const std::string& key) { return sliceAt(key).offsetTime; }

void BITParse::parseAndSaveMusicScoreRender(const std::string& qvtName, int startIndex, int endIndex, int gameType,
                                            bool combineFlag) {
    if (qvtName.empty()) Log::E(kTag, "QVTName is NULLOrEmpty_____________________________", false);
    Cache& c = cache();
    if (!c.slices) initRenderInfor();
    const std::string key = getMusicScoreRenderKeyname(LessonUtil::getLastPath(qvtName), startIndex, endIndex);
    if (c.slices->count(key)) return;

    const std::string local = LessonUtil::findQvtPath(
        LessonUtil::URLtoLessonPath(qvtName, LessonData::Instance().getCurrentLessonId(), false));
    c.layout.type = gameType == 1 ? 1 : 0;
    const QvtConfig config(1);
    const QvtInfor info = QVTParse::parse(local, &config);
    const int firstInstrument = info.instrumentArr.count() > 0 ? info.instrumentArr[0] : 0;

    Array<int> tracks;
    // Combining wins over lyrics: 3 tracks with lyrics on track 2 give {0, 1} with the flag and
    // {0, 2} without it. With neither, the list stays empty.
    if (info.trackNum > 1 && combineFlag) {
        tracks = Array<int>(std::vector<int>{0, 1});
    } else if (info.lyricsTrackIndex >= 1) {
        tracks = Array<int>(std::vector<int>{0, info.lyricsTrackIndex});
        if (firstInstrument == kWideNoteInstrument)
            c.layout.baseNoteWidth = static_cast<float>(ScreenResolution::width) / 40;
    }
    RenderInfor layout = c.layout;
    Slice slice;
    slice.render = QVTParse::render(layout, tracks, Array<int>(), -1, 1);
    // Read straight after the render, because it is the renderer's current handle and another
    // render could replace it.
    slice.handle = QVTParse::currentMSRenderHandle();
    c.slices->emplace(key, std::move(slice));
}

} // namespace pellomar
