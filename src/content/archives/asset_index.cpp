/*
 * Builds the lookup tables of the archives from two list files and answers searches in them.
 * ReadABFileList creates a package for a header line and an entry for an asset line; makeObj files
 * the entry under its full path, file name, routing paths and id. ReadABRelyList then adds
 * dependencies to packages that already exist. The index owns packages and entries through
 * unique_ptr lists, and the tables hold plain pointers to them, so nothing found here may be used
 * after the index is gone.
 */
#include "content/archives/asset_index.h"

#include "content/archives/text_lines.h"
#include "platform/archive/asset_archive.h"
#include "platform/io/files.h"
#include "utils/log/log.h"
#include "utils/records/c_int4.h"

#include <algorithm>

namespace pellomar::AssetBundleUtils {

std::map<std::string, std::string> o_unknownTypeDic;

namespace {
constexpr std::string_view kDataTag = "AssetBundleUtils.ABData";
constexpr std::string_view kObjTag = "AssetBundleUtils.ABObj";
constexpr std::string_view kHeader = "█";
constexpr std::string_view kRelyHeader = "➜";
constexpr std::string_view kSubMark = "▌";

// The zero id is recognised by its address, not its value; like a null pointer, it stands for no
// id.
bool isNullId(const CInt4* id) { return id == nullptr || id == CInt4::zero; }

std::string_view withoutTab(std::string_view line) {
    if (!line.empty() && line.front() == '\t') line.remove_prefix(1);
    return line;
}

/// The first entry, unless a kind is asked for and one of several has it exactly.
ABObj* choose(const std::vector<ABObj*>& list, std::optional<AssetKind> kind) {
    if (list.empty()) return nullptr;
    // A lone entry is returned even when its kind is not the one asked for, so a caller that needs
    // the kind must check it.
    if (list.size() == 1 || !kind) return list.front();
    for (ABObj* obj : list)
        if (obj->assetType == kind) return obj;
    return list.front();
}
} // namespace

ABPackage::ABPackage() = default;
ABPackage::~ABPackage() = default;

ABPackage* ABPackage::Set(const std::string& abName, const std::string& assetsDir, AssetIndex& index) {
    // A name found in the table returns its package unchanged, with the assetsDir it was created
    // with.
    if (auto it = index.m_abFileName_abPackageDic.find(abName); it != index.m_abFileName_abPackageDic.end())
        return it->second;
    auto package = std::make_unique<ABPackage>();
    package->abFileName = lowerAscii(abName);
    package->assetsDir = assetsDir;
    ABPackage* raw = package.get();
    index.m_abFileName_abPackageDic[raw->abFileName] = raw;
    index.packages_.push_back(std::move(package));
    return raw;
}

ABPackage* ABPackage::Get(const std::string& abName, AssetIndex& index) {
    auto it = index.m_abFileName_abPackageDic.find(abName);
    return it == index.m_abFileName_abPackageDic.end() ? nullptr : it->second;
}

void ABPackage::addRely(const std::string& name) {
    // Keeps the order of the lines and drops repeats; LoadPackage opens dependencies in this
    // order.
    if (std::find(relyDic.begin(), relyDic.end(), name) == relyDic.end()) relyDic.push_back(name);
}

ABObj* ABObj::Get(const std::string& assetsPath, AssetIndex& index) {
    if (auto it = index.m_assetsPath_abDic.find(assetsPath); it != index.m_assetsPath_abDic.end()) return it->second;
    return index.makeObj(assetsPath);
}

// Goes from the narrowest key to the widest: full path "assets/ui/panel.png", routing path
// "ui/panel", bare name "panel". A full path leads to one entry, so kind matters for the other
// two, which several assets can share.
ABObj* ABObj::Find(std::string_view path, std::optional<AssetKind> kind, const AssetIndex& index) {
    const std::string key = lowerAscii(path);
    if (auto it = index.m_assetsPath_abDic.find(key); it != index.m_assetsPath_abDic.end()) return it->second;
    if (auto it = index.m_loadPath_abDic.find(key); it != index.m_loadPath_abDic.end()) return choose(it->second, kind);
    if (auto it = index.m_fileName_abDic.find(key); it != index.m_fileName_abDic.end()) return choose(it->second, kind);
    return nullptr;
}

const std::vector<ABObj*>* ABObj::Find(const CInt4* id, const AssetIndex& index) {
    if (isNullId(id)) {
        Log::E(kObjTag, "加载失败................_onlyPath==" + (id ? id->ToString() : std::string("null")), false);
        return nullptr;
    }
    auto it = index.m_onlyPath_abDic.find(id);
    return it == index.m_onlyPath_abDic.end() ? nullptr : &it->second;
}

ABObj* ABObj::Find(const CInt4* id, std::optional<AssetKind> kind, const AssetIndex& index) {
    if (isNullId(id)) {
        Log::E(kObjTag, "加载失败................_onlyPath==" + (id ? id->ToString() : std::string("null")), false);
        return nullptr;
    }
    // The table is split by kind, so without one there is nothing to look in. Of several entries
    // with the same kind and id it holds the last registered.
    if (!kind) return nullptr;
    auto table = index.m_type_onlyPath_objDic.find(*kind);
    if (table == index.m_type_onlyPath_objDic.end()) return nullptr;
    auto it = table->second.find(id);
    return it == table->second.end() ? nullptr : it->second;
}

void ABObj::SetParent(ABPackage* package) {
    m_abPackage = package;
    if (package && std::find(package->abList.begin(), package->abList.end(), this) == package->abList.end())
        package->abList.push_back(this);
}

void ABObj::SetMultipleSubObj(const std::vector<std::string>& fields, AssetIndex& index) {
    // Having this table, even empty, marks the entry as one with sub-objects; AssetBundleData
    // fills it on the first load.
    multipleSubDic.emplace();
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string& sub = fields[i];
        index.m_assetsPath_abDic[assetsPath + "?" + sub] = this;
        index.m_fileName_abDic[fileName + "?" + sub].push_back(this);
        // Passing true keeps the path out of localPathList, which this loop is walking and which
        // must not grow meanwhile.
        for (const auto& routing : localPathList) index.addRoutingPath(routing + "?" + sub, this, true);
        index.SetCInt4Path(sub, this);
    }
}

