/*
 * Converts the two download records between memory and JSON. NeedDownloadData keeps three parallel
 * arrays in which one index describes one file: its address, type code and save path. add grows
 * them together, and fromJson cuts them to equal length. DownloadItemData holds one item's state,
 * size and progress, and its reader keeps the defaults for absent numbers.
 */
#include "content/lessons/download_records.h"

#include "core/state/application_data.h"

#include <algorithm>

namespace pellomar {

namespace {
JsonNode textArray(const std::vector<std::string>& list) {
    JsonNode out = JsonNode::array();
    for (const auto& s : list) out.add(JsonNode(s));
    return out;
}
std::vector<std::string> readTexts(const JsonNode& node) {
    std::vector<std::string> out;
    for (const auto& item : node.items()) out.push_back(item.asString());
    return out;
}
} // namespace

// Files should be added through here: pushing to one array alone would break the pairing by index
// and leave total stale.
void NeedDownloadData::add(std::string url, int type, std::string savePath) {
    _downloadUrlArr.push_back(std::move(url));
    types.push_back(type);
    _savePathArr.push_back(std::move(savePath));
    total = static_cast<int>(_downloadUrlArr.size());
}

JsonNode NeedDownloadData::toJson() const {
    JsonNode out = JsonNode::object();
    out.set("id", id);
    out.set("course_id", course_id);
    out.set("name", name);
    // An unset archive is written as null rather than empty text, which keeps it distinct from an
    // address that is set but empty.
    out.set("zip_url", zip_url ? JsonNode(*zip_url) : JsonNode(nullptr));
    out.set("zip_savaPath", zip_savaPath);
    out.set("total", total);
    out.set("_downloadUrlArr", textArray(_downloadUrlArr));
    JsonNode codes = JsonNode::array();
    for (int t : types) codes.add(JsonNode(t));
    out.set("types", std::move(codes));
    out.set("_savePathArr", textArray(_savePathArr));
    return out;
}

NeedDownloadData NeedDownloadData::fromJson(const JsonNode& node) {
    NeedDownloadData d;
    d.id = node["id"].asString();
    d.course_id = node["course_id"].asString();
    d.name = node["name"].asString();
    if (node["zip_url"].exists()) d.zip_url = node["zip_url"].asString();
    d.zip_savaPath = node["zip_savaPath"].asString();
    d._downloadUrlArr = readTexts(node["_downloadUrlArr"]);
    d._savePathArr = readTexts(node["_savePathArr"]);
    for (const auto& t : node["types"].items()) d.types.push_back(t.asInt());
    // Uneven arrays are cut to the shortest: 5 addresses, 4 paths and 5 types keep 4 files. total
    // comes from that count, and the stored "total" is not read.
    const std::size_t n = std::min({d._downloadUrlArr.size(), d._savePathArr.size(), d.types.size()});
    d._downloadUrlArr.resize(n);
    d._savePathArr.resize(n);
    d.types.resize(n);
    d.total = static_cast<int>(n);
    return d;
}

// instrumentype is taken from the application state at the moment of construction; a record read
// by fromJson gets the stored value instead.
DownloadItemData::DownloadItemData(std::string name, int state, float progressValue, std::string size)
    : stateInt(state), coursenameStr(std::move(name)), sizeStr(std::move(size)),
      instrumentype(ApplicationData::Instance().instrumentTypeString()), progress(progressValue) {
    itemPath = kItemPath;
}

// Whole units of 1024 x 1024 bytes, rounded down: 5000000 bytes give "4M" and 1000 bytes "0M". A
// negative count is treated as 0.
std::string DownloadItemData::sizeText(std::int64_t bytes) {
    return std::to_string(std::max<std::int64_t>(bytes, 0) / 1048576) + "M";
}

JsonNode DownloadItemData::toJson() const {
    JsonNode out = JsonNode::object();
    out.set("stateInt", stateInt);
    out.set("lessonId", lessonId);
    out.set("coursenameStr", coursenameStr);
    out.set("sizeStr", sizeStr);
    out.set("type", type);
    out.set("ids", textArray(ids));
    out.set("progress", progress);
    out.set("instrumentype", instrumentype);
    out.set("courseid", courseid);
    return out;
}

DownloadItemData DownloadItemData::fromJson(const JsonNode& node) {
    DownloadItemData d;
    // The numbers are guarded by has, so a missing key leaves the member's default in place; the
    // texts are read without that check.
    if (node.has("stateInt")) d.stateInt = node["stateInt"].asInt();
    d.lessonId = node["lessonId"].asString();
    d.coursenameStr = node["coursenameStr"].asString();
    d.sizeStr = node["sizeStr"].asString();
    if (node.has("type")) d.type = node["type"].asInt();
    d.ids = readTexts(node["ids"]);
    if (node.has("progress")) d.progress = node["progress"].asFloat();
    d.instrumentype = node["instrumentype"].asString();
    d.courseid = node["courseid"].asString();
    return d;
}

} // namespace pellomar
