/*
 * Packs source folders into zip archives, one for each top folder or merged group, and writes the
 * text lists that describe them. A plan first settles which file goes where; archives are then
 * written, stale ones removed, and the file, prefix and dependency lists made from the same plan.
 * Games can go to a folder of their own with their own lists. The MD5 list comes last because it
 * reads the finished output, and the version moves on only when that content differs or a version
 * is given. Failures gather in one report while the work goes on.
 */
#include "pack/pack.h"

#include "content/archives/asset_index.h"
#include "content/archives/text_lines.h"
#include "content/minigames/little_game_type_list.h"
#include "content/update/file_tool.h"
#include "platform/archive/zip.h"
#include "platform/data/digest.h"
#include "platform/io/files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace pellomar::pack {

namespace {
using AssetsUplate::FileTool;

struct SourceFile {
    std::string relative; // as found, "/"-separated
    fs::path file;
};

// The sorted maps fix the order of archives and entries, so unchanged sources give the same lists
// from run to run.
struct Plan {
    std::map<std::string, std::vector<SourceFile>> archives; // archive name → files, sorted by path
    std::map<std::string, std::string> folderOf;             // archive name → asset folder ("kit")
    std::map<std::string, std::vector<SourceFile>> games;    // game folder → files, when packed apart
};

// A rule with a leading dot matches the end of the path; another matches a file name, a whole path
// or a folder with all below it. So ".psd" drops "kit/a.psd" and "kit/raw" drops "kit/raw/b.png".
// Only the path is lowered here, so rules must be in lower case.
bool ignored(const std::string& relative, const std::vector<std::string>& rules) {
    const std::string lower = lowerAscii(relative);
    const std::string name = lower.substr(lower.rfind('/') == std::string::npos ? 0 : lower.rfind('/') + 1);
    for (const auto& rule : rules) {
        if (rule.starts_with('.') && lower.ends_with(rule)) return true;
        if (name == rule || lower == rule || lower.starts_with(rule + "/")) return true;
    }
    // Hidden folders and files (build stamps, editor files) are not assets.
    return lower.starts_with('.') || lower.find("/.") != std::string::npos;
}

Plan plan(const PackSettings& settings, const AssetBundleBuildCfg& cfg) {
    std::map<std::string, SourceFile> files; // later roots replace earlier ones
    for (const auto& root : settings.sources) {
        std::error_code ec;
        // A source that is missing or not a folder is skipped without a failure.
        if (!fs::is_directory(root, ec)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string relative = fs::relative(entry.path(), root, ec).generic_string();
            if (relative.find('/') == std::string::npos) continue; // top-level files are not assets
            if (cfg.abBuildIgnoreDirArr && ignored(relative, *cfg.abBuildIgnoreDirArr)) continue;
            // The key is lower case, so "Kit/A.png" in a later root replaces "kit/a.png" in an
            // earlier one, while the file's own spelling is kept for reading.
            files[lowerAscii(relative)] = {relative, entry.path()};
        }
    }
    Plan result;
    for (auto& [key, file] : files) {
        const std::string folder = key.substr(0, key.find('/'));
        // Without a separate games output, "games" is packed like other folders. With one, its
        // files bypass the folder list and the merging below.
        if (!settings.gamesOutput.empty() && folder == "games") {
            const std::string rest = key.substr(folder.size() + 1);
            if (rest.find('/') == std::string::npos) continue; // a loose file of the games folder is no game's
            // "games/chess/board.png" leaves "chess/board.png", so the file goes to the game
            // "chess".
            result.games[rest.substr(0, rest.find('/'))].push_back(file);
            continue;
        }
        // A missing or empty list lets all folders through.
        if (cfg.abBuildDirArr && !cfg.abBuildDirArr->empty() &&
            std::find(cfg.abBuildDirArr->begin(), cfg.abBuildDirArr->end(), folder) == cfg.abBuildDirArr->end())
            continue;
        // A folder "ui" merged into "common" goes to "common.ab"; without a merge it becomes
        // "ui.ab".
        std::string archive = folder;
        if (cfg.abBuildIMergeDirDic)
            if (auto it = cfg.abBuildIMergeDirDic->find(folder); it != cfg.abBuildIMergeDirDic->end())
                archive = it->second;
        archive += ".ab";
        result.archives[archive].push_back(file);
        result.folderOf.emplace(archive, folder);
    }
    return result;
}

std::string entryName(const SourceFile& file) { return "assets/" + lowerAscii(file.relative); }

// False when either file cannot be read, so the new archive then replaces the old.
bool sameBytes(const std::string& a, const std::string& b) {
    auto x = readFile(a), y = readFile(b);
    return x && y && *x == *y;
}

/// Writes a file only when its text changed, so that nothing downstream rebuilds for nothing.
bool writeIfChanged(const std::string& path, const std::string& text, PackReport& report) {
    if (auto old = readTextFile(path); old && *old == text) return true;
    if (!writeFileAtomic(path, text)) {
        report.failures.push_back("cannot write " + path);
        return false;
    }
    return true;
}

// Builds beside the target and swaps at the end, so a failure on the way leaves the former archive
// in place.
bool writeArchive(const std::string& path, const std::vector<SourceFile>& files, PackReport& report) {
    const std::string temp = path + ".part";
    auto zip = ZipWriter::create(temp);
    if (!zip) {
        report.failures.push_back("cannot create " + temp);
        return false;
    }
    zip->setCompressionLevel(6);
    for (const auto& file : files)
        if (!zip->addFile(entryName(file), file.file.string(), 0)) {
            report.failures.push_back("cannot add " + file.file.string());
            return false;
        }
    std::string error;
    if (!zip->close(&error)) {
        report.failures.push_back(path + ": " + error);
        return false;
    }
    std::error_code ec;
    // An equal archive is thrown away and the old file left untouched, with its modification time.
    if (fileExists(path) && sameBytes(temp, path)) {
        fs::remove(temp, ec);
        ++report.unchanged;
        return true;
    }
    // Both names are in one folder, so the rename replaces the old archive in a single step.
    fs::rename(temp, path, ec);
    if (ec) {
        report.failures.push_back(path + ": " + ec.message());
        return false;
    }
    ++report.written;
    return true;
}

// A "kit.ab" holding "kit/a.png" gives the line "█kit.ab█assets/" and below it a tab and
// "kit/a.png". The paths lack the "assets/" that the heading carries.
std::string fileListText(const Plan& plan) {
    std::string text;
    for (const auto& [archive, files] : plan.archives) {
        text += "█" + archive + "█assets/\n";
        for (const auto& file : files) text += "\t" + lowerAscii(file.relative) + "\n";
    }
    return text;
}

std::string loadCfgText(const Plan& plan) {
    std::string text = "█loadOmitPrefixArr〓\n";
    std::set<std::string> folders;
    // The set drops repeats, as one folder may stand for several entries, and sorts the prefixes.
    for (const auto& [archive, folder] : plan.folderOf) folders.insert(folder);
    for (const auto& folder : folders) text += "assets/" + folder + "/\n";
    text += "assets/\n〓\n";
    return text;
}

/// An archive depends on the archives whose assets its text files name.
/// The quoted texts of a script, JSON or text file, which may name other files; none for other files.
std::vector<std::string> quotedTextsOf(const SourceFile& file) {
    // The suffix is compared in lower case, so "A.LUA" is read too. An unreadable file yields no
    // names.
    const std::string suffix = lowerAscii(file.file.extension().string());
    if (suffix != ".lua" && suffix != ".json" && suffix != ".txt") return {};
    auto content = readTextFile(file.file.string());
    return content ? quotedTexts(*content) : std::vector<std::string>{};
}

std::string relyText(const Plan& plan, const std::string& fileList, const std::string& loadCfg) {
    // The index is filled from the two texts of this run, not from the output folder, so the
    // dependencies agree with the lists written beside them.
    AssetBundleUtils::AssetIndex index;
    index.cfg.LoadText(loadCfg);
    AssetBundleUtils::ABData::ReadABFileList("", "", nonEmptyLines(fileList), index);
    std::string text;
    for (const auto& [archive, files] : plan.archives) {
        std::set<std::string> needs;
        for (const auto& file : files) {
            for (const auto& quoted : quotedTextsOf(file)) {
                auto* obj = AssetBundleUtils::ABObj::Find(quoted, std::nullopt, index);
                // Texts that match no asset are passed over, and so are assets in the archive
                // itself.
                if (obj && obj->m_abPackage && obj->m_abPackage->abFileName != archive)
                    needs.insert(obj->m_abPackage->abFileName);
            }
        }
        // An archive that needs no other gets no entry.
        if (needs.empty()) continue;
        text += "➜" + archive + "\n";
        for (const auto& need : needs) text += "\t" + need + "\n";
    }
    return text;
}

/// The game folders a game's text files name ("games/<folder>/..."), other than its own.
std::set<std::string> gameNeeds(const std::string& own, const std::vector<SourceFile>& files,
                                const std::map<std::string, std::vector<SourceFile>>& games) {
    std::set<std::string> needs;
    for (const auto& file : files) {
        for (const auto& quoted : quotedTextsOf(file)) {
            std::string path = lowerAscii(quoted);
            // Both "assets/games/Chess/a.png" and "games/chess/a.png" come out as "chess"; 7 and 6
            // are the lengths of the two prefixes.
            if (path.starts_with("assets/")) path = path.substr(7);
            if (!path.starts_with("games/")) continue;
            const std::string rest = path.substr(6);
            const std::string folder = rest.substr(0, rest.find('/'));
            // Only games packed in this run count, so a path to an unknown folder adds nothing.
            if (folder != own && games.count(folder)) needs.insert(folder);
        }
    }
    return needs;
}

void packGames(const PackSettings& settings, const Plan& packing, PackReport& report) {
    const std::string& out = settings.gamesOutput;
    if (!makeFolders(out)) {
        report.failures.push_back("cannot make " + out);
        return;
    }
    std::string fileList, rely, md5List = "█\n", packaged;
    for (const auto& [folder, files] : packing.games) {
        const std::string archive = folder + ".ab";
        const std::string path = out + "/" + archive;
        report.archives.push_back(archive);
        // A game whose archive failed is left out of the lists below, while the others go on.
        if (!writeArchive(path, files, report)) continue;
        // A folder may serve several game types; their numbers are joined by commas, and "null"
        // stands for none.
        std::string types;
        for (const auto& info : LittleGameTypeList::gameInfoArr())
            if (info.gameDirName == folder) types += (types.empty() ? "" : ",") + std::to_string(info.gameType);
        const std::string assetsDir = "assets/games/" + folder + "/";
        fileList += "█" + (types.empty() ? std::string("null") : types) + "█" + folder + "█" + assetsDir + "\n";
        // The relative path has no "assets/", hence the 7 less: "assets/games/chess/" has 19
        // characters, and cutting 12 from "games/chess/board.png" leaves "board.png".
        for (const auto& file : files) fileList += "\t" + lowerAscii(file.relative).substr(assetsDir.size() - 7) + "\n";
        if (auto needs = gameNeeds(folder, files, packing.games); !needs.empty()) {
            rely += "➜" + folder + "\n";
            for (const auto& need : needs) rely += "\t" + need + "\n";
        }
        // Taken after writeArchive, since it must describe the archive that is now in place.
        const auto md5 = md5OfFile(path).value_or("");
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        // The same text goes into the game's side file and the common list, so the two agree.
        const std::string side = md5 + "█" + std::to_string(ec ? 0 : size);
        writeIfChanged(path + ".txt", side, report);
        md5List += "\t" + side + "█" + archive + "\n";
        packaged += "/" + archive + "\n/" + archive + ".txt\n";
    }
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(out, ec)) {
        std::string name = entry.path().filename().string();
        // Cutting ".txt" turns "old.ab.txt" into "old.ab", so a side file is removed with the
        // archive it belongs to. Other files in the folder are left alone.
        if (name.ends_with(".ab.txt")) name.resize(name.size() - 4);
        if (name.ends_with(".ab") && !packing.games.count(name.substr(0, name.size() - 3)))
            fs::remove(entry.path(), ec);
    }
    writeIfChanged(out + "/ab-fileList.txt", fileList, report);
    writeIfChanged(out + "/ab-rely.txt", rely, report);
    writeIfChanged(out + "/LittleGame_routingTable.txt", "", report);
    writeIfChanged(out + "/LittleGame_routingABRely.txt", "", report);
    writeIfChanged(out + "/ab-md5List.xen", md5List, report);
    writeIfChanged(out + "/fileList.txt", packaged, report);
}
} // namespace

