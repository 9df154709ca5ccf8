// The published content tree: the static files that any web server or CDN can carry (asset archives and their
// lists, lesson and game media, score files, help pages), laid out under the paths of their addresses. Its
// "index.json", written last by the publisher, says under which name each file is published: files that change get
// addresses that change with their content, and each set of archives a folder of its own version, so that no cache
// ever holds an old copy under a current name.
//
//   index.json: {"names": {"files/lessons/a/v.mp4": "files/lessons/a/1f3a9c20b4/v.mp4", ...},
//                "folders": {"files/app/AssetBundles/": "files/app/2612291305-4be1/AssetBundles/", ...}}
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace pellomar::server {

class ContentTree {
public:
    /// A tree at `root`; an empty root is a tree that holds nothing.
    explicit ContentTree(std::filesystem::path root);

    bool empty() const { return root_.empty(); }
    const std::filesystem::path& root() const { return root_; }

    /// The published path of a file or folder by its plain path ("files/lessons/a/v.mp4"); the path itself when the
    /// index names it under no other name. The index is read again when the publisher has rewritten it.
    std::string published(const std::string& plain) const;
    /// The plain path of a published one (the reverse of `published`); the path itself when it is no published name.
    std::string plain(const std::string& published) const;

    /// The file under an address path ("/files/lessons/a/1f3a9c20b4/v.mp4"), when it stays inside the tree and
    /// exists.
    std::optional<std::filesystem::path> file(const std::string& addressPath) const;

    /// The whole index as the publisher wrote it: plain path -> published path.
    std::map<std::string, std::string> names() const;

private:
    void refresh() const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    mutable std::filesystem::file_time_type indexTime_{};
    mutable std::map<std::string, std::string> names_, folders_, plainOf_;
};

/// A relative path that stays where it is put: no "..", ".", empty parts, backslashes, NULs or root.
bool safeRelativePath(const std::string& relative);

} // namespace pellomar::server
