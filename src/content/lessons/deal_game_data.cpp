/*
 * Turns a game's JSON into a list of files to fetch, driven by a table with one row per group of
 * game types. Small builders such as k, each and entries return Step closures, and a row pairs
 * them with a Scope that tells SetDataForGame which nodes to start from. The steps hand values to
 * Walk::add, which filters them by Mark and calls DealGameData::addDownloadQueue to work out the
 * path and append the file. The existence check and the ".tmp" suffix are switches on the shared
 * instance, set before the walk. DownloadGameResource uses the same table and adds the guide audio
 * and video.
 */
#include "content/lessons/deal_game_data.h"

#include "content/lessons/lesson_util.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"
#include "utils/io/file_sources.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace pellomar {

namespace {

/// How a value is taken: as it is, only when it is a web address, a web address saved as MP4 when it names a
/// video, or always saved as MP4.
enum class Mark { Plain, Link, LinkMedia, Mp4 };

// What each step of one SetDataForGame call works with. It holds references only, and `list`
// belongs to that call, so no step may keep it for later.
struct Walk {
    DealGameData& deal;
    NeedDownloadData& list;
    const std::string& lessonId;

    void add(const JsonNode& value, Mark mark) {
        // Missing keys, arrays and objects are passed over, which lets a row name keys that an
        // entry may lack; empty text is dropped later, by DealGameData::addDownloadQueue.
        if (!value.exists() || value.isArray() || value.isObject()) return;
        const std::string url = value.asString();
        switch (mark) {
        case Mark::Plain: deal.addDownloadQueue(list, lessonId, url, false); break;
        case Mark::Mp4: deal.addDownloadQueue(list, lessonId, url, true); break;
        case Mark::Link:
            if (UtilTools::isHttpLink(url)) deal.addDownloadQueue(list, lessonId, url, false);
            break;
        // The address decides the format: a link for which isMediaLink returns 1 is queued as MP4,
        // another link with type 0, and text that is no link is left out.
        case Mark::LinkMedia:
            if (UtilTools::isHttpLink(url))
                deal.addDownloadQueue(list, lessonId, url, UtilTools::isMediaLink(url) == 1);
            break;
        }
    }
};

/// One step of a row, applied to a node (an entry, a game element, or something inside them).
using Step = std::function<void(const JsonNode& node, Walk& walk)>;
using Steps = std::vector<Step>;

void run(const Steps& steps, const JsonNode& node, Walk& walk) {
    for (const auto& step : steps) step(node, walk);
}

/// The value under `name`.
Step k(std::string name, Mark mark = Mark::Plain) {
    return [name = std::move(name), mark](const JsonNode& n, Walk& w) { w.add(n[name], mark); };
}
/// Several keys, one after another, all under the same mark.
Steps keys(std::initializer_list<const char*> names, Mark mark = Mark::Plain) {
    Steps out;
    for (const char* name : names) out.push_back(k(name, mark));
    return out;
}
/// Every value of the array under `name`.
Step all(std::string name, Mark mark = Mark::Plain) {
    return [name = std::move(name), mark](const JsonNode& n, Walk& w) {
        for (const auto& item : n[name].items()) w.add(item, mark);
    };
}
/// Item `index` of the array under `name`.
Step at(std::string name, int index, Mark mark = Mark::Plain) {
    return [name = std::move(name), index, mark](const JsonNode& n, Walk& w) { w.add(n[name][index], mark); };
}
/// The value under `key` of the object under `name`.
Step sub(std::string name, std::string key, Mark mark = Mark::Plain) {
    return
        [name = std::move(name), key = std::move(key), mark](const JsonNode& n, Walk& w) { w.add(n[name][key], mark); };
}
/// The steps, for every element of the array under `name`.
Step each(std::string name, Steps steps) {
    // Each array item becomes the node for the inner steps, so calls can be nested:
    // each("imgList", {k("img")}) reads `img` from every item of `imgList`.
    return [name = std::move(name), steps = std::move(steps)](const JsonNode& n, Walk& w) {
        for (const auto& item : n[name].items()) run(steps, item, w);
    };
}
/// The steps, for every entry (`material_data` item) of a game element.
Step entries(Steps steps) { return each("material_data", std::move(steps)); }
/// The steps, for the first entry of a game element only.
Step firstEntry(Steps steps) {
    // The steps see material_data[0] and later entries are ignored. The node must be a game
    // element, so rows using this need Scope::Element; under Scope::Entry it would look for
    // material_data inside an entry.
    return [steps = std::move(steps)](const JsonNode& n, Walk& w) { run(steps, n["material_data"][0], w); };
}
/// A value taken only when, trimmed, it ends in ".mp3" or ".png".
Step soundOrPicture(std::string name) {
    return [name = std::move(name)](const JsonNode& n, Walk& w) {
        std::string text = n[name].asString();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        // The case-sensitive suffix test keeps wording out of the list: "do.mp3" passes, "Which
        // note is higher?" does not.
        if (text.ends_with(".mp3") || text.ends_with(".png")) w.add(n[name], Mark::Plain);
    };
}
/// The parts of a performance game: videos, audio or the slow backing by each part's mode.
Step partsRule() {
    // A part whose mode is not 1, 2, 4 or 5 adds nothing: parts with modes 1, 3 and 4 yield one
    // video_url and one slow_bgMusic.
    return [](const JsonNode& n, Walk& w) {
        for (const auto& part : n["parts"].items()) {
            const int mode = part["mode"].asInt();
            if (mode == 1 || mode == 2) w.add(part["video_url"], Mark::Plain);
            if (mode == 5) w.add(part["audio_url"], Mark::Plain);
            else if (mode == 4) w.add(part["data"]["slow_bgMusic"], Mark::Plain);
        }
    };
}

// keys already returns a Steps list, so a row that mixes it with single steps needs the groups
// flattened into one list; their order is kept.
Steps join(std::initializer_list<Steps> groups) {
    Steps out;
    for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
    return out;
}

/// Where a row's steps apply.
enum class Scope {
    Entry,   // every entry of every game element
    Element, // every game element
    Whole,   // the node that holds `game_data`
};

// The game types that share one media layout, with the steps to run on each node the scope
// selects. Key names in the steps are relative to that node, so a change of scope means rewriting
// the steps.
struct Row {
    std::vector<int> types;
    Scope scope;
    Steps steps;
};

// Builds the table on the first call and keeps it until the program ends. rowByType stores
// pointers to its rows, so it must not change once built. To support another game type, add its
// number to a row with the same keys or push a new row; a type found in no row gets an empty list.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = [] {
        const Mark L = Mark::Link, LM = Mark::LinkMedia, M = Mark::Mp4;
        std::vector<Row> t;
        t.push_back({{1, 9, 10, 11, 13, 15}, Scope::Entry, {all("musicList"), k("voice", LM), k("qvt", LM)}});
        t.push_back({{2}, Scope::Entry, {k("qvt", LM)}});
        t.push_back({{3}, Scope::Entry, keys({"topic", "answer", "respondence"}, LM)});
        t.push_back({{4, 34}, Scope::Entry, {k("url", LM)}});
        t.push_back({{6, 31}, Scope::Entry, {k("data", LM)}});
        t.push_back({{7}, Scope::Entry, keys({"right", "left"}, LM)});
        // Reads fixed positions: the first two optionAudios and the first four options. Under
        // Mark::Link an option written as words is skipped and one that is a web address is
        // fetched.
        t.push_back({{8, 63},
                     Scope::Entry,
                     join({keys({"topic_main", "topic_voice", "topic_main_voice", "topic_request"}, L),
                           {at("optionAudios", 0, L), at("optionAudios", 1, L), at("options", 0, L),
                            at("options", 1, L), at("options", 2, L), at("options", 3, L)}})});
        t.push_back({{12, 78}, Scope::Element, {k("bgImg")}});
        t.push_back({{14}, Scope::Entry, {k("teacherDemoVoice", L), k("modelVoice", L), k("qvt", LM)}});
        t.push_back({{17}, Scope::Entry, keys({"music_file", "qvt", "topic_voice", "music_img"}, L)});
        t.push_back({{18, 21, 42, 43, 45, 48, 83, 89, 92, 115}, Scope::Entry, keys({"qvt", "bgMusic"})});
        // Two instruments with four `spices` items each give up to 2 x 2 + 2 x 4 x 3 = 28 files.
        t.push_back({{19},
                     Scope::Entry,
                     {each("instrumentArr", {k("wholeImg"), k("completeMusic"),
                                             each("spices", keys({"audio", "realImg", "outlineImg"}))})}});
        // Whole scope lets one row mix two reaches: the background comes once, from the first
        // entry of the first element, while the groups come from every entry of every element.
        t.push_back(
            {{20},
             Scope::Whole,
             {[](const JsonNode& n, Walk& w) { w.add(n["game_data"][0]["material_data"][0]["bg"], Mark::Plain); },
              each("game_data",
                   {entries({each("groupArr", {each("instrumentList", keys({"img", "audio"})), k("pageAudio")})})})}});
        t.push_back({{23, 72, 100}, Scope::Entry, {each("musicArr", {sub("music", "url")})}});
        t.push_back({{24},
                     Scope::Entry,
                     {[](const JsonNode& n, Walk& w) {
                          // At most one bundle is queued. Android looks at its own key alone;
                          // other platforms prefer assetsBundleIos1 and fall back to
                          // assetsBundleIos when it is empty.
                          if (PlatformUtil::isAndroid()) w.add(n["assetsBundleAndroid"], Mark::Plain);
                          else if (!n["assetsBundleIos1"].asString().empty()) w.add(n["assetsBundleIos1"], Mark::Plain);
                          else w.add(n["assetsBundleIos"], Mark::Plain);
                      },
                      k("qvtPath")}});
        // The groups come from the first game element, once for every entry of every element.
        t.push_back({{25, 26}, Scope::Whole, {[](const JsonNode& n, Walk& w) {
                         // `j` counts the entries of the current element but indexes those of the
                         // first. Elements with 2 and 1 entries visit first[0], first[1] and
                         // first[0] again, so the same file can be listed twice; this class keeps
                         // both, and CheckLessonFiles::RemoveDuplicates drops repeats from its own
                         // record.
                         const JsonNode& first = n["game_data"][0]["material_data"];
                         for (const auto& element : n["game_data"].items())
                             for (std::size_t j = 0; j < element["material_data"].size(); ++j)
                                 for (const auto& g : first[j]["groupArr"].items()) {
                                     w.add(g["bg"], Mark::Plain);
                                     w.add(g["contentAudio"], Mark::Plain);
                                     w.add(g["option1"]["img"], Mark::Plain);
                                     w.add(g["option2"]["img"], Mark::Plain);
                                     // The options' own sounds play from the lesson folder too.
                                     w.add(g["option1"]["audio"], Mark::Plain);
                                     w.add(g["option2"]["audio"], Mark::Plain);
                                 }
                     }}});
        t.push_back({{27}, Scope::Entry, {all("qvtList")}});
        t.push_back({{28, 30, 69, 73, 113, 119}, Scope::Entry, {k("qvt")}});
        t.push_back({{29}, Scope::Entry, {each("musicList", {k("audio")})}});
        t.push_back({{33}, Scope::Entry, {k("qvt", LM), k("bgMusic")}});
        t.push_back({{35, 104}, Scope::Entry, keys({"topic_voice", "beat"})});
        // The dance line plays its accompaniment from "bgMusic".
        t.push_back({{36, 37}, Scope::Entry, keys({"qvt", "music", "bgMusic"})});
        t.push_back({{117}, Scope::Entry, keys({"qvt", "music"})});
        t.push_back({{38}, Scope::Entry, keys({"imgRight", "audioRight", "audioLeft", "imgLeft", "audioTopic"})});
        t.push_back({{39}, Scope::Entry, {each("selectList", keys({"topicMain", "topicTextAudio"}))}});
        t.push_back({{40}, Scope::Entry, keys({"mainImg", "bgMusic"})});
        t.push_back({{44}, Scope::Entry, {each("imgList", {k("img")}), k("finishImg")}});
        t.push_back({{47, 65, 82}, Scope::Entry, keys({"qvt", "bgMusic", "video"})});
        t.push_back({{53, 59, 67, 68}, Scope::Entry, keys({"bgMusic", "qvt"})});
        t.push_back({{54, 71}, Scope::Entry, {k("qrImg"), each("bgList", keys({"bg", "demonstration"}))}});
        t.push_back({{55, 66},
                     Scope::Entry,
                     {each("selectList", {soundOrPicture("question"), each("options", {soundOrPicture("option")})})}});
        t.push_back({{58}, Scope::Entry, keys({"bgMusic", "qvt", "peach", "pear", "cherry1", "cherry2", "grape"})});
        t.push_back({{60, 61}, Scope::Element, {firstEntry({each("itemList", keys({"bgMusic", "qvt", "img"}))})}});
        // The instrument trains fetch their pictures by pitch too, with the rests' picture that pitch 100 names.
        const Step pitchPictures = each("pitchImgArr", {k("imgUrl"), k("instrument_url")});
        // mainVideo is saved as MP4 whatever its address looks like. pitchPictures is copied into
        // this row and the next two, so an edit to that step reaches all three.
        t.push_back({{62}, Scope::Entry, {k("bgMusic"), k("qvt"), k("mainVideo", M), pitchPictures}});
        t.push_back({{64, 101},
                     Scope::Element,
                     {k("bgImg"), entries({k("bgMusic"), k("qvt"), k("mainVideo", M), pitchPictures})}});
        t.push_back({{97}, Scope::Entry, {k("qvt"), k("bgMusic"), pitchPictures}});
        t.push_back({{70}, Scope::Entry, {k("mp3"), k("qvt"), k("video", M)}});
        t.push_back({{74}, Scope::Entry, {[](const JsonNode& n, Walk& w) {
                         for (const auto& item : n.items()) w.add(item["audio"], Mark::Plain);
                     }}});
        // Here material_data[0] is itself the list to walk, and the first of each item's `audios`
        // is taken. For types 76 and 79 below, every entry of material_data counts instead.
        t.push_back({{75}, Scope::Element, {k("bgImg"), [](const JsonNode& n, Walk& w) {
                                                for (const auto& item : n["material_data"][0].items())
                                                    w.add(item["audios"][0]["audio"], Mark::Plain);
                                            }}});
        t.push_back({{76, 79}, Scope::Element, {k("bgImg"), entries({[](const JsonNode& n, Walk& w) {
                                                    w.add(n["audios"][0]["audio"], Mark::Plain);
                                                }})}});
        t.push_back({{80, 105},
                     Scope::Entry,
                     {[](const JsonNode& n, Walk& w) {
                          // Both conditions must hold: an iPad whose padBg is empty still gets
                          // `bg`, as does every other device.
                          const bool pad = PlatformUtil::isIpad() && !n["padBg"].asString().empty();
                          w.add(n[pad ? "padBg" : "bg"], Mark::Plain);
                      },
                      k("photo_frame_url"), k("bgMusic"), k("resultAudio"), k("video", M)}});
        t.push_back({{81}, Scope::Entry, keys({"bgPart1", "bgPart2", "qvt", "bgMusic"})});
        t.push_back({{108}, Scope::Entry, keys({"result_bg_url", "demo_video_url"})});
        t.push_back({{84}, Scope::Entry, {partsRule(), k("qvt"), k("bgMusic")}});
        t.push_back(
            {{85}, Scope::Element, {firstEntry({each("itemList", keys({"bgMusic", "qvt", "img", "audio_url"}))})}});
        t.push_back({{86}, Scope::Element, {k("bgImg"), entries(keys({"qvt", "bgMusic"}))}});
        // For this type `qvt` is read as an array, unlike in the other rows; k would hand the
        // whole array to Walk::add, which skips arrays.
        t.push_back({{87}, Scope::Entry, {k("yindaoAudio"), all("qvt"), all("musicList")}});
        t.push_back({{88, 109}, Scope::Entry, join({keys({"bgMusic", "qvt", "startmusic"}), {partsRule()}})});
        t.push_back({{90}, Scope::Entry, {k("endMusic")}});
        t.push_back({{91}, Scope::Entry, keys({"qvt", "mp3"})});
        t.push_back({{93},
                     Scope::Entry,
                     join({keys({"bgMusic", "teacherDemoBgMusic", "qvt", "teacher_demo_video", "not_pass_audio_url", "pass_url",
                                  "rest_image_url"}),
                           {[](const JsonNode& n, Walk& w) {
                               // partsRule would miss a file here: a mode 4 part brings
                               // data.teacherDemoBgMusic as well as slow_bgMusic.
                               for (const auto& part : n["parts"].items()) {
                                   const int mode = part["mode"].asInt();
                                   if (mode == 1 || mode == 2) w.add(part["video_url"], Mark::Plain);
                                   if (mode == 5) w.add(part["audio_url"], Mark::Plain);
                                   if (mode == 4) {
                                       w.add(part["data"]["slow_bgMusic"], Mark::Plain);
                                       w.add(part["data"]["teacherDemoBgMusic"], Mark::Plain);
                                   }
                               }
                           }}})});
        t.push_back({{94}, Scope::Entry, keys({"bgMusic", "qvt", "startMusic"})});
        t.push_back(
            {{95},
             Scope::Entry,
             keys({"bgMusic", "qvt", "peach", "pear", "cherry1", "cherry2", "grape", "startMusic", "endMusic"})});
        t.push_back({{96}, Scope::Entry, {k("qvt"), k("mp3"), k("video", M)}});
        t.push_back({{99}, Scope::Entry, {each("noteList", {k("voice_url")}), k("qvt")}});
        t.push_back({{102}, Scope::Entry, {k("qvt"), all("mp3_url")}});
        t.push_back({{103}, Scope::Element, {firstEntry({each("materials", {k("url", LM)})})}});
        t.push_back({{107}, Scope::Entry, {[](const JsonNode& n, Walk& w) {
                         for (const auto& child : n.items()) w.add(child["data"], Mark::LinkMedia);
                     }}});
        t.push_back({{110},
                     Scope::Element,
                     {[](const JsonNode& n, Walk& w) {
                          // A bgImg with "null" anywhere in its text is skipped like an empty one,
                          // so an address ending in "/null" is not queued. The entries are walked
                          // either way.
                          const std::string bg = n["bgImg"].asString();
                          if (!bg.empty() && bg.find("null") == std::string::npos) w.add(n["bgImg"], Mark::Plain);
                      },
                      entries(keys({"qvt", "bgMusic"}))}});
        t.push_back(
            {{112}, Scope::Element, {firstEntry({k("qvt"), k("bgMusic"), each("pitchImgArr", {k("imgUrl")})})}});
        t.push_back({{111}, Scope::Entry, keys({"qvt", "jiehsuAudio"})});
        t.push_back({{114}, Scope::Entry, {k("qvt")}});
        t.push_back({{116}, Scope::Entry, keys({"qvt", "bgMusic", "startmusic", "endmusic"})});
        return t;
    }();
    return table;
}

