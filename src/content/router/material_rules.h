// Which files a lesson material, a game, a test-library question or a timeline resource names, walked once for
// every loader: each file goes to a queue that decides where it lands and whether it is fetched at all.
#pragma once

#include "platform/data/json.h"

#include <string>

namespace pellomar {

/// Where the walk hands its files.
class MediaQueue {
public:
    virtual ~MediaQueue() = default;
    /// One file for a lesson (or, for a lesson id that is a data-folder path, into that folder); its local path, or
    /// the empty text when nothing was queued.
    virtual std::string addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4) = 0;
};

/// The two places lesson materials are read from differ a little: a lesson's material array also fetches plain
/// audio and picture-with-voice materials, a single homework material does not.
enum class MaterialForm { Single, Array };

class MaterialRules {
public:
    explicit MaterialRules(MediaQueue& queue) : queue_(queue) {}

    /// Every material of a lesson's array, in order.
    void dealLessResource(const std::string& lessonId, const JsonNode& materials);
    /// One material handed over alone.
    void dealResource(const std::string& lessonId, const JsonNode& material);
    void material(const std::string& lessonId, const JsonNode& material, MaterialForm form);
    /// One game object, with its own `game_type`.
    void dealMiniGameResource(const std::string& lessonId, const JsonNode& game);
    /// One game object of a given type: its listed files, guide audio and guide video.
    void miniGame(const std::string& lessonId, const JsonNode& game, int gameType);
    /// A test-library question: its game's files in lesson "0", then the type's archives.
    void testLibrary(const JsonNode& question, int gameType);
    /// A quiz: its score, tip and question and answer media.
    void question(const std::string& lessonId, const JsonNode& node);
    /// One resource of a combined lesson's timeline.
    void timelineResource(const std::string& lessonId, const JsonNode& resource);
    /// The mini-game archives of a type that are not stored yet, into the mini-game folder.
    void archives(int gameType);

private:
    void add(const std::string& lessonId, const JsonNode& value, bool isMp4 = false);
    void game(const std::string& lessonId, const JsonNode& material);

    MediaQueue& queue_;
};

} // namespace pellomar
