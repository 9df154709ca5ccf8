// The score entries of the library: renderers, parses and renders, with every handle checked against the objects
// the library handed out, so that a null, stale or foreign pointer is refused instead of followed.

#include "engines/native/ruvarozizi.h"
#include "engraver.h"
#include "musicxml_reader.h"
#include "score_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#define RUVAROZIZI_EXPORT extern "C" __attribute__((visibility("default")))

namespace pellomar::score {
namespace {

using namespace QVTParse_Internal;

// The timeline is set only after a successful parse and is emptied at the start of the next one,
// so an empty timeline is how a render learns that there is nothing to draw.
struct Renderer {
    std::optional<Timeline> timeline;
    GenGroupCallbackInternal group = nullptr;
};

// The record is built with this arena, so the two are kept in one entry and go together when
// qvtInfor_free erases it.
struct Infor {
    Arena arena;
    QvtInfor* record = nullptr;
};

// Owns what the entries below hand out, keyed by the very pointer the caller received. One mutex
// guards all three maps, and each exported function that reaches them takes it first. It is not
// recursive, so nothing that runs under it may call an exported function again.
class Registry {
public:
    // Never destroyed: handles may still be released while the process exits, after static destruction began.
    static Registry& get() {
        static Registry* registry = new Registry;
        return *registry;
    }
    std::mutex lock;
    std::unordered_map<void*, std::unique_ptr<Renderer>> renderers;
    // The key is the address of the result's score member, not of the RenderResult that holds it.
    std::unordered_map<void*, std::unique_ptr<RenderResult>> results;
    std::unordered_map<void*, std::unique_ptr<Infor>> infors;
};

// The pointer is only compared as a key, so a stale one is never followed. The caller must hold
// the registry lock for as long as it uses the result, because a free would destroy the renderer.
Renderer* findRenderer(void* p) {
    auto& r = Registry::get();
    auto it = r.renderers.find(p);
    return it == r.renderers.end() ? nullptr : it->second.get();
}

QvtInfor* parseInto(Renderer& renderer, ReadResult read, const QvtConfig* config, const char* what) {
    // Dropped before anything can fail, so that after a failed parse a render is refused instead
    // of drawing the previous score.
    renderer.timeline.reset();
    if (!read.score) {
        logLine("parse of %s failed: %s", what, read.error.c_str());
        return nullptr;
    }
    TimelineOptions options;
    // Without a config the options keep their defaults.
    if (config) {
        options.headNum = config->headNum;
        options.nonLinear = config->isNolinear != 0;
    }
    std::string error;
    renderer.timeline = buildTimeline(std::move(*read.score), options, error);
    if (!renderer.timeline) {
        logLine("parse of %s failed: %s", what, error.c_str());
        return nullptr;
    }
    auto infor = std::make_unique<Infor>();
    infor->record = summarize(*renderer.timeline, infor->arena);
    // Read out first, because infor is null once it has been moved into the map.
    QvtInfor* record = infor->record;
    // The entry belongs to the registry and not to the renderer: parsing again or freeing the
    // renderer leaves it in place until qvtInfor_free.
    Registry::get().infors.emplace(record, std::move(infor));
    return record;
}

} // namespace
} // namespace pellomar::score

using namespace pellomar::score;
using namespace pellomar::QVTParse_Internal;

// Gives 0 and the handle on success, or -1, with nothing created, when there is no place to write
// the handle.
RUVAROZIZI_EXPORT int32_t qvtRender_new(void** outRender) {
    if (!outRender) return -1;
    std::lock_guard guard(Registry::get().lock);
    auto renderer = std::make_unique<Renderer>();
    // The handle is the address of the heap object, which stays the same when its unique_ptr moves
    // into the map.
    void* handle = renderer.get();
    Registry::get().renderers.emplace(handle, std::move(renderer));
    *outRender = handle;
    return 0;
}

RUVAROZIZI_EXPORT QvtInfor* qvtRender_parse(void* render, const char* fileName, const QvtConfig* config, const int32_t*,
                                            int32_t**, const int32_t*, int32_t**, const int32_t*, int32_t**,
                                            const int32_t*, int32_t**, GenGroupCallbackInternal genGroupCallback) {
    std::lock_guard guard(Registry::get().lock);
    Renderer* renderer = findRenderer(render);
    if (!renderer) {
        logLine("parse refused: unknown renderer");
        return nullptr;
    }
    // Kept for later renders, which pass it on in their request. It is replaced even when the
    // parse then fails.
    renderer->group = genGroupCallback;
    if (!fileName) {
        // A call without a name drops the earlier score too, just as a failed parse does.
        renderer->timeline.reset();
        logLine("parse refused: no file name");
        return nullptr;
    }
    return parseInto(*renderer, readMusicXmlFile(fileName), config, fileName);
}

RUVAROZIZI_EXPORT QvtInfor* qvtRender_parseStr(void* render, const char* text, const QvtConfig* config) {
    std::lock_guard guard(Registry::get().lock);
    Renderer* renderer = findRenderer(render);
    if (!renderer) {
        logLine("parse refused: unknown renderer");
        return nullptr;
    }
    // A text parse takes no beaming rule: the one of an earlier file parse must not carry over.
    renderer->group = nullptr;
    if (!text) {
        renderer->timeline.reset();
        logLine("parse refused: no text");
        return nullptr;
    }
    return parseInto(*renderer, readMusicXml(text), config, "text");
}

