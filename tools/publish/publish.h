// Publishes the app's content as one static tree that any web server or CDN can carry, laid out under the paths of
// its addresses: the packed archives under "files/app/<set>/AssetBundles/" and ".../AssetBundle_LittleGames/", the
// samples' media (made and copied) under "files/", the help pages under "web/static/web/", and "index.json".
//
// What changes gets a name that changes with it: a sample file is published in a folder named by the first ten hex
// digits of its MD5 ("lessons/a/1f3a9c20b4/v.mp4", so that its own name, which the app keeps it under, stays), and
// each set of archives in a folder named by its version and the MD5 of its lists. A published file
// is never rewritten, so a cache never holds a stale copy under a current name. The order keeps every state of the
// tree usable while it is written: the media and archives first, each archive folder's lists after its archives,
// and the index that names them all last, in one rename.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pellomar::publish {

struct PublishSettings {
    /// The packer's output: the folders "AssetBundles" and "AssetBundle_LittleGames".
    std::filesystem::path packaged;
    /// The samples, and the media the build made from their recipes (a file of the second wins).
    std::vector<std::filesystem::path> samples;
    std::filesystem::path output;
};

struct PublishReport {
    int copied = 0, kept = 0;
    /// Plain path -> published path of every file and archive folder.
    std::map<std::string, std::string> names, folders;
    std::vector<std::string> failures;
};

/// "lessons/a/v.mp4" with that MD5 -> "lessons/a/1f3a9c20b4/v.mp4".
std::string versionedName(const std::string& relative, const std::string& md5);

PublishReport publishTree(const PublishSettings& settings);

} // namespace pellomar::publish