AssetIndex::AssetIndex() = default;
AssetIndex::~AssetIndex() = default;

// Derives the names of an entry from its path: "Assets/UI/Panel.png" gives assetsPath
// "assets/ui/panel.png", fileName "panel" and, with "assets/" as an omitted prefix, the routing
// path "ui/panel".
ABObj* AssetIndex::makeObj(const std::string& path) {
    auto owned = std::make_unique<ABObj>();
    ABObj* obj = owned.get();
    objs_.push_back(std::move(owned));
    obj->assetsPath = lowerAscii(path);
    const std::string& p = obj->assetsPath;
    std::string name = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    obj->fileName = name;

    const auto dot = p.rfind('.');
    const bool hasSuffix = dot != std::string::npos && dot >= 1;
    const std::string stem = hasSuffix ? p.substr(0, dot) : p;
    obj->assetType = GetFileType_suffix(hasSuffix ? std::string_view(p).substr(dot + 1) : std::string_view());
    obj->isScene = obj->assetType == AssetKind::Scene;

    m_assetsPath_abDic[p] = obj;
    m_fileName_abDic[obj->fileName].push_back(obj);
    // A prefix is looked for anywhere in the stem, and everything up to its end is cut: "ui/"
    // turns "assets/ui/panel" into "panel". Each prefix found gives a routing path of its own.
    if (cfg.loadOmitPrefixArr)
        for (const auto& prefix : *cfg.loadOmitPrefixArr)
            if (auto at = stem.find(prefix); !prefix.empty() && at != std::string::npos)
                addRoutingPath(stem.substr(at + prefix.size()), obj, false);
    // Comes after assetType is set, because SetCInt4Path files the entry by kind as well.
    obj->onlyPath = SetCInt4Path(obj->fileName, obj);
    return obj;
}

void AssetIndex::addRoutingPath(const std::string& routingPath, ABObj* obj, bool isSubObject) {
    // Assets that differ in suffix alone, such as "ui/panel.png" and "ui/panel.lua", share a
    // routing path, so each path has a list, which takes an asset once.
    auto& list = m_loadPath_abDic[routingPath];
    for (ABObj* other : list)
        if (other->assetsPath == obj->assetsPath) return;
    list.push_back(obj);
    if (!isSubObject) obj->localPathList.push_back(routingPath);
}

