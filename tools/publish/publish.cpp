#include "publish/publish.h"

#include "platform/data/digest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace pellomar::publish {

namespace {

constexpr std::size_t kNameDigits = 10;

/// Files of these names are what the archive tools read to learn what a folder holds: they come after its archives.
bool isListFile(const std::string& name) {
    return name == "ab-md5List.xen" || name == "ab-version.xen" || name == "ab-list.xen" || name == "ab-fileList.txt" ||
           name == "ab-rely.txt" || name == "LittleGame_routingTable.txt" || name == "LittleGame_routingABRely.txt" ||
           name == "fileList.txt";
}

/// Every file below a folder by its relative path, in name order.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string relative = fs::relative(it->path(), folder, ec).generic_string();
        if (relative.empty() || relative.front() == '.' || relative.find("/.") != std::string::npos) continue;
        out.push_back(relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Copies a file under a name that is never rewritten: a file already there with the same size is kept.
void place(const fs::path& source, const fs::path& target, PublishReport& report) {
    std::error_code ec;
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == fs::file_size(source, ec)) {
        ++report.kept;
        return;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".part";
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) report.failures.push_back("cannot publish " + target.string() + ": " + ec.message());
    else ++report.copied;
}

/// The archives of one folder into `target`, their lists last.
void placeArchives(const fs::path& folder, const fs::path& target, PublishReport& report) {
    std::vector<std::string> files = filesBelow(folder), lists;
    for (const auto& relative : files) {
        if (isListFile(fs::path(relative).filename().string())) lists.push_back(relative);
        else place(folder / relative, target / relative, report);
    }
    for (const auto& relative : lists) place(folder / relative, target / relative, report);
}

} // namespace

std::string versionedName(const std::string& relative, const std::string& md5) {
    const auto slash = relative.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : relative.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    return folder + md5.substr(0, kNameDigits) + "/" + name;
}

PublishReport publishTree(const PublishSettings& settings) {
    PublishReport report;
    std::error_code ec;
    fs::create_directories(settings.output, ec);
    if (ec) {
        report.failures.push_back("cannot make " + settings.output.string() + ": " + ec.message());
        return report;
    }

    // The samples' media: every file by its relative path, a made one over a source one.
    std::map<std::string, fs::path> sampleFiles;
    for (const auto& folder : settings.samples)
        for (const auto& relative : filesBelow(folder)) sampleFiles[relative] = folder / relative;
    for (const auto& [relative, source] : sampleFiles) {
        if (relative.starts_with("web/")) {
            // The help pages are opened by their names.
            place(source, settings.output / "web/static" / relative, report);
            continue;
        }
        const auto md5 = md5OfFile(source.string());
        if (!md5) {
            report.failures.push_back("cannot read " + source.string());
            continue;
        }
        const std::string published = "files/" + versionedName(relative, *md5);
        place(source, settings.output / published, report);
        report.names["files/" + relative] = published;
    }

    // The archives: both folders of one set under a folder named by the main version and the lists of both.
    const fs::path main = settings.packaged / "AssetBundles", games = settings.packaged / "AssetBundle_LittleGames";
    std::string version = readText(main / "ab-version.xen");
    version.erase(std::remove_if(version.begin(), version.end(), [](char c) { return !std::isalnum(c); }),
                  version.end());
    if (!version.empty()) {
        const std::string lists = readText(main / "ab-md5List.xen") + readText(games / "ab-md5List.xen");
        const std::string set = version + "-" + md5Hex(lists).substr(0, 8);
        for (const char* name : {"AssetBundles", "AssetBundle_LittleGames"}) {
            const std::string plain = std::string("files/app/") + name + "/";
            const std::string published = "files/app/" + set + "/" + name + "/";
            placeArchives(settings.packaged / name, settings.output / published, report);
            report.folders[plain] = published;
        }
    } else {
        report.failures.push_back("no archives in " + main.string());
    }

    // Last, the index that names all of it, in one rename.
    nlohmann::ordered_json index = {{"names", report.names}, {"folders", report.folders}};
    const fs::path temp = settings.output / "index.json.part";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << index.dump(1) << '\n';
        if (!out) report.failures.push_back("cannot write " + temp.string());
    }
    fs::rename(temp, settings.output / "index.json", ec);
    if (ec) report.failures.push_back("cannot write the index: " + ec.message());
    return report;
}

} // namespace pellomar::publish
