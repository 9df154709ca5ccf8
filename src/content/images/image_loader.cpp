/*
 * Fetches a picture with an HttpRequest, decodes it on the worker pool and puts the result on a UI
 * image, into the memory cache or into a callback. The loading methods meet in request(), which
 * numbers the good replies so that pictures are handed on in reply order; a separate ticket per
 * image then decides whether a late picture may still be shown. The cache is a stack of levels,
 * each a map with a recency list, and lookups and stores use the top one. Images are also recorded
 * by address, which lets ReferenceDic_Clear drop pictures whose images are gone.
 */
#include "content/images/image_loader.h"

#include "content/update/verified_download.h"
#include "platform/anim/tween.h"
#include "platform/base/thread_pool.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
constexpr std::string_view kTag = "ImageLoader";

// The texture must not be null. Its size is read before the pointer is moved into the sprite.
std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> texture) {
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return Sprite::create(std::move(texture), whole, {0, 0});
}

// Only logs; the picture is still handed on. The limit itself passes: 500x500 is silent, 501x10 is
// logged.
void warnIfLarge(const Texture& texture, const std::string& url) {
    if (std::max(texture.width(), texture.height()) > ImageLoader::kLargeSide)
        Log::E(kTag,
               "ImageDownloaded_______image to large" + std::to_string(texture.width()) + "x" +
                   std::to_string(texture.height()) + "  " + url,
               false);
}

/// Pictures decoded on workers, waiting to be handed on in the order their replies came.
struct Decodes {
    // Tickets are given out from `issued`; `next` is the ticket whose turn it is. Entries in
    // `ready` are decoded but wait for a lower ticket.
    std::uint64_t issued = 0, next = 0;
    std::map<std::uint64_t, std::function<void()>> ready;
};

Decodes& decodes() {
    static Decodes waiting;
    return waiting;
}

// Runs the waiting pictures for as long as the next ticket is there. If ticket 1 is decoded before
// ticket 0, the first call finds no 0 and returns; when 0 arrives, the second call hands on 0 and
// then 1, leaving `next` at 2. If `next` is 3, only 5 is ready and the pool has no work left,
// `next` jumps to 5.
void handOnDecoded() {
    Decodes& d = decodes();
    for (;;) {
        // A picture whose decoding was dropped with its pool holds none of the later ones back.
        if (!d.ready.contains(d.next) && !d.ready.empty() && Engine::current().pool().pending() == 0)
            d.next = d.ready.begin()->first;
        auto it = d.ready.find(d.next);
        if (it == d.ready.end()) return;
        // The entry is taken out and `next` moved on before the call, because the callback may
        // start other loads or come back here, and must then find the queue consistent.
        auto handOn = std::move(it->second);
        d.ready.erase(it);
        ++d.next;
        handOn();
    }
}

// A fade still running is completed first, so that the new one, which starts from alpha 0, ends at
// the graphic's full alpha and not at a half-faded value.
void fadeIn(Graphic& graphic) {
    tween::complete(graphic);
    tween::fade(graphic, 0, ImageLoader::kFadeSeconds).from();
}
} // namespace

// Both stacks start with one level, since the cache methods take back() without a check.
ImageLoader::ImageLoader() : imageMemoryCacheDicStack(1), imageMemoryListStack(1) {}

// Returned by reference so that the app can set it; while it is empty, request() sends no such
// header.
std::string& ImageLoader::referer() {
    static std::string address;
    return address;
}

// Anything that starts with "http", which includes https, is accepted unchecked; any other address
// must name an existing file.
bool ImageLoader::loadable(const std::string& url) { return url.starts_with("http") || fileExists(url); }