// Draws the score of the last parse. Bad track numbers or counts refuse the whole call, while
// unusable voices, width or percussion are passed over and the render goes on without them.
RUVAROZIZI_EXPORT MusicScoreRender* qvtRender_render(void* render, const RenderInfor* renderInfor,
                                                     const PercussionInfor* percussion, const int32_t* indexArr,
                                                     const int32_t* indexLength, const int32_t* voiceArr,
                                                     const int32_t* voiceLength, const float* multipleWidth,
                                                     const int32_t* isNoTail) {
    std::lock_guard guard(Registry::get().lock);
    Renderer* renderer = findRenderer(render);
    if (!renderer || !renderer->timeline || !renderInfor) {
        // The reasons are tested in the order renderer, layout, timeline, so the timeline is
        // blamed only when the other two are present.
        logLine("render refused: %s", !renderer ? "unknown renderer" : !renderInfor ? "no layout" : "nothing parsed");
        return nullptr;
    }
    const Timeline& timeline = *renderer->timeline;
    RenderRequest request;
    request.spaceHeight = renderInfor->spaceHeight;
    request.baseNoteWidth = renderInfor->baseNoteWidth;
    request.type = renderInfor->type;
    request.group = renderer->group;
    const int trackNum = static_cast<int>(timeline.tracks.size());
    // The lengths come as pointers, so an array counts only when both its pointers are given;
    // otherwise the count is 0 and the first track is drawn.
    int count = indexArr && indexLength ? *indexLength : 0;
    // The count must be checked before the loop, which reads that many entries from the caller's
    // array.
    if (count < 0 || count > 4096) {
        logLine("render refused: %d tracks asked for", count);
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        int t = indexArr[i];
        if (t < 0 || t >= trackNum) {
            logLine("render refused: track %d of %d", t, trackNum);
            return nullptr;
        }
        // A repeated track is drawn once, at its first place: 2, 0, 2 becomes 2, 0.
        if (std::find(request.tracks.begin(), request.tracks.end(), t) == request.tracks.end())
            request.tracks.push_back(t);
    }
    if (request.tracks.empty()) request.tracks.push_back(0);
    // A length outside 0 to 64 leaves the voices at the request's default and does not refuse the
    // render.
    if (voiceArr && voiceLength && *voiceLength >= 0 && *voiceLength <= 64)
        request.voices = std::vector<int>(voiceArr, voiceArr + *voiceLength);
    // NaN fails the comparison with 0 and infinity fails isfinite, so only a real positive width
    // gets through. The no-tail flag is read only along with such a width.
    if (multipleWidth && *multipleWidth > 0 && std::isfinite(*multipleWidth)) {
        request.lineWidth = *multipleWidth;
        request.noTail = isNoTail && *isNoTail == 1;
    }
    if (percussion && percussion->length > 0 && percussion->length <= 256 && percussion->pitchArrArr &&
        percussion->positionArrArr && percussion->pitchLengthArr) {
        for (int i = 0; i < percussion->length; ++i) {
            const int32_t* pitches = percussion->pitchArrArr[i];
            const int32_t* positions = percussion->positionArrArr[i];
            int n = percussion->pitchLengthArr[i];
            // A row with a missing array or an odd length is skipped alone; the other rows still
            // count.
            if (!pitches || !positions || n < 0 || n > 128) continue;
            // When a pitch occurs more than once, the last position given for it wins.
            for (int k = 0; k < n; ++k) request.drumPositions[pitches[k]] = positions[k];
        }
    }
    std::unique_ptr<RenderResult> result = engrave(timeline, request);
    // The caller gets a pointer into the result, taken before the move. The RenderResult itself
    // stays where it is on the heap, so the pointer holds until qvtRender_free erases the entry.
    MusicScoreRender* record = &result->score;
    Registry::get().results.emplace(record, std::move(result));
    return record;
}

// Takes either a renderer or a render result. Results are entries of their own, so freeing a
// renderer does not free what it rendered.
RUVAROZIZI_EXPORT void* qvtRender_free(void* renderOrResult) {
    std::lock_guard guard(Registry::get().lock);
    auto& r = Registry::get();
    // The results are searched only when no renderer had this key, and the log line is written
    // only when neither map did. Null passes silently.
    if (r.renderers.erase(renderOrResult) == 0 && r.results.erase(renderOrResult) == 0 && renderOrResult)
        logLine("free refused: unknown handle");
    return nullptr;
}

RUVAROZIZI_EXPORT void* qvtInfor_free(QvtInfor* infor) {
    std::lock_guard guard(Registry::get().lock);
    // Erasing the entry destroys the Infor and its arena, so nothing reached through the record
    // may be used afterwards.
    if (Registry::get().infors.erase(infor) == 0 && infor) logLine("free refused: unknown parse result");
    return nullptr;
}