// Pairs a quote with the next one of the same kind. Only texts with a slash and without a line
// break are kept: "kit/a.png" is, "red" is not.
std::vector<std::string> quotedTexts(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char quote = text[i];
        if (quote != '"' && quote != '\'') continue;
        const std::size_t end = text.find(quote, i + 1);
        // An unpaired quote ends the scan.
        if (end == std::string::npos) break;
        std::string inner = text.substr(i + 1, end - i - 1);
        if (!inner.empty() && inner.find('\n') == std::string::npos && inner.find('/') != std::string::npos)
            out.push_back(std::move(inner));
        // Continues after the closing quote, which would otherwise be taken for an opening one.
        i = end;
    }
    return out;
}

PackReport packAll(const PackSettings& settings) {
    PackReport report;
    AssetBundleBuildCfg cfg;
    // Without a config, or with one that cannot be read, the default settings apply.
    if (!settings.buildConfig.empty())
        if (auto text = readTextFile(settings.buildConfig)) cfg.LoadText(*text);
    const Plan packing = plan(settings, cfg);
    if (!makeFolders(settings.output)) {
        report.failures.push_back("cannot make " + settings.output);
        return report;
    }
    for (const auto& [archive, files] : packing.archives) {
        report.archives.push_back(archive);
        // The result is not needed here: a failure is already in the report, and the other
        // archives are still made.
        writeArchive(settings.output + "/" + archive, files, report);
    }
    if (!settings.gamesOutput.empty()) packGames(settings, packing, report);
    // Archives that are no longer made leave the tree.
    std::error_code ec;
    // Must run before the MD5 list is made, or removed archives would still be listed. An archive
    // that failed to build is in the plan, so its former file stays.
    for (auto& entry : fs::directory_iterator(settings.output, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".ab" && !packing.archives.count(name)) fs::remove(entry.path(), ec);
    }
    // Kept in variables because relyText reads the same two texts that are written out.
    const std::string fileList = fileListText(packing);
    const std::string loadCfg = loadCfgText(packing);
    writeIfChanged(settings.output + std::string(AssetBundleUtils::ab_fileListFileName), fileList, report);
    writeIfChanged(settings.output + "/AssetBundleLoadCfg.txt", loadCfg, report);
    writeIfChanged(settings.output + std::string(AssetBundleUtils::ab_relyFileName),
                   relyText(packing, fileList, loadCfg), report);

    // Reads the output folder, so all writing and removing above has to be done by now. The
    // published list is the one saved by an earlier run.
    AssetsUplate::Md5List list = FileTool::GetMd5Dic(settings.output);
    const AssetsUplate::Md5List published = FileTool::FileMd5DicReadTxt_File(settings.output);
    auto sameList = [&] {
        // Equal sizes, with each new record found unchanged in the old list, mean that nothing was
        // added, removed or altered.
        if (published.size() != list.size()) return false;
        for (const auto& record : list) {
            const auto* old = published.find(record.m_path);
            if (!old || !old->sameContent(record)) return false;
        }
        return true;
    };
    const auto oldVersion = FileTool::readVersion(settings.output);
    // A given version wins even when nothing changed, and the list is then saved again.
    if (settings.version) {
        report.version = *settings.version;
    } else if (oldVersion && sameList()) {
        // Nothing changed, so the old version stands and the MD5 list is not rewritten.
        report.version = std::to_string(*oldVersion);
        return report;
    } else {
        const int64_t now = FileTool::parseVersion(FileTool::GetVersionTime()).value_or(0);
        // Keeps versions rising even if the clock is behind: with an old version of 500 and a time
        // of 400 the new one is 501, and with a time of 600 it is 600.
        report.version = std::to_string(oldVersion ? std::max(now, *oldVersion + 1) : now);
    }
    if (!FileTool::FileMd5DicSaveToTxt(list, report.version, settings.output))
        report.failures.push_back("cannot write the MD5 list of " + settings.output);
    return report;
}

} // namespace pellomar::pack
