/*
 * Builds the mini-game catalogue and the table of current archive versions from text lists, then
 * brings the stored archives in line with that table. Init copies packaged files on a first run
 * and requests the lists through HttpReq, which takes them from a server or a local folder and
 * hands their lines to the Read functions. ReadABMd5 fills fileMd5Dic, which
 * CopyCurrentPackagedArchives and ClearOblFile then compare with the files on disk. A count of
 * open requests decides when the callbacks given to whenReady run.
 */
#include "content/minigames/handle_data.h"

#include "content/archives/text_lines.h"
#include "content/minigames/handle_download_ab_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/update/assets_update_part.h"
#include "core/net/api_sender.h"
#include "core/state/app_config.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar::LittleGameAssetsTools {

namespace {
// In UTF-8 these marks take several bytes each, so the parsers step over them by size() and not by
// one character.
constexpr std::string_view kHeader = "█";
constexpr std::string_view kRelyHeader = "➜";
constexpr std::string_view kFolderHeader = "◆";

// Readiness needs both: started tells that Init has been called, and pending counts the readers
// still to be answered. Zero pending alone would also be true before Init.
int pending = 0;
bool started = false;
std::vector<std::function<void()>> waiters;

void settle() {
    if (!started || pending > 0) return;
    // The list is emptied before the calls are run, so that a callback may call whenReady again
    // without changing the vector being walked.
    auto calls = std::move(waiters);
    waiters.clear();
    for (auto& call : calls)
        if (call) call();
}

/// A request of `Init` that the readiness waits for.
HandleData::Reader counted(HandleData::Reader reader) {
    // The count goes up when the wrapper is made, not when the request is sent. The wrapper
    // therefore has to be called exactly once, or the waiters would be kept waiting or released
    // too early.
    ++pending;
    return [reader = std::move(reader)](const HandleData::Lines& lines, bool ok) {
        // Counted off also when the reader throws, so that the waiters are never left waiting.
        try {
            reader(lines, ok);
        } catch (...) {
            --pending;
            settle();
            throw;
        }
        --pending;
        settle();
    };
}

std::string_view withoutTab(std::string_view line) {
    if (!line.empty() && line.front() == '\t') line.remove_prefix(1);
    return line;
}

std::string withoutAb(std::string name) {
    if (name.size() >= 3 && name.ends_with(".ab")) name.resize(name.size() - 3);
    return name;
}

/// An archive name from a list: one plain file name, so that its files stay in the mini-game folder.
bool plainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Run when a list moves on to another package and again at its end. It copies the whole of
// relyDic, so what an earlier list added for the package is kept as well.
void closeRely(GamePackage* current) {
    if (current) current->package->relyArr = current->package->relyDic;
}

std::optional<std::string> readLocal(const std::string& path) { return readTextFile(path); }

bool isRemote(const std::string& base) { return base.starts_with("http://") || base.starts_with("https://"); }
} // namespace

void FileUpdateInfo::Init(const std::string& md5_, std::int64_t fileSize_, const std::string& downloadUrl_,
                          int version_) {
    md5 = md5_;
    fileSize = fileSize_;
    downloadUrl = downloadUrl_;
    version = version_;
    if (version != 0) log("增量版本.............." + downloadUrl + "...." + path + "..");
}

std::string& HandleData::packagedFolderOverride() {
    static std::string folder;
    return folder;
}

std::string HandleData::packagedFolder() {
    // An override wins without any check of the disk.
    if (!packagedFolderOverride().empty()) return packagedFolderOverride();
    std::string p = folders().packaged;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const std::string packaged = p + "/AssetBundle_LittleGames";
    std::error_code ec;
    if (fs::is_directory(packaged, ec)) return packaged;
    // The packer's output beside the program, as the main archives are found.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at root/bin/app is looked for in root/packaged/AssetBundle_LittleGames. If
        // that is no folder either, the first path is returned although it may not exist; reading
        // its file list then fails, which the copy functions handle.
        const fs::path beside = program.parent_path().parent_path() / "packaged" / "AssetBundle_LittleGames";
        if (fs::is_directory(beside, ec)) return beside.generic_string();
    }
    return packaged;
}

