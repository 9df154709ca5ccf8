/*
 * Turns lesson, game and timeline JSON into download requests, reading the nodes and handing each
 * file address to queue_. A public method picks a branch by the material's type text or the
 * resource's type number, and plain fields go through add, which drops values that hold no
 * address. Games take a second path: DealGameData lists their files as parallel address and type
 * arrays, and archives adds the game type's archives. The object keeps no state besides the queue
 * reference, so the queue must outlive it.
 */
#include "content/router/material_rules.h"

#include "content/lessons/deal_game_data.h"
#include "content/minigames/handle_download_ab_data.h"

#include <set>

namespace pellomar {

namespace {
bool oneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (text == n) return true;
    return false;
}
} // namespace

// Callers pass fields straight from the JSON without checking them, because an absent key, a
// container or an empty text ends here without a request. The local path that the queue returns is
// not used.
void MaterialRules::add(const std::string& lessonId, const JsonNode& value, bool isMp4) {
    if (!value.exists() || value.isArray() || value.isObject()) return;
    const std::string url = value.asString();
    if (url.empty()) return;
    queue_.addDownloadQueue(lessonId, url, isMp4);
}

void MaterialRules::dealLessResource(const std::string& lessonId, const JsonNode& materials) {
    for (const auto& m : materials.items()) material(lessonId, m, MaterialForm::Array);
}

void MaterialRules::dealResource(const std::string& lessonId, const JsonNode& m) {
    material(lessonId, m, MaterialForm::Single);
}

// The type text picks one branch, and a type without a branch queues nothing. The form matters
// only for "audio" and "image_voice", which are skipped for a material handed over alone.
void MaterialRules::material(const std::string& lessonId, const JsonNode& m, MaterialForm form) {
    const std::string type = m["type"].asString();
    if (oneOf(type, {"score", "jianpu"})) {
        add(lessonId, m["url"]);
        add(lessonId, m["original_url"]);
        add(lessonId, m["accompaniment_url"]);
    } else if (oneOf(type, {"demo", "jianpu_demo"})) {
        // Only the demo's own address is a video; its score is a nested object whose three files
        // are queued as ordinary ones.
        add(lessonId, m["url"], true);
        add(lessonId, m["score"]["url"]);
        add(lessonId, m["score"]["original_url"]);
        add(lessonId, m["score"]["accompaniment_url"]);
    } else if (type == "image") {
        add(lessonId, m["url"]);
    } else if (type == "video") {
        add(lessonId, m["url"], true);
    } else if (type == "audio") {
        if (form == MaterialForm::Array) add(lessonId, m["url"]);
    } else if (type == "image_voice") {
        if (form == MaterialForm::Array) {
            add(lessonId, m["image_url"]);
            add(lessonId, m["voice_url"]);
        }
    } else if (oneOf(type, {"tuner", "kalimba_tuner"})) {
        // The elements of video_arr are the addresses themselves, not objects with a url field, so
        // each goes to add as it is.
        for (const auto& v : m["video_arr"].items()) add(lessonId, v, true);
    } else if (type == "choice_group") {
        question(lessonId, m);
    } else if (type == "game") {
        game(lessonId, m);
    }
}

// Works for a "choice_group" material and for the parsed text of timeline type 15. The node's own
// url is queued only when has_qvt is set, the tip audio whenever it is present.
void MaterialRules::question(const std::string& lessonId, const JsonNode& node) {
    if (node["has_qvt"].asBool()) add(lessonId, node["url"]);
    add(lessonId, node["tip_audio_url"]);
    for (const auto& q : node["question"].items()) {
        // Skips the whole entry, its answer items included.
        if (q["from_qvt"].asBool()) continue;
        const int questionType = q["question_type"].asInt();
        if (questionType == 2 || questionType == 3) add(lessonId, q["url"]);
        else if (questionType == 6) add(lessonId, q["url"], true);
        // The answer type is judged apart from the question type. With question_type 6,
        // answer_type 2 and three items, the question's url is queued as a video and the three
        // item addresses as ordinary files.
        const int answerType = q["answer_type"].asInt();
        if (answerType == 2 || answerType == 3 || answerType == 6)
            for (const auto& item : q["item"].items()) add(lessonId, item["url"], answerType == 6);
    }
}

