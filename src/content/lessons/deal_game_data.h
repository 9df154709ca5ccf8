// Which files a mini-game needs before it starts, by game type: each of the game types keeps its media under keys
// of its own inside `game_data` (game elements) and their `material_data` (entries). One table names them; every
// loader that fetches a game walks it.
//
//   NeedDownloadData list = DealGameData::Instance().SetDataForGame(material["game_group"], "600", 17, true, true);
#pragma once

#include "content/lessons/download_records.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

class DealGameData : public Singleton<DealGameData> {
public:
    /// Type code of a file saved as an MP4 video; every other file has 0.
    static constexpr int kMp4 = 3;

    /// The files of one game, by its type; `gameData` is whatever object holds `game_data`. An unknown type gives
    /// an empty list.
    NeedDownloadData SetDataForGame(const JsonNode& gameData, const std::string& lessonId, int gameType,
                                    bool checkFileExit, bool savePathAppendtmp);
    /// Adds one file to `list`; its path, or the empty text when nothing was added.
    std::string addDownloadQueue(NeedDownloadData& list, const std::string& lessonId, const std::string& url,
                                 bool isMp4);

    bool checkFileExit = false;
    bool savePathAppendtmp = false;
};

/// A scene helper that lists a game's files with its guide audio and video.
class DownloadGameResource : public Behaviour {
public:
    static void describe(Type<DownloadGameResource>& type);

    void DownLoadResource(const std::string& lessonId, const JsonNode& material);
    std::string addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4);

    NeedDownloadData data;
    std::string jsonData;

protected:
    void onCreated() override;
};

} // namespace pellomar
