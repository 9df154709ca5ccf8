// The asset-archive index: which archive holds an asset asked for by a short path, a file name, a four-part id or
// its full path. Built from two files beside the archives:
//
//   ab-fileList.txt                        ab-rely.txt
//   █kit.ab█assets/kit/                    ➜games.ab
//   	buttons/round.png▌up▌down            	kit.ab
//   	backdrops/beach.png
//
// A header names an archive and the folder its asset lines are relative to; "▌" lists the sub-objects of a file.
// The dependency file lists, under each archive, the archives it needs.
#pragma once

#include "content/archives/asset_bundle_cfg.h"
#include "content/archives/asset_kind.h"
#include "platform/base/lifetime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

class AssetArchive;
class CInt4;

namespace AssetBundleUtils {

inline constexpr std::string_view ab_fileListFileName = "/ab-fileList.txt";
inline constexpr std::string_view ab_relyFileName = "/ab-rely.txt";
/// Suffixes that no kind is known for, seen by any index of the process.
extern std::map<std::string, std::string> o_unknownTypeDic;

class AssetIndex;
struct ABObj;

/// One archive file.
struct ABPackage {
    std::string abFileName; // lower case
    std::string assetsDir;  // as the index file writes it
    std::unique_ptr<AssetArchive> assetBundleObj;
    std::vector<ABObj*> abList;
    std::vector<std::string> relyDic; // in order of first appearance, each once
    std::vector<std::string> relyArr;
    bool isStartLoadAssetBundle = false;

    ABPackage();
    ~ABPackage();

    static ABPackage* Set(const std::string& abName, const std::string& assetsDir, AssetIndex& index);
    static ABPackage* Get(const std::string& abName, AssetIndex& index);
    void addRely(const std::string& name);
};

/// One asset file.
struct ABObj {
    std::string assetsPath; // lower case, with suffix
    std::string fileName;   // without folder or suffix
    std::optional<AssetKind> assetType;
    bool isScene = false;
    const CInt4* onlyPath = nullptr;
    ABPackage* m_abPackage = nullptr;
    std::vector<std::string> localPathList;
    /// Sub-objects of a multi-object file, by every key they are asked for; filled by the first load.
    std::optional<std::unordered_map<std::string, Ref<Asset>>> multipleSubDic;

    static ABObj* Get(const std::string& assetsPath, AssetIndex& index);
    static ABObj* Find(std::string_view path, std::optional<AssetKind> kind, const AssetIndex& index);
    static const std::vector<ABObj*>* Find(const CInt4* id, const AssetIndex& index);
    static ABObj* Find(const CInt4* id, std::optional<AssetKind> kind, const AssetIndex& index);

    void SetParent(ABPackage* package);
    void SetMultipleSubObj(const std::vector<std::string>& fields, AssetIndex& index);
    const std::string& ToString() const { return assetsPath; }
};

/// The lookup tables. They only grow.
class AssetIndex {
public:
    AssetIndex();
    virtual ~AssetIndex();
    AssetIndex(const AssetIndex&) = delete;

    AssetBundleLoadCfg cfg;
    std::string assetBundlRootPath;
    bool isUseAssetBundleLoad = false;

    std::map<std::string, ABPackage*> m_abFileName_abPackageDic;
    std::unordered_map<std::string, ABObj*> m_assetsPath_abDic;
    std::unordered_map<std::string, std::vector<ABObj*>> m_loadPath_abDic;
    std::unordered_map<std::string, std::vector<ABObj*>> m_fileName_abDic;
    std::unordered_map<const CInt4*, std::vector<ABObj*>> m_onlyPath_abDic;
    std::map<AssetKind, std::unordered_map<const CInt4*, ABObj*>> m_type_onlyPath_objDic;

    /// Archives in the order they were first named.
    const std::vector<std::unique_ptr<ABPackage>>& packages() const { return packages_; }

private:
    friend struct ABPackage;
    friend struct ABObj;
    ABObj* makeObj(const std::string& path);
    void addRoutingPath(const std::string& routingPath, ABObj* obj, bool isSubObject);
    const CInt4* SetCInt4Path(const std::string& name, ABObj* obj);

    std::vector<std::unique_ptr<ABPackage>> packages_;
    std::vector<std::unique_ptr<ABObj>> objs_;
};

/// Reads the two index files of a folder.
class ABData {
public:
    static void LoadData(const std::string& folder, AssetIndex& index);
    static void ReadFile(const std::string& folder, std::string_view fileName, AssetIndex& index,
                         void (*parser)(const std::string&, std::string_view, const std::vector<std::string>&,
                                        AssetIndex&));
    static void ReadABFileList(const std::string& folder, std::string_view fileName,
                               const std::vector<std::string>& lines, AssetIndex& index);
    static void ReadABRelyList(const std::string& folder, std::string_view fileName,
                               const std::vector<std::string>& lines, AssetIndex& index);
};

} // namespace AssetBundleUtils
} // namespace pellomar