void HandleData::Init(const std::string& url) {
    // Later calls change nothing, not even the address, because the first one has already set it
    // and sent the requests.
    if (isInitEnd) return;
    isInitEnd = true;
    if (!url.empty()) downloadUrl = url;
    while (downloadUrl.size() > 1 && downloadUrl.back() == '/') downloadUrl.pop_back();
    logError("小游戏ab包.init.data.......网络资源路径....." + downloadUrl);
    started = true;
    if (!isUseAssetBundleLoad()) {
        // Without bundle loading no list is requested, so whoever waits is released at once.
        settle();
        return;
    }
    // Without a server the index is read from what the device holds.
    if (!isUseNetworkUpdate() || downloadUrl.empty()) downloadUrl = persistentLoadPath();
    // Has to come before the requests: when the index is read from the device, the lists copied
    // here on a first run are the ones about to be read.
    CopyPackagedFiles();
    // Captured by value in the readers, so that nested requests and version records keep the
    // address Init began with, even if downloadUrl changes meanwhile.
    const std::string base = downloadUrl;
    // Local lists are answered inside HttpReq. Without this extra count, pending would go from 1
    // to 0 after the first list and release the waiters while others had not been requested yet;
    // with it, it goes from 2 back to 1.
    ++pending; // the start itself, so that an answer given at once does not settle early
    HttpReq(base, ab_fileListFileName, counted([base](const Lines& lines, bool) {
                ReadABFileList(lines);
                // The dependency lists are requested from inside the file list's reader because
                // they look packages up in the catalogue that it fills. They are counted before
                // the outer reader is counted off, so pending can't touch zero in between.
                HttpReq(base, ab_relyFileName, counted([](const Lines& l, bool) { ReadABRelyList(l); }), true);
                HttpReq(base, ab_routingABRelyFileName, counted([](const Lines& l, bool) { ReadRoutingABRelyList(l); }),
                        true);
            }),
            true);
    HttpReq(base, ab_routingTableFileName, counted([](const Lines& lines, bool) { ReadRoutingList(lines); }), true);
    // A missing list is not reported as an exception here, since the older list name is tried
    // next. The copying and clearing need a filled fileMd5Dic, so they run only after ReadABMd5
    // has accepted a list.
    HttpReq(base, ab_md5ListFileName, counted([base](const Lines& lines, bool ok) {
                if (ok) {
                    if (ReadABMd5(lines, base, 0)) {
                        CopyCurrentPackagedArchives();
                        ClearOblFile();
                    }
                    return;
                }
                HttpReq(base, ab_listFileName, counted([base](const Lines& l, bool ok2) {
                            if (ok2 && ReadABMd5(l, base, 0)) {
                                CopyCurrentPackagedArchives();
                                ClearOblFile();
                            }
                        }),
                        true);
            }),
            false);
    --pending;
    settle();
}

// Reads the same lists from a folder directly, without the readiness count or the copying of
// packaged files. The version table is emptied first; a list that can't be read is skipped. As in
// Init, the file list comes before the lists that look up its packages.
void HandleData::InitCoreDataFileLoad(const std::string& rootPath) {
    fileMd5Dic.clear();
    auto read = [&](std::string_view name) -> std::optional<Lines> {
        auto text = readLocal(rootPath + std::string(name));
        if (!text) return std::nullopt;
        std::string t = *text;
        std::erase(t, '\r');
        return splitLinesLf(t);
    };
    if (auto l = read(ab_fileListFileName)) ReadABFileList(*l);
    if (auto l = read(ab_relyFileName)) ReadABRelyList(*l);
    if (auto l = read(ab_routingTableFileName)) ReadRoutingList(*l);
    if (auto l = read(ab_routingABRelyFileName)) ReadRoutingABRelyList(*l);
    if (auto l = read(ab_md5ListFileName))
        if (ReadABMd5(*l, rootPath, 0)) ClearOblFile();
}

void HandleData::IncrementInit(const std::string& version) {
    int number = 0;
    auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), number);
    // The whole text must be one number: from_chars stops at the first other character, so "12a"
    // is caught by comparing `end` with the end of the text. An empty, negative or overflowing
    // value is refused too.
    if (version.empty() || ec != std::errc() || end != version.data() + version.size() || number < 0) {
        logError("增量版本..不是数字.........." + version);
        return;
    }
    // An incremental list lies beside the base address, with the version after a dot: version "7"
    // reads from the base address followed by ".7". It needs downloadUrl as Init set it.
    const std::string address = downloadUrl + "." + version;
    logError("增量ab包........." + address);
    HttpReq(
        address, ab_md5ListFileName,
        [address, number](const Lines& lines, bool ok) {
            // The number goes along as the records' version, so these entries replace those of the
            // base list, which were read as version 0.
            if (ok && ReadABMd5(lines, address, number)) ClearOblFile();
        },
        true);
}