// Finds a row by game type. The loop takes rows by reference, since the address of a copy would be
// dead after its iteration. A type listed in two rows would silently end up with the later one, so
// a number belongs in one row only.
const std::map<int, const Row*>& rowByType() {
    static const std::map<int, const Row*> index = [] {
        std::map<int, const Row*> m;
        for (const auto& row : rows())
            for (int type : row.types) m[type] = &row;
        return m;
    }();
    return index;
}

} // namespace

// Stores both switches in members, where addDownloadQueue reads them. They stay set after the
// return, so a direct call to addDownloadQueue follows the latest values, and two walks on the
// shared instance must not overlap. A type without a row gives an empty list, yet the switches
// have changed all the same.
NeedDownloadData DealGameData::SetDataForGame(const JsonNode& gameData, const std::string& lessonId, int gameType,
                                              bool checkFileExitValue, bool savePathAppendtmpValue) {
    checkFileExit = checkFileExitValue;
    savePathAppendtmp = savePathAppendtmpValue;
    NeedDownloadData list;
    auto found = rowByType().find(gameType);
    if (found == rowByType().end()) return list;
    if (gameType == 94) logError("下载美味水果资源");
    const Row& row = *found->second;
    Walk walk{*this, list, lessonId};
    switch (row.scope) {
    case Scope::Whole: run(row.steps, gameData, walk); break;
    case Scope::Element:
        for (const auto& element : gameData["game_data"].items()) run(row.steps, element, walk);
        break;
    case Scope::Entry:
        // Two elements with three entries each run the row's steps six times; under Element scope
        // they would run twice.
        for (const auto& element : gameData["game_data"].items())
            for (const auto& entry : element["material_data"].items()) run(row.steps, entry, walk);
        break;
    }
    return list;
}

