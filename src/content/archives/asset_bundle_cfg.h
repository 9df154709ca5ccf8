// The archive configuration files: the load configuration beside the archives (path prefixes that cut routing
// paths) and the build configuration that the packer reads. Both share one format:
//
//   █loadOmitPrefixArr〓
//   assets/
//   〓█assetRoutingDirDic〓
//   ui=interface
//   〓
//
// Blanks, tabs and carriage returns are dropped everywhere; "█" starts a section, its key runs to the first "〓"
// and its lines to the second.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// A table read from a section, gone through from the greatest key to the least.
using CfgTable = std::map<std::string, std::string, std::greater<>>;

class AssetBundleCfg {
public:
    virtual ~AssetBundleCfg() = default;

    /// The path of the file last read.
    std::string loadPath;

    virtual std::string fileName() const = 0;
    virtual void SetData(const std::string& key, const std::vector<std::string>& lines) = 0;

    /// Reads `folder` + `fileName()` (the writable data folder's "AssetBundles" for an empty folder) and adds its
    /// sections to what was read before. False, after a log line, when the file is missing or unreadable.
    bool LoadData(const std::string& folder);
    /// The same, over text already read.
    void LoadText(std::string_view text);

    static void LoadDataArr(std::optional<std::vector<std::string>>& field, const std::vector<std::string>& lines);
    static void LoadDataDic(std::optional<CfgTable>& field, const std::vector<std::string>& lines);
};

class AssetBundleLoadCfg final : public AssetBundleCfg {
public:
    std::string fileName() const override { return "/AssetBundleLoadCfg.txt"; }
    void SetData(const std::string& key, const std::vector<std::string>& lines) override;

    std::optional<std::vector<std::string>> loadOmitPrefixArr;
    std::optional<CfgTable> assetRoutingDirDic;
};

class AssetBundleBuildCfg final : public AssetBundleCfg {
public:
    std::string fileName() const override { return "/AssetBundleBuildCfg.txt"; }
    void SetData(const std::string& key, const std::vector<std::string>& lines) override;

    std::optional<std::vector<std::string>> abBuildDirArr;
    std::optional<std::vector<std::string>> abBuildIgnoreDirArr;
    std::optional<CfgTable> abBuildLuaDirDic;
    std::optional<CfgTable> abBuildIMergeDirDic;
    CfgTable luaTmpPath_nullDic;
};

} // namespace pellomar