void HandleData::HttpReq(const std::string& base, std::string_view fileName, Reader reader, bool failIsError) {
    const std::string name(fileName);
    logError("HttpReq请求Cfg...." + base + name);
    // The reader is not called at all in this case, so a counted reader must not be passed while
    // bundle loading is off.
    if (!isUseAssetBundleLoad()) return;
    // Shared by local and remote answers, so both give the same lines and logs. Carriage returns
    // are dropped first, so lists with Windows line ends parse alike.
    auto finish = [base, name, reader, failIsError](bool ok, const std::string& text) {
        logError("__________HttpReq请求Cfg.完成.........请求是否成功==" + std::string(ok ? "True" : "False") +
                 "........" + base + name);
        if (!ok) {
            if (failIsError) logEx(base + name + ".....下载失败");
            else logError(base + name + ".....下载失败");
            // On failure the reader is still called, with no lines and false, so that it can try
            // another list and be counted off.
            reader({}, false);
            return;
        }
        std::string t = text;
        std::erase(t, '\r');
        try {
            reader(splitLinesLf(t), true);
        } catch (const std::exception& e) { Log::Ex("LittleGameAssetsTools", base + name + "...解析错误", e); }
    };
    if (!isRemote(base)) {
        // A local answer arrives before HttpReq returns, so a caller can't count on having time to
        // set anything up after the call. Base and name are joined with nothing in between.
        auto text = readLocal(base + name);
        finish(text.has_value(), text.value_or(""));
        return;
    }
    ApiSender::send(HttpMethod::Get, base, name, {}, detached(finish));
}

void HandleData::ReadABFileList(const Lines& lines) {
    Catalogue& c = catalogue();
    GamePackage* current = nullptr;
    for (const auto& raw : lines) {
        if (raw.empty()) continue;
        std::string_view line = raw;
        if (line.starts_with(kHeader)) {
            auto parts = splitAll(line, kHeader);
            // Cleared before the header is checked, so that lines under a bad header are dropped
            // and do not end up in the package above it.
            current = nullptr;
            if (parts.size() <= 3 || !plainName(trim(parts[2]))) {
                logError("错误..........info=" + raw + "..");
                continue;
            }
            current = &c.Get(std::string(trim(parts[2])), std::string(trim(parts[3])));
            continue;
        }
        if (!current) continue;
        const std::string rest(withoutTab(line));
        if (rest.empty()) continue;
        // The key is the package's assetsDir followed by the line, in lower case: "Farm/" and
        // "Cow.png" give "farm/cow.png".
        ABObj* obj = ABObj::Get(lowerAscii(current->package->assetsDir + rest), c);
        obj->SetParent(current->package);
    }
}

void HandleData::ReadABRelyList(const Lines& lines) {
    Catalogue& c = catalogue();
    GamePackage* current = nullptr;
    for (const auto& raw : lines) {
        if (raw.empty()) continue;
        std::string_view line = raw;
        std::string_view mark = line.starts_with(kRelyHeader) ? kRelyHeader
                                : line.starts_with(kHeader)   ? kHeader
                                                              : std::string_view();
        if (!mark.empty()) {
            closeRely(current);
            // A name is looked up without ".ab" and in lower case, so "Farm.ab" finds "farm". An
            // unknown package gives null, and the lines below it are then passed over.
            current = c.find(lowerAscii(withoutAb(std::string(trim(line.substr(mark.size()))))));
            continue;
        }
        if (current) current->package->addRely(lowerAscii(withoutAb(std::string(withoutTab(line)))));
    }
    // The last package has no header after it to close it, so it is closed here.
    closeRely(current);
}

void HandleData::ReadRoutingList(const Lines& lines) {
    Catalogue& c = catalogue();
    for (const auto& raw : lines) {
        if (raw.empty()) continue;
        std::vector<std::string> parts;
        for (auto part : splitAll(raw, kHeader))
            if (!part.empty()) parts.emplace_back(trim(part));
        if (parts.size() >= 2) c.pathRoutingDic[parts[0]] = parts[1];
    }
}

void HandleData::ReadRoutingABRelyList(const Lines& lines) {
    Catalogue& c = catalogue();
    GamePackage* current = nullptr;
    for (const auto& raw : lines) {
        std::string line = raw;
        for (char& ch : line)
            if (ch == '\t') ch = ' ';
        line = withoutAb(lowerAscii(trim(line)));
        if (line.empty()) continue;
        if (line.starts_with(kHeader)) {
            closeRely(current);
            const std::string name(trim(std::string_view(line).substr(kHeader.size())));
            current = c.find(name);
            if (!current) log("ab包依赖表.路由....不存在的Ab包文件...1......." + name);
            continue;
        }
        // Unlike ReadABRelyList, a dependency must itself be in the catalogue, so a route to an
        // unknown archive is logged and not added.
        if (!c.find(line)) {
            log("ab包依赖表.路由....不存在的Ab包文件..2........" + line);
            continue;
        }
        if (current) current->package->addRely(line);
    }
    closeRely(current);
}

