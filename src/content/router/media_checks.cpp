/*
 * Judges whether a stored file is complete for the kind its name claims. wholeAsItsKind finds the
 * row of kKinds whose ending fits the name, opens the path through Bytes and runs that row's
 * check. The checks look at signatures, length fields and closing bytes, so large media is not
 * loaded whole; only JSON is read in full, up to a limit. mediaEndings hands out the endings of
 * the same table, which keeps both in agreement.
 */
#include "content/router/file_checks.h"
#include "platform/data/json.h"
#include "platform/data/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace pellomar {

namespace {

/// A file read as far as a check needs it: its length, and bytes at any place.
class Bytes {
public:
    explicit Bytes(const std::string& path) : in_(path, std::ios::binary) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // A length of -1 marks a file that could not be opened or measured, and readable tests for
        // it.
        length_ = in_ && !ec ? static_cast<std::int64_t>(size) : -1;
    }
    bool readable() const { return length_ >= 0; }
    std::int64_t length() const { return length_; }
    /// Up to `n` bytes from `at`.
    std::string at(std::int64_t at, std::size_t n) {
        // A place outside the file gives an empty text, and a read across the end gives fewer than
        // n bytes, so callers check the size they got.
        if (at < 0 || at >= length_) return {};
        std::string out(n, '\0');
        // A read that ran past the end leaves the stream failed, and without this the next seek
        // would fail too.
        in_.clear();
        in_.seekg(at);
        in_.read(out.data(), static_cast<std::streamsize>(n));
        out.resize(static_cast<std::size_t>(in_.gcount()));
        return out;
    }
    std::string head(std::size_t n) { return at(0, n); }
    // For a file shorter than n the start is held at 0, so the whole file comes back.
    std::string tail(std::size_t n) { return at(std::max<std::int64_t>(0, length_ - static_cast<std::int64_t>(n)), n); }

private:
    std::ifstream in_;
    std::int64_t length_ = -1;
};

std::uint64_t bigEndian(std::string_view b) {
    std::uint64_t v = 0;
    // The cast keeps bytes of 0x80 and above from being sign-extended over the higher bits. The
    // bytes 00 00 01 20 give 288.
    for (char c : b) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

std::uint32_t littleEndian32(std::string_view b) {
    std::uint32_t v = 0;
    // Goes from the last byte to the first, so the first ends up lowest: 24 08 00 00 gives 0x824,
    // which is 2084.
    for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[i]);
    return v;
}

/// An ISO media file (MP4, M4A, MOV) is a run of boxes, each with its length: whole when they end where it ends.
bool isoMedia(Bytes& f) {
    static constexpr std::string_view kFirstBoxes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"};
    const std::string first = f.head(8);
    if (first.size() < 8 ||
        std::find(std::begin(kFirstBoxes), std::end(kFirstBoxes), first.substr(4, 4)) == std::end(kFirstBoxes))
        return false;
    std::int64_t at = 0;
    while (at < f.length()) {
        // Sixteen bytes hold the short length, the box name and the long length that may follow.
        // The last box may be smaller than that, so eight are enough unless the long form is used.
        const std::string header = f.at(at, 16);
        if (header.size() < 8) return false;
        std::uint64_t size = bigEndian(std::string_view(header).substr(0, 4));
        if (size == 1) {
            if (header.size() < 16) return false;
            size = bigEndian(std::string_view(header).substr(8, 8));
        } else if (size == 0) {
            size = static_cast<std::uint64_t>(f.length() - at); // the last box runs to the end
        }
        // A size below 8 could not cover its own header, and 0 would never advance the loop. In a
        // 1000-byte file, boxes of 32, 200 and 768 bytes end exactly at 1000; cut to 900 bytes,
        // the last one claims 768 with 668 left and the file is refused. Comparing before the
        // signed cast keeps huge sizes from turning negative.
        if (size < 8 || size > static_cast<std::uint64_t>(f.length() - at)) return false;
        at += static_cast<std::int64_t>(size);
    }
    return at == f.length();
}