const CInt4* AssetIndex::SetCInt4Path(const std::string& name, ABObj* obj) {
    const CInt4* id = CInt4::Get(name);
    if (isNullId(id)) return id;
    m_onlyPath_abDic[id].push_back(obj);
    // An entry of unknown kind can be found by id alone, not by id and kind.
    if (obj->assetType) m_type_onlyPath_objDic[*obj->assetType][id] = obj;
    return id;
}

void ABData::LoadData(const std::string& folder, AssetIndex& index) {
    Log::E(kDataTag, "加载AssetBundle配置信息..........." + folder, false);
    // The file list comes first: it creates the packages that the dependency list merely looks up.
    ReadFile(folder, ab_fileListFileName, index, &ReadABFileList);
    ReadFile(folder, ab_relyFileName, index, &ReadABRelyList);
}

void ABData::ReadFile(const std::string& folder, std::string_view fileName, AssetIndex& index,
                      void (*parser)(const std::string&, std::string_view, const std::vector<std::string>&,
                                     AssetIndex&)) {
    const std::string path = folder + std::string(fileName);
    Log::i(kDataTag, "读取配置文件........................." + path, false);
    auto text = readTextFile(path);
    if (!text) {
        Log::E(kDataTag, "配置文件.不存在........................" + path, false);
        return;
    }
    parser(folder, fileName, nonEmptyLines(*text), index);
}

void ABData::ReadABFileList(const std::string&, std::string_view, const std::vector<std::string>& lines,
                            AssetIndex& index) {
    ABPackage* current = nullptr;
    for (const auto& raw : lines) {
        std::string_view line = raw;
        if (line.starts_with(kHeader)) {
            // A header "█ui.ab█assets/ui/" splits into an empty piece, "ui.ab" and "assets/ui/",
            // hence the three fields.
            auto fields = splitAll(line, kHeader);
            if (fields.size() < 3) {
                Log::E(kDataTag, "错误..........info=" + raw + "..", false);
                continue;
            }
            current = ABPackage::Set(std::string(fields[1]), std::string(fields[2]), index);
            continue;
        }
        // An asset line before any archive header has nowhere to go.
        if (!current) continue;
        line = withoutTab(line);
        std::vector<std::string> fields;
        if (auto mark = line.find(kSubMark); mark != std::string_view::npos && mark > 0)
            for (auto piece : splitAll(line, kSubMark)) fields.emplace_back(piece);
        else fields.emplace_back(line);
        // Directory and name are joined with no separator added: "assets/ui/" and "panel.png" give
        // "assets/ui/panel.png".
        ABObj* obj = ABObj::Get(current->assetsDir + fields[0], index);
        obj->SetParent(current);
        // Must follow Get, which fills the localPathList that the sub-objects' routing paths are
        // built from.
        if (fields.size() > 1) obj->SetMultipleSubObj(fields, index);
    }
    for (const auto& [suffix, _] : o_unknownTypeDic) Log::E(kDataTag, "未知类型 。。。。............." + suffix, false);
}

void ABData::ReadABRelyList(const std::string&, std::string_view, const std::vector<std::string>& lines,
                            AssetIndex& index) {
    ABPackage* current = nullptr;
    // Hands the gathered names to relyArr, the list that LoadPackage reads. It runs at each header
    // and once more after the loop, or the last package would be left without its dependencies.
    auto close = [&] {
        if (current) current->relyArr = current->relyDic;
    };
    for (const auto& raw : lines) {
        std::string_view line = raw;
        std::string_view mark = line.starts_with(kRelyHeader) ? kRelyHeader
                                : line.starts_with(kHeader)   ? kHeader
                                                              : std::string_view();
        if (!mark.empty()) {
            close();
            // A package that the file list did not name gives null here, and its lines are passed
            // over.
            current = ABPackage::Get(std::string(line.substr(mark.size())), index);
            continue;
        }
        if (current) current->addRely(std::string(withoutTab(line)));
    }
    close();
}

} // namespace pellomar::AssetBundleUtils
