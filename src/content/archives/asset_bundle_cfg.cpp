/*
 * Reads sectioned text into optional lists and tables. LoadData fetches the file, LoadText cuts it
 * into sections, and the derived class's SetData picks the field for each key and passes the lines
 * to LoadDataArr or LoadDataDic. Fields add up over several loads, and one whose section has not
 * come up stays without a value. Keys that SetData does not know are skipped.
 */
#include "content/archives/asset_bundle_cfg.h"

#include "content/archives/text_lines.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr std::string_view kSection = "█";
constexpr std::string_view kPart = "〓";
} // namespace

bool AssetBundleCfg::LoadData(const std::string& folder) {
    // fileName() brings its own leading slash, so folder comes without a trailing one.
    loadPath = (folder.empty() ? folders().writable + "/AssetBundles" : folder) + fileName();
    auto text = readTextFile(loadPath);
    if (!text) {
        Log::E("AssetBundleCfg", "配置文件.不存在........................" + loadPath, false);
        return false;
    }
    LoadText(*text);
    return true;
}

void AssetBundleCfg::LoadText(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\r') text += c;
    for (auto& section : splitAll(text, kSection)) {
        auto pieces = splitAll(section, kPart);
        // A piece without "〓", such as the empty one before a leading "█", is no section.
        if (pieces.size() < 2) continue;
        SetData(std::string(pieces[0]), splitLinesLf(pieces[1]));
    }
}

void AssetBundleCfg::LoadDataArr(std::optional<std::vector<std::string>>& field,
                                 const std::vector<std::string>& lines) {
    // Starts from the items already read; a repeated item keeps its first place.
    std::vector<std::string> list = field.value_or(std::vector<std::string>{});
    for (auto& line : lines) {
        std::string item = lowerAscii(trim(line));
        if (item.empty() || std::find(list.begin(), list.end(), item) != list.end()) continue;
        list.push_back(std::move(item));
    }
    field = std::move(list);
}

void AssetBundleCfg::LoadDataDic(std::optional<CfgTable>& field, const std::vector<std::string>& lines) {
    CfgTable table = field.value_or(CfgTable{});
    for (auto& line : lines) {
        auto pieces = splitAll(line, "=");
        std::string key = lowerAscii(trim(pieces[0]));
        if (key.empty()) continue;
        std::string value = pieces.size() > 1 ? lowerAscii(trim(pieces[1])) : std::string();
        // "ui=interface" maps ui to interface, while "ui" and "ui=" map ui to itself; a later line
        // replaces an earlier one with the same key.
        table[key] = value.empty() ? key : value;
    }
    field = std::move(table);
}

void AssetBundleLoadCfg::SetData(const std::string& key, const std::vector<std::string>& lines) {
    if (key == "loadOmitPrefixArr") LoadDataArr(loadOmitPrefixArr, lines);
    else if (key == "assetRoutingDirDic") LoadDataDic(assetRoutingDirDic, lines);
}

void AssetBundleBuildCfg::SetData(const std::string& key, const std::vector<std::string>& lines) {
    if (key == "abBuildDirArr") LoadDataArr(abBuildDirArr, lines);
    else if (key == "abBuildLuaDirDic") LoadDataDic(abBuildLuaDirDic, lines);
    else if (key == "abBuildIgnoreDirArr") LoadDataArr(abBuildIgnoreDirArr, lines);
    else if (key == "abBuildIMergeDirDic") LoadDataDic(abBuildIMergeDirDic, lines);
}

} // namespace pellomar