// Empty text comes back both for an empty address and for a file already held. The existence test
// uses the path without the suffix, and so does the result: when the list entry is "a.mp3.tmp",
// the caller still gets "a.mp3".
std::string DealGameData::addDownloadQueue(NeedDownloadData& list, const std::string& lessonId, const std::string& url,
                                           bool isMp4) {
    if (url.empty()) return {};
    const std::string path = LessonUtil::URLtoLessonPath(url, lessonId, isMp4);
    if (checkFileExit && holdsSource(path, url)) return {};
    list.add(url, isMp4 ? kMp4 : 0, savePathAppendtmp ? path + ".tmp" : path);
    return path;
}

void DownloadGameResource::describe(Type<DownloadGameResource>& type) {
    type.field("jsonData", &DownloadGameResource::jsonData);
}

// Reads the scene parameter, with empty text as the default, and stops with an error log when
// parsing yields nothing. The rest only logs; `data` is left for DownLoadResource to fill.
void DownloadGameResource::onCreated() {
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    const JsonNode parsed = JsonNode::parse(jsonData);
    if (!parsed.exists()) {
        logError("ERROR：数据异常！");
        return;
    }
    // The stage and the materials' lessons are read and not kept.
    const JsonNode& d = parsed["data"];
    logInfo("DownloadGameResource ai_stage={} materials={}", d["ai_stage"].asString(), d["materials"].size());
    for (const auto& m : d["materials"].items())
        logInfo("DownloadGameResource lesson_id={}", m["lesson_id"].asString());
}

// The assignment replaces `data`, so the guide files have to be added after it. The last argument
// gives the table's entries a ".tmp" path, while the guide entries carry the plain path.
void DownloadGameResource::DownLoadResource(const std::string& lessonId, const JsonNode& material) {
    data = DealGameData::Instance().SetDataForGame(material["game_group"], lessonId, material["game_type"].asInt(),
                                                   true, true);
    addDownloadQueue(lessonId, material["guide_audio"].asString(), false);
    addDownloadQueue(lessonId, material["guide_video"].asString(), true);
}

// Unlike the DealGameData method of the same name, this one ignores the two switches: it checks
// for a held file on every call and adds to the member `data`.
std::string DownloadGameResource::addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4) {
    if (url.empty()) return {};
    const std::string path = LessonUtil::URLtoLessonPath(url, lessonId, isMp4);
    if (holdsSource(path, url)) return {};
    data.add(url, isMp4 ? DealGameData::kMp4 : 0, path);
    logInfo("downloadUrl:{}", url);
    return path;
}

} // namespace pellomar
