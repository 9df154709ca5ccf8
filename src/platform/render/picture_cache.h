// Drawn pictures kept on disk, so that an SVG is drawn once at a size and a later start or open reads its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace pellomar {

class Texture;

/// One file a picture, named by a key of the drawing's bytes, the size it was drawn at and the drawing code's version
/// (its own and the SVG renderer's), so that a changed picture, size or renderer never reads an old one. The folder
/// has a size limit; over it, the least recently used files go. A file that does not read back whole (cut short,
/// of another format, pixels that fail their checksum) is removed and the picture drawn again. Off until a folder
/// is set. Safe to use from several threads at once.
class PictureCache {
public:
    /// Raised whenever drawing changes its output, so that every kept picture is drawn again.
    static constexpr std::uint32_t kDrawingVersion = 3;
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t(256) << 20;

    /// The app's cache (in its cache folder, set at start-up).
    static PictureCache& global();

    /// Where the pictures are kept; "" turns the cache off. Files already there are counted on first use.
    void setFolder(std::string folder);
    const std::string& folder() const { return folder_; }
    /// The most bytes the folder may hold; the least used files go when a new one would pass it.
    void setLimit(std::uint64_t bytes);

    /// The picture these bytes draw at `width` x `height`, when it is kept and reads back whole; null otherwise.
    std::shared_ptr<Texture> find(std::span<const std::byte> drawing, int width, int height);
    /// The same picture, its pixels left in the file until they are first used (and checked then); they are let
    /// go again once the GPU holds them. Should the file be gone or damaged by then, `redraw` draws them again and
    /// they are kept anew. The cache outlives the pictures it gives.
    std::shared_ptr<Texture> findKept(std::span<const std::byte> drawing, int width, int height,
                                      std::function<std::shared_ptr<Texture>()> redraw);
    /// Keeps a picture drawn from these bytes at `width` x `height` (the size asked for, not always its own); false
    /// when it could not be written.
    bool store(std::span<const std::byte> drawing, int width, int height, const Texture& picture);
    /// Stores the picture and, once it is written, lets its pixels go as `findKept` does: they are read from the file
    /// when next used.
    void storeKept(std::span<const std::byte> drawing, int width, int height, Texture& picture,
                   std::function<std::shared_ptr<Texture>()> redraw);

    /// Bytes held in the folder, as counted.
    std::uint64_t bytesHeld();
    /// Pictures read back and pictures stored since the folder was set, for figures and tests.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t stores() const { return stores_; }

private:
    struct Entry {
        std::uint64_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::string fileFor(std::span<const std::byte> drawing, int width, int height) const;
    /// The open file of a picture whose header is whole and names these bytes; -1 otherwise.
    int openEntry(const std::string& path, std::span<const std::byte> drawing, std::uint64_t& checksum,
                  std::uint32_t& width, std::uint32_t& height, std::uint64_t& size);
    /// A picture looked up in a folder: its file, what the file's header says, and the open file (-1: no entry,
    /// another negative: a damaged one).
    struct Lookup {
        std::string folder, name, path;
        std::uint64_t checksum = 0, size = 0;
        std::uint32_t width = 0, height = 0;
        int fd = -1;
    };
    Lookup lookUpIn(std::string folder, std::span<const std::byte> drawing, int width, int height);
    /// The lookup in the cache's folder, once its files are counted; none while the cache has no folder.
    std::optional<Lookup> lookUp(std::span<const std::byte> drawing, int width, int height);
    /// Reads the pixels that follow an entry's header and checks them.
    static bool readPixels(int fd, std::span<std::uint8_t> into, std::uint64_t checksum, std::uint64_t key);
    void noteUse(const std::string& name, const std::string& path, std::uint64_t size); // counts a hit
    void noteDamaged(const std::string& name, const std::string& path);
    /// Reads a kept picture's pixels from its file, or draws them again.
    std::function<bool(std::span<std::uint8_t>)> sourceFor(std::span<const std::byte> drawing, int width, int height,
                                                           std::function<std::shared_ptr<Texture>()> redraw);
    void countFolder();                            // under lock
    void dropBeyondLimit(const std::string& keep); // under lock
    void forget(const std::string& file);          // under lock

    std::mutex mutex_;
    std::string folder_;
    std::uint64_t limit_ = kDefaultLimit;
    bool counted_ = false;
    std::map<std::string, Entry> entries_; // by file name
    std::uint64_t held_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t hits_ = 0, stores_ = 0;
};

} // namespace pellomar