// Calls `done` with null when the status is not good or the decoding fails, so callers must handle
// a null texture. A reply with a bad status takes no ticket and reports at once, without waiting
// for pictures still being decoded.
void ImageLoader::request(const std::string& url, std::function<void(std::shared_ptr<Texture>)> done) {
    auto req = HttpRequest::create(HttpMethod::Get, fetchAddress(url));
    if (!referer().empty()) req->header("Referer", referer());
    req->atMost(kMaxPictureBytes);
    req->send(detached([url, done](const HttpResponse& r) {
        if (!goodStatus(r)) {
            done(nullptr);
            return;
        }
        // Decoded on a worker: a card's drawing took the frame for tens of milliseconds, one picture after another.
        // The pictures are handed on in the order their replies came, as when they were decoded here.
        auto body = std::make_shared<const std::string>(r.body);
        Decodes& waiting = decodes();
        // With no work on the workers, nothing earlier can still come (a pool that ended drops its jobs).
        if (waiting.ready.empty() && Engine::current().pool().pending() == 0) waiting.next = waiting.issued;
        // Taken when the reply arrives, before the job starts, which is what fixes the order
        // however long each decoding takes.
        const std::uint64_t ticket = waiting.issued++;
        Engine::current().pool().run<std::shared_ptr<Texture>>(
            [body, url]() -> std::shared_ptr<Texture> {
                // A failed decoding becomes a null texture, so its ticket still gets its turn and
                // the later ones are not held up.
                try {
                    // The span only views the bytes; the shared body captured by this job keeps
                    // them alive while it decodes.
                    return Texture::decode(std::as_bytes(std::span(body->data(), body->size())), url);
                } catch (const std::exception&) { return nullptr; }
            },
            detached([ticket, url, done](std::shared_ptr<Texture> texture) {
                decodes().ready[ticket] = [url, done, texture = std::move(texture)]() mutable {
                    if (texture) warnIfLarge(*texture, url);
                    done(std::move(texture));
                };
                handOnDecoded();
            }));
    }));
}

// Looks in the top level only and leaves the recency order alone; callers that show the picture
// call touch() themselves.
std::shared_ptr<Sprite> ImageLoader::cached(const std::string& url) const {
    const auto& sprites = imageMemoryCacheDicStack.back();
    auto it = sprites.find(url);
    return it == sprites.end() ? nullptr : it->second;
}

// Removing before appending keeps an address in the list once: touching a in [a, b, c] gives [b,
// c, a].
void ImageLoader::touch(const std::string& url) {
    auto& recency = imageMemoryList();
    recency.erase(std::remove(recency.begin(), recency.end(), url), recency.end());
    recency.push_back(url);
}

// The picture goes into the level that is on top when the reply comes, which may differ from the
// one at the time of the request.
void ImageLoader::store(const std::string& url, std::shared_ptr<Sprite> sprite) {
    imageMemoryCacheDic()[url] = std::move(sprite);
    touch(url);
}

// Map and list must lose the address together, because clearMemoryStackCache counts and picks its
// victims by the list alone.
void ImageLoader::drop(std::size_t level, const std::string& url) {
    imageMemoryCacheDicStack[level].erase(url);
    auto& recency = imageMemoryListStack[level];
    recency.erase(std::remove(recency.begin(), recency.end(), url), recency.end());
}

void ImageLoader::LoadImage(const std::string& url, Image& image, bool forceNoUseCache,
                            std::function<void()> loadImgOverCall, bool) {
    // Whatever this call shows, a picture still on its way for an earlier call must not land over it: lists reuse
    // their rows, and a slow picture would otherwise show on a row now filled for someone else.
    std::erase_if(latestLoad_, [](const auto& entry) { return !entry.second.first; });
    // Done before the empty check, so loading an empty address still cancels the picture on its
    // way to this image.
    latestLoad_.erase(&image);
    if (url.empty()) return;
    if (loadImgOverCall) imgLoadOverCallCacheDic[&image] = {Ref<Image>(image), std::move(loadImgOverCall)};
    auto finish = [this](Image& target) {
        auto it = imgLoadOverCallCacheDic.find(&target);
        if (it == imgLoadOverCallCacheDic.end()) return;
        // The callback is moved out and its entry erased before it runs, so it can start another
        // load on the same image and register a new callback without losing it.
        auto call = std::move(it->second.second);
        imgLoadOverCallCacheDic.erase(it);
        if (call) call();
    };
    if (auto sprite = cached(url); sprite && !forceNoUseCache) {
        image.setSprite(sprite);
        touch(url);
        ReferenceDic_Add(url, image);
        finish(image);
        return;
    }
    if (!loadable(url)) return;
    Ref<Image> target(image);
    // An image with no picture yet would show its bare colour as a box until the picture comes: it stays clear till
    // then (and stays clear if none comes), whichever of its requests brings the picture.
    std::erase_if(veiled_, [](const auto& entry) { return !entry.second.first; });
    // An image already veiled is skipped, so a second request cannot overwrite the colour saved by
    // the first.
    if (!image.sprite() && image.color().a > 0 && !veiled_.contains(&image)) {
        const Color waiting = image.color();
        veiled_[&image] = {Ref<Image>(image), waiting};
        image.setColor({waiting.r, waiting.g, waiting.b, 0});
    }
    const std::uint64_t ticket = ++loadsIssued_;
    latestLoad_[&image] = {Ref<Image>(image), ticket};
    // A picture set on the image by its owner meanwhile (a reused row cleared to its plain picture) also wins.
    const Sprite* before = image.sprite();
    // The image is held through a Ref and may be gone by now. A reply with an old ticket changes
    // no picture, but it can still lift the veil if the owner has set another sprite meanwhile.
    request(url, [this, url, target, finish, ticket, before](std::shared_ptr<Texture> texture) {
        Image* shown = target.get();
        if (!shown) return;
        auto latest = latestLoad_.find(shown);
        const bool current = latest != latestLoad_.end() && latest->second.second == ticket;
        if (current) latestLoad_.erase(latest);
        const bool replaced = shown->sprite() != before;
        // The saved colour returns when the current reply brings a picture or the sprite was
        // replaced; a failed load leaves the image clear. It must be back before ImageDownloaded
        // starts the fade, which needs the full alpha to end at. An alpha that is no longer 0 was
        // changed by someone else and is kept.
        if (auto it = veiled_.find(shown); it != veiled_.end() && ((current && texture) || replaced)) {
            if (it->second.first.get() == shown && shown->color().a == 0) shown->setColor(it->second.second);
            veiled_.erase(it);
        }
        if (!current || replaced) return;
        ImageDownloaded(url, target, std::move(texture), finish);
    });
}