// The game's file list comes from the nested game_group, but the guide audio and video from the
// material itself; miniGame reads both from one node.
void MaterialRules::game(const std::string& lessonId, const JsonNode& m) {
    const int gameType = m["game_type"].asInt();
    // The files are looked for where they will be saved: in this lesson's folder.
    const NeedDownloadData list =
        DealGameData::Instance().SetDataForGame(m["game_group"], lessonId, gameType, true, true);
    // Archives are asked for before the lesson's own files here, while testLibrary asks for them
    // last.
    archives(gameType);
    add(lessonId, m["guide_audio"]);
    add(lessonId, m["guide_video"], true);
    // types[i] describes address i, so the two arrays must stay in step.
    for (std::size_t i = 0; i < list._downloadUrlArr.size(); ++i)
        queue_.addDownloadQueue(lessonId, list._downloadUrlArr[i], list.types[i] == DealGameData::kMp4);
}

void MaterialRules::dealMiniGameResource(const std::string& lessonId, const JsonNode& game) {
    miniGame(lessonId, game, game["game_type"].asInt());
}

void MaterialRules::miniGame(const std::string& lessonId, const JsonNode& game, int gameType) {
    const NeedDownloadData list = DealGameData::Instance().SetDataForGame(game, lessonId, gameType, true, true);
    add(lessonId, game["guide_audio"]);
    add(lessonId, game["guide_video"], true);
    for (std::size_t i = 0; i < list._downloadUrlArr.size(); ++i)
        queue_.addDownloadQueue(lessonId, list._downloadUrlArr[i], list.types[i] == DealGameData::kMp4);
}

// The caller gives the game type; a game_type inside the question is not read.
void MaterialRules::testLibrary(const JsonNode& question, int gameType) {
    miniGame("0", question, gameType);
    archives(gameType);
}

void MaterialRules::archives(int gameType) {
    auto addresses = LittleGameAssetsTools::HandleDownloadABData::GetABDownloadInfoArr(gameType, false);
    // Without a list of addresses there is nothing to queue for this type.
    if (!addresses) return;
    const std::string folder = LittleGameAssetsTools::HandleDownloadABData::dewnloadDir();
    // The folder takes the place of the lesson id, which the queue understands as a destination
    // path.
    for (const auto& url : *addresses) queue_.addDownloadQueue(folder, url, false);
}

void MaterialRules::timelineResource(const std::string& lessonId, const JsonNode& resource) {
    const JsonNode& data = resource["data"];
    switch (resource["type"].asInt()) {
    case 1:
    case 2: add(lessonId, data["url"]); break;
    case 3: add(lessonId, data["url"], true); break;
    case 5:
        for (const auto& v : data["videoArr"].items()) add(lessonId, v, true);
        break;
    // These two types name the same three files as the group below, but no videoUrl is read for
    // them.
    case 6:
    case 17:
        add(lessonId, data["qvtName"]);
        add(lessonId, data["original_url"]);
        add(lessonId, data["accompaniment_url"]);
        break;
    case 7:
    case 8:
    case 16:
    case 18:
        add(lessonId, data["qvtName"]);
        add(lessonId, data["original_url"]);
        add(lessonId, data["accompaniment_url"]);
        add(lessonId, data["videoUrl"], true);
        break;
    // The quiz arrives as JSON text inside data, so it has to be parsed before question can walk
    // it.
    case 15: question(lessonId, JsonNode::parse(data.asString())); break;
    default: break;
    }
}

} // namespace pellomar