bool HandleData::ReadABMd5(const Lines& lines, const std::string& address, int version) {
    std::string folder;
    int records = 0;
    for (const auto& raw : lines) {
        if (raw.empty()) continue;
        std::string_view line = raw;
        if (line.starts_with(kHeader) || line.starts_with(kFolderHeader)) {
            std::string_view rest = line.substr(line.starts_with(kHeader) ? kHeader.size() : kFolderHeader.size());
            // A header line sets the folder for the records under it, until the next header. One
            // with nothing after its mark, or just a second mark, goes back to the top folder.
            folder = (rest.empty() || rest == kHeader || rest == kFolderHeader) ? std::string() : std::string(rest);
            continue;
        }
        // A record is checksum, size and name: "ab12█2048█farm.ab" under "◆games" gives the key
        // "games/farm.ab" with size 2048.
        auto parts = splitAll(withoutTab(line), kHeader);
        if (parts.size() < 3) continue;
        std::int64_t size = 0;
        const std::string_view sizeText = parts[1];
        auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 0) {
            logEx(address + std::string(ab_md5ListFileName) + "...解析错误");
            // One unreadable size rejects the list. Records above it are already in fileMd5Dic,
            // but the false result keeps the callers from clearing files on the strength of a
            // partial list.
            return false;
        }
        const std::string key = folder.empty() ? std::string(parts[2]) : folder + "/" + std::string(parts[2]);
        // A name that would leave the mini-game folder is no archive of it.
        if (!safeJoin(persistentLoadPath(), key)) {
            logError("不安全的文件名.........." + key);
            continue;
        }
        ++records;
        auto found = fileMd5Dic.find(key);
        if (found == fileMd5Dic.end()) {
            FileUpdateInfo info(key);
            info.Init(std::string(parts[0]), size, address, version);
            fileMd5Dic.emplace(key, std::move(info));
        } else if (found->second.version < version) {
            found->second.Init(std::string(parts[0]), size, address, version);
        } else {
            log("增量版本..未通过.........." + address + "...." + key + ".");
        }
    }
    // A list without a single record says nothing about what is current: nothing is deleted for it.
    return records > 0;
}

// Removes stored archives that the version table does not know or that are not whole. It looks at
// ".ab" files directly in the folder, and needs a list that ReadABMd5 has accepted, as an empty
// table would make every archive look surplus.
void HandleData::ClearOblFile() {
    if (!isUseNetworkUpdate()) return;
    const std::string folder = persistentLoadPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> archives;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().filename().string().ends_with(".ab"))
            archives.push_back(entry.path());
    // A list cut short, or one of another game set, would take most of the stored games away: it is doubted, and
    // what is stored stays to be played.
    const auto unlisted = std::count_if(archives.begin(), archives.end(),
                                        [](const fs::path& f) { return !fileMd5Dic.count(f.filename().string()); });
    if (AssetsUplate::AssetsUpdatePart::listTakesMostAway(std::size_t(unlisted), archives.size())) {
        logError("小游戏列表要删除" + std::to_string(unlisted) + "/" + std::to_string(archives.size()) +
                 "个ab包,不可信,不删除");
        return;
    }
    for (const auto& file : archives) {
        const std::string name = file.filename().string();
        const std::string side = file.string() + ".txt";
        auto found = fileMd5Dic.find(name);
        auto text = readTextFile(side);
        bool keep = false;
        if (found != fileMd5Dic.end() && text) {
            auto parts = splitAll(*text, kHeader);
            const auto length = fs::file_size(file, ec);
            // Whole means that the side file's size is the archive's real length. With side text
            // "ab12█2048", a file of 1500 bytes is not whole and goes; one of 2048 bytes stays,
            // either as current or as an older version. An archive without a side file can't be
            // checked and goes too.
            const bool whole = parts.size() >= 2 && !ec && std::string(trim(parts[1])) == std::to_string(length);
            keep =
                whole && parts[0] == found->second.md5 && static_cast<std::int64_t>(length) == found->second.fileSize;
            // A whole archive of an earlier version still opens its game: it stays until the download of the
            // current one has been checked and takes its place.
            if (whole && !keep) {
                log("热更新...旧版本..等待新版本下载完成..................." + name);
                continue;
            }
            if (!keep)
                logError("需要删除.........." + found->second.md5 + ".." + std::to_string(found->second.fileSize) +
                         "..." + std::to_string(ec ? 0 : length) + "_________________" + *text);
        }
        if (keep) {
            log("热更新...不用删除..的文件..................." + name);
            continue;
        }
        logError("热更新...删除多余的文件..................." + name);
        fs::remove(file, ec);
        // The side file goes with its archive, so it can't later be taken to describe a new file
        // of that name.
        fs::remove(side, ec);
    }
}