// A null texture leaves image, cache and waiting callback untouched. Otherwise `finish` comes
// last, so the callback finds the sprite set and cached.
void ImageLoader::ImageDownloaded(const std::string& url, const Ref<Image>& target, std::shared_ptr<Texture> texture,
                                  const std::function<void(Image&)>& finish) {
    Image* shown = target.get();
    if (url.empty() || !shown || !texture) return;
    auto sprite = spriteOf(std::move(texture));
    shown->setSprite(sprite);
    fadeIn(*shown);
    store(url, sprite);
    ReferenceDic_Add(url, *shown);
    finish(*shown);
}

// Neither reads nor fills the cache. Callbacks are kept by address, so a newer one replaces an
// older one for the same address.
void ImageLoader::LoadImage(const std::string& url, ImgLoadOver loadImgOverCall) {
    if (url.empty()) return;
    if (loadImgOverCall) imgsLoadOverCallCacheDic[url] = std::move(loadImgOverCall);
    if (!loadable(url)) return;
    request(url, [this, url](std::shared_ptr<Texture> texture) { ImagesDownloaded(url, std::move(texture)); });
}

// A failed load is reported to the callback as a null sprite.
void ImageLoader::ImagesDownloaded(const std::string& url, std::shared_ptr<Texture> texture) {
    if (url.empty()) return;
    auto it = imgsLoadOverCallCacheDic.find(url);
    if (it != imgsLoadOverCallCacheDic.end() && it->second)
        it->second(texture ? spriteOf(std::move(texture)) : nullptr);
}

// Each reply starts the next request, so results are appended in the order of the addresses, one
// entry for each. If the second of three fails, the list gains a sprite, a null and a sprite. An
// empty list reports completion at once, and `sprites` may be null when only the completion
// matters.
void ImageLoader::LoadImages(const std::vector<std::string>& urls,
                             std::shared_ptr<std::vector<std::shared_ptr<Sprite>>> sprites,
                             std::function<void()> loadOver) {
    if (urls.empty()) {
        if (loadOver) loadOver();
        return;
    }
    // One after the other; an address that cannot be fetched yields no picture but never holds the batch up.
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [this, urls, sprites, loadOver, next](std::size_t i) {
        auto advance = [urls, sprites, loadOver, next, i](std::shared_ptr<Texture> texture) {
            if (sprites) sprites->push_back(texture ? spriteOf(std::move(texture)) : nullptr);
            if (i + 1 < urls.size()) (*next)(i + 1);
            else {
                // The stored function captures the pointer to itself, a cycle that would never be
                // freed if it were not reset after the last picture.
                if (loadOver) loadOver();
                *next = nullptr; // lets the chain go
            }
        };
        if (!loadable(urls[i])) advance(nullptr);
        else request(urls[i], advance);
    };
    (*next)(0);
}

void ImageLoader::LoadRawImage(const std::string& url, RawImage& rawImage, bool reverse, bool, std::function<void()>,
                               bool) {
    if (url.empty() || !loadable(url)) return;
    isReverse = reverse;
    Ref<RawImage> target(rawImage);
    request(url, [this, target](std::shared_ptr<Texture> texture) { RawImageDownloaded(target, std::move(texture)); });
}

