// Pictures by web address or local file onto UI images: a memory cache in levels (each with its least recently
// used order), the UI images that show each address so that pictures nobody shows are let go after "back", and
// per-image and per-batch completion callbacks.
//
//   ImageLoader::Instance().LoadImage(cover.url, *coverImage, false, [] { showTitle(); });
#pragma once

#include "platform/base/lifetime.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Image;
class RawImage;
class Sprite;
class Texture;

class ImageLoader : public Singleton<ImageLoader> {
public:
    using ImgLoadOver = std::function<void(std::shared_ptr<Sprite>)>;
    /// Pictures larger than this on a side are shown, with a warning.
    static constexpr int kLargeSide = 500;
    static constexpr float kFadeSeconds = 0.5f;
    /// The longest picture file taken: a full-size photo from any phone's camera is well under it. A reply that
    /// runs past it, with a length or without, is stopped there and shows no picture.
    static constexpr std::int64_t kMaxPictureBytes = std::int64_t(16) << 20;

    ImageLoader();

    void LoadImage(const std::string& url, Image& image, bool forceNoUseCache = false,
                   std::function<void()> loadImgOverCall = {}, bool addToCache = true);
    void LoadImage(const std::string& url, ImgLoadOver loadImgOverCall);
    /// Loads one after the other; `loadOver` comes after the last, also when some failed (their sprite is null).
    void LoadImages(const std::vector<std::string>& urls, std::shared_ptr<std::vector<std::shared_ptr<Sprite>>> sprites,
                    std::function<void()> loadOver);
    void LoadRawImage(const std::string& url, RawImage& rawImage, bool isReverse, bool forceNoUseCache = false,
                      std::function<void()> loadImgOverCall = {}, bool addToCache = true);
    void FetchImage(const std::string& url, bool forceNoUseCache = false);

    void ReferenceDic_Add(const std::string& url, Image& image);
    void ReferenceDic_Clear();
    void clearMemoryCache();
    void CreateSPCacheStack();
    void RemoveSPCacheStack();
    void clearMemoryStackCache(int imgCacheNum);
    static std::shared_ptr<Texture> TextureReverse(const Texture& texture);
    static void TexSaveToLocal(const Texture& texture, const std::string& url);

    std::shared_ptr<Sprite> cached(const std::string& url) const;
    std::size_t cachedCount() const { return imageMemoryCacheDicStack.back().size(); }
    /// The app's web address, sent as "Referer".
    static std::string& referer();

private:
    using CacheDic = std::map<std::string, std::shared_ptr<Sprite>>;
    static bool loadable(const std::string& url);
    void request(const std::string& url, std::function<void(std::shared_ptr<Texture>)> done);
    void store(const std::string& url, std::shared_ptr<Sprite> sprite);
    void touch(const std::string& url);
    void drop(std::size_t level, const std::string& url);
    /// The current cache level and its addresses, least recently used first.
    CacheDic& imageMemoryCacheDic() { return imageMemoryCacheDicStack.back(); }
    std::vector<std::string>& imageMemoryList() { return imageMemoryListStack.back(); }

    // The replies.
    void ImageDownloaded(const std::string& url, const Ref<Image>& target, std::shared_ptr<Texture> texture,
                         const std::function<void(Image&)>& finish);
    void ImagesDownloaded(const std::string& url, std::shared_ptr<Texture> texture);
    void RawImageDownloaded(const Ref<RawImage>& target, std::shared_ptr<Texture> texture);
    void ImageFetched(const std::string& url, std::shared_ptr<Texture> texture);

    /// Every cache level, the current one last; the first is never removed.
    std::vector<CacheDic> imageMemoryCacheDicStack;
    std::vector<std::vector<std::string>> imageMemoryListStack;
    std::map<const Image*, std::pair<Ref<Image>, std::function<void()>>> imgLoadOverCallCacheDic;
    /// Images kept clear until their first picture comes, with the colour they show it in.
    std::map<const Image*, std::pair<Ref<Image>, Color>> veiled_;
    /// The last request of each image still on its way; a reply for any earlier one is dropped.
    std::map<const Image*, std::pair<Ref<Image>, std::uint64_t>> latestLoad_;
    std::uint64_t loadsIssued_ = 0;
    std::map<std::string, ImgLoadOver> imgsLoadOverCallCacheDic;
    std::map<std::string, std::vector<Ref<Image>>> referenceDic;
    bool isReverse = false;
};

} // namespace pellomar
