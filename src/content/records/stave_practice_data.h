// The score the child is about to practise: filled by the resource-loading scene before a score scene opens, read
// by the score scenes and games when they start. Paths are local, after download.
#pragma once

#include "platform/data/json.h"
#include "utils/engine/singletons.h"

#include <string>

namespace pellomar {

class StavePracticeData : public Singleton<StavePracticeData> {
public:
    /// The score description as the server gave it (`score` of the reply's `data`).
    JsonNode jsonNode;
    std::string scoreId;
    std::string scoreName;
    std::string qvt_url;
    /// A teacher video; empty for scores loaded by id.
    std::string video_url;
    std::string bg_Url, cursor_Url, bg_frame_Url;
    int instrument_type = 0;
    /// 1 makes the stave page wait on a wrong note.
    int diff = 0;
    /// The full performance and the accompaniment.
    std::string mp3_url1, mp3_url2;
    int show_type = 0;
    std::string cover_url;
};

} // namespace pellomar