bool mpegAudio(Bytes& f) {
    const std::string h = f.head(3);
    if (h.starts_with("ID3")) return true;
    // Without an ID3 tag the file must open with eleven set bits, the MPEG frame sync: FF FB
    // passes, since FB & E0 is E0.
    return h.size() >= 2 && static_cast<unsigned char>(h[0]) == 0xFF &&
           (static_cast<unsigned char>(h[1]) & 0xE0) == 0xE0;
}

/// A RIFF file (WAV, WebP) of that form, whose length field counts the rest of the file.
bool riff(Bytes& f, std::string_view form) {
    const std::string h = f.head(12);
    // The field leaves out the first 8 bytes, so a 2092-byte file must state 2084. The sum is made
    // in 64 bits, so a field near the 32-bit limit does not wrap.
    return h.size() == 12 && h.starts_with("RIFF") && h.substr(8, 4) == form &&
           littleEndian32(std::string_view(h).substr(4, 4)) + std::int64_t(8) == f.length();
}

bool png(Bytes& f) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed because the text begins with zero bytes, where a plain literal
    // would end at once.
    static constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return f.head(8) == kSignature && f.tail(12) == kEnd;
}

bool jpeg(Bytes& f) { return f.head(3) == "\xFF\xD8\xFF"; }

bool gif(Bytes& f) { return f.head(4) == "GIF8" && f.tail(1) == ";"; }

bool svg(Bytes& f) {
    constexpr std::size_t kEnds = 4096;
    // A prolog or comments may stand before the root tag, so it is searched for in the first 64
    // KiB.
    if (f.head(64 * 1024).find("<svg") == std::string::npos) return false;
    const std::string end = std::string(trim(f.tail(kEnds)));
    return end.find("</svg") != std::string::npos || end.ends_with("/>");
}

bool json(Bytes& f) {
    // Data files are small: one that is not, is not read here whole.
    constexpr std::int64_t kLargest = std::int64_t(64) << 20;
    // Above 64 MiB the file is accepted unparsed; one of exactly that size is still parsed.
    if (f.length() > kLargest) return true;
    try {
        JsonNode::parseStrict(f.head(static_cast<std::size_t>(f.length())));
        return true;
    } catch (const std::exception&) { return false; }
}

struct Kind {
    std::string_view ending;
    bool (*whole)(Bytes& f);
};

// Endings must be in lower case, because they are compared with a lowered name. A row added here
// also appears in mediaEndings.
constexpr Kind kKinds[] = {
    {".mp4", isoMedia},
    {".m4a", isoMedia},
    {".mov", isoMedia},
    {".mp3", mpegAudio},
    {".wav", [](Bytes& f) { return riff(f, "WAVE"); }},
    {".ogg", [](Bytes& f) { return f.head(4) == "OggS"; }},
    {".png", png},
    {".jpg", jpeg},
    {".jpeg", jpeg},
    {".gif", gif},
    {".webp", [](Bytes& f) { return riff(f, "WEBP"); }},
    {".svg", svg},
    {".json", json},
};

} // namespace

std::span<const std::string_view> mediaEndings() {
    // The array is static, so the returned span stays valid after the call.
    static const auto endings = [] {
        std::array<std::string_view, std::size(kKinds)> all{};
        for (std::size_t i = 0; i < std::size(kKinds); ++i) all[i] = kKinds[i].ending;
        return all;
    }();
    return endings;
}

// The name alone chooses the check and the path is only opened, so the two may differ. An empty or
// unreadable file of a listed kind fails.
bool wholeAsItsKind(const std::string& name, const std::string& path) {
    const std::string lower = lowerAscii(name);
    for (const Kind& kind : kKinds) {
        if (!std::string_view(lower).ends_with(kind.ending)) continue;
        Bytes file(path);
        return file.readable() && file.length() > 0 && kind.whole(file);
    }
    // A name with no listed ending passes without its file being opened.
    return true;
}

} // namespace pellomar