void HandleData::CopyPackagedFiles() {
    const std::string target = persistentLoadPath();
    const std::string source = packagedFolder();
    const std::string listPath = source + "/fileList.txt";
    std::error_code ec;
    // The folder itself is the mark of an earlier run: once it exists nothing is copied here, and
    // missing archives are left to CopyCurrentPackagedArchives.
    if (fs::exists(target, ec)) {
        log("不是第一次打开..不用拷贝....." + target);
        return;
    }
    log("第一次打开..拷贝文件到沙盒.......开始拷贝....fullPath=" + listPath);
    makeFolders(target);
    auto list = readTextFile(listPath);
    if (!list) {
        logError("拷贝文件到沙盒.......拷贝.失败...fullPath=" + listPath);
        return;
    }
    std::string text = *list;
    std::erase(text, '\r');
    int i = 0;
    for (const auto& line : splitLinesLf(text)) {
        if (line.empty()) continue;
        const std::string relative = line.starts_with('/') ? line.substr(1) : line;
        // safeJoin yields nothing for a path that would leave its root, so such a line is skipped,
        // as is a file that is already there.
        auto from = safeJoin(source, relative);
        auto to = safeJoin(target, relative);
        // Raised before the checks, so the number in the log is the place among the non-empty
        // lines of the list, skipped ones included.
        const int index = i++;
        if (!from || !to || fs::exists(*to, ec)) continue;
        auto bytes = readFile(*from);
        if (bytes && writeFileAtomic(*to, *bytes))
            log("拷贝文件到沙盒......" + std::to_string(index) + "....." + *from);
        else logError("拷贝文件到沙盒.......拷贝.失败......" + std::to_string(index) + "......" + *from);
    }
}

void HandleData::CopyCurrentPackagedArchives() {
    const std::string source = packagedFolder();
    const std::string target = persistentLoadPath();
    auto list = readTextFile(source + "/fileList.txt");
    if (!list) return;
    std::string text = *list;
    std::erase(text, '\r');
    for (const auto& line : splitLinesLf(text)) {
        std::string name = line.starts_with('/') ? line.substr(1) : line;
        if (!name.ends_with(".ab") || !plainName(name)) continue;
        auto found = fileMd5Dic.find(name);
        const std::string archive = target + "/" + name;
        // An archive already stored is left alone even if it is an older version, as that one may
        // serve until its download replaces it.
        if (found == fileMd5Dic.end() || fileExists(archive)) continue;
        // Only the packaged copy that is still current: its side file says what the version table says.
        const auto side = readTextFile(source + "/" + name + ".txt");
        // The texts must match exactly, mark included: checksum "ab12" and size 2048 need a side
        // file that reads "ab12█2048" with nothing after it.
        if (!side || *side != found->second.md5 + "█" + std::to_string(found->second.fileSize)) continue;
        auto bytes = readFile(source + "/" + name);
        // The archive is written first and its side file last. If the second write fails, what
        // remains is an archive without a side file, which ClearOblFile treats as unchecked and
        // removes.
        if (!bytes || !writeFileAtomic(archive, *bytes) || !writeFileAtomic(archive + ".txt", *side)) {
            logError("拷贝文件到沙盒.......拷贝.失败......" + name);
            continue;
        }
        log("拷贝文件到沙盒......" + name);
    }
}

void HandleData::whenReady(std::function<void()> callback) {
    waiters.push_back(std::move(callback));
    // If everything has already been answered, the callback runs here, before whenReady returns;
    // otherwise it waits for the last counted reader.
    settle();
}

bool HandleData::isReady() { return started && pending == 0; }

void HandleData::resetForTests() {
    isInitEnd = false;
    started = false;
    // Call this with no request open: a late reader would still count itself off and take pending
    // below zero, and isReady asks for exactly zero.
    pending = 0;
    waiters.clear();
    fileMd5Dic.clear();
    downloadUrl.clear();
    catalogue().Clear();
    catalogue().pathRoutingDic.clear();
    HandleDownloadABData::downloadFileMd5Dic.clear();
    HandleDownloadABData::lastDownloadDic.clear();
    HandleDownloadABData::lastDownloadFrame = 0;
}

} // namespace pellomar::LittleGameAssetsTools