// A null texture or a vanished image ends here, before anything is changed.
void ImageLoader::RawImageDownloaded(const Ref<RawImage>& target, std::shared_ptr<Texture> texture) {
    RawImage* shown = target.get();
    if (!shown || !texture) return;
    shown->setTexture(isReverse ? TextureReverse(*texture) : texture);
    fadeIn(*shown);
}

void ImageLoader::FetchImage(const std::string& url, bool forceNoUseCache) {
    if (url.empty()) return;
    if (!forceNoUseCache && (cached(url) || !loadable(url))) return;
    request(url, [this, url](std::shared_ptr<Texture> texture) { ImageFetched(url, std::move(texture)); });
}

void ImageLoader::ImageFetched(const std::string& url, std::shared_ptr<Texture> texture) {
    if (texture) store(url, spriteOf(std::move(texture)));
}

// Keeps an image once per address. Showing another address later does not remove it from the
// earlier one.
void ImageLoader::ReferenceDic_Add(const std::string& url, Image& image) {
    auto& shown = referenceDic[url];
    if (std::find(shown.begin(), shown.end(), Ref<Image>(image)) == shown.end()) shown.emplace_back(image);
}

// An address counts as unused when none of its images still exists. Addresses are collected first,
// because erasing inside the loop would invalidate its iterator. Pictures stored by FetchImage and
// never shown have no entry here and stay cached.
void ImageLoader::ReferenceDic_Clear() {
    std::vector<std::string> unused;
    for (auto& [url, images] : referenceDic)
        if (std::none_of(images.begin(), images.end(), [](const Ref<Image>& i) { return bool(i); }))
            unused.push_back(url);
    for (auto& url : unused) {
        referenceDic.erase(url);
        drop(imageMemoryCacheDicStack.size() - 1, url);
    }
}

// Drops the pictures of local files from the top level; those from web addresses stay.
void ImageLoader::clearMemoryCache() {
    std::vector<std::string> local;
    for (auto& [url, _] : imageMemoryCacheDic())
        if (!url.starts_with("http")) local.push_back(url);
    for (auto& url : local) drop(imageMemoryCacheDicStack.size() - 1, url);
}

// The two stacks grow and shrink together, since one index serves both. The new level starts
// empty, so pictures in the levels below are not found until it is removed.
void ImageLoader::CreateSPCacheStack() {
    imageMemoryCacheDicStack.emplace_back();
    imageMemoryListStack.emplace_back();
}

void ImageLoader::RemoveSPCacheStack() {
    if (imageMemoryCacheDicStack.size() <= 1) return;
    clearMemoryStackCache(-1);
    imageMemoryCacheDicStack.pop_back();
    imageMemoryListStack.pop_back();
}

// Trims the top level to its most recently used pictures; a negative number empties it. With [a,
// b, c], 1 drops a and b and keeps c, while 3 or more changes nothing.
void ImageLoader::clearMemoryStackCache(int imgCacheNum) {
    const std::size_t level = imageMemoryCacheDicStack.size() - 1;
    auto& recency = imageMemoryListStack[level];
    if (imgCacheNum >= 0 && std::size_t(imgCacheNum) >= recency.size()) return;
    const std::size_t keep = imgCacheNum < 0 ? 0 : std::size_t(imgCacheNum);
    while (recency.size() > keep) {
        const std::string url = recency.front(); // a copy: dropping it removes it from the list
        drop(level, url);
    }
}

// Turns the picture by 180 degrees into a new texture. In a 3x2 picture, pixel (0, 0) is taken
// from (2, 1).
std::shared_ptr<Texture> ImageLoader::TextureReverse(const Texture& texture) {
    const int w = texture.width(), h = texture.height();
    auto turned = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) turned->setPixel(x, y, texture.pixel(w - 1 - x, h - 1 - y));
    turned->apply();
    return turned;
}

void ImageLoader::TexSaveToLocal(const Texture& texture, const std::string& url) {
    const auto slash = url.find('/', 10);
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    const std::string relative =
        "downloadImage/" + std::to_string(texture.width()) + "x" + std::to_string(texture.height()) + "__" + name;
    // The address names the file; it stays below the data folder.
    auto path = safeJoin(folders().writable, relative);
    if (!path) return;
    Log::i(kTag, *path + "..............." + url, false);
    // The rest of the address may contain folders, so the parent folders are made before the
    // picture is written.
    makeFolders(fs::path(*path).parent_path().string());
    texture.savePng(*path);
}

} // namespace pellomar
