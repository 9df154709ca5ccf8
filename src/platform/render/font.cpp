#include "platform/render/font.h"

#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/render/screen.h"
#include "platform/render/vertex.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace pellomar {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

enum class FaceId { Cjk, Emoji, Music, Latin, Arabic, Count };

struct FaceInfo {
    FT_Face face = nullptr;
    bool color = false;                       // a bitmap colour font with one fixed size
    float ascender = 0.9f, descender = -0.2f; // per unit of font size
    float strike = 0;                         // pixels of the fixed size
    bool tried = false;
};

std::string findMusicFont() {
    std::error_code ec;
    const std::filesystem::path root("/usr/share/lilypond");
    for (auto& version : std::filesystem::directory_iterator(root, ec)) {
        auto path = version.path() / "fonts/otf/emmentaler-20.otf";
        if (std::filesystem::exists(path, ec)) return path.string();
    }
    return {};
}

const char* kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// Arabic script and its marks (the text "۞" among them), which none of the others draws.
const char* kArabicFile = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";

struct GlyphKey {
    std::uint64_t packed;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const { return std::hash<std::uint64_t>()(k.packed); }
};

struct Glyph {
    bool has = false; // drawn pixels
    AtlasSlot slot;
    float left = 0, top = 0; // bearing, pixels
    float advance = 0;       // pixels
    float width = 0, height = 0;
};

long rasterised = 0;

/// One pixel of a rendered glyph bitmap as straight (not premultiplied) RGBA in 0..255.
void sourcePixel(const FT_Bitmap& bm, int x, int y, float out[4]) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
        const unsigned char* p = row + x * 4;
        const float a = p[3];
        // FreeType gives premultiplied BGRA.
        out[0] = a > 0 ? p[2] * 255.0f / a : 0;
        out[1] = a > 0 ? p[1] * 255.0f / a : 0;
        out[2] = a > 0 ? p[0] * 255.0f / a : 0;
        out[3] = a;
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        const bool on = (row[x >> 3] >> (7 - (x & 7))) & 1;
        out[0] = out[1] = out[2] = 255;
        out[3] = on ? 255.0f : 0.0f;
    } else {
        out[0] = out[1] = out[2] = 255;
        out[3] = row[x];
    }
}

/// A glyph bitmap as w × h RGBA, bottom row first, scaled by `scale` with a box filter (colour bitmaps are scaled
/// to the size asked for).
std::vector<std::uint8_t> toRgba(const FT_Bitmap& bm, int w, int h, float scale) {
    const int srcW = static_cast<int>(bm.width), srcH = static_cast<int>(bm.rows);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int count = 0;
            // Box filter over the source pixels this one covers.
            const int x0 = static_cast<int>(x / scale), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / scale));
            const int y0 = static_cast<int>(y / scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / scale));
            float alphaSum = 0;
            for (int sy = y0; sy < std::min(y1, srcH); ++sy)
                for (int sx = x0; sx < std::min(x1, srcW); ++sx) {
                    float px[4];
                    sourcePixel(bm, sx, sy, px);
                    for (int k = 0; k < 3; ++k) acc[k] += px[k] * px[3];
                    alphaSum += px[3];
                    ++count;
                }
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
            if (count == 0) continue;
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<std::uint8_t>(alphaSum > 0 ? std::clamp(acc[k] / alphaSum, 0.0f, 255.0f) : 255);
            o[3] = static_cast<std::uint8_t>(std::clamp(alphaSum / count, 0.0f, 255.0f));
        }
    return rgba;
}

class Fonts {
public:
    static Fonts& get() {
        static Fonts* f = new Fonts();
        return *f;
    }

    FaceInfo* face(FaceId id) {
        FaceInfo& f = faces_[static_cast<int>(id)];
        if (f.tried) return f.face ? &f : nullptr;
        f.tried = true;
        std::string file = fileOf(id);
        if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &f.face) != 0) {
            logWarning("font {} is not installed", file.empty() ? "for music" : file);
            f.face = nullptr;
            return nullptr;
        }
        if (FT_HAS_COLOR(f.face) && f.face->num_fixed_sizes > 0) {
            f.color = true;
            FT_Select_Size(f.face, 0);
            f.strike = static_cast<float>(f.face->available_sizes[0].y_ppem) / 64.0f;
            f.ascender = 0.95f, f.descender = -0.2f;
        } else if (f.face->units_per_EM > 0) {
            f.ascender = static_cast<float>(f.face->ascender) / f.face->units_per_EM;
            f.descender = static_cast<float>(f.face->descender) / f.face->units_per_EM;
        }
        return &f;
    }

    static std::string fileOf(FaceId id) {
        switch (id) {
        case FaceId::Cjk: return kCjkFile;
        case FaceId::Emoji: return kEmojiFile;
        case FaceId::Music: return findMusicFont();
        case FaceId::Latin: return kLatinFile;
        case FaceId::Arabic: return kArabicFile;
        case FaceId::Count: break;
        }
        return {};
    }

    /// The face that has a character, starting with the preferred one, and its glyph index.
    std::pair<FaceId, unsigned> lookup(char32_t cp, FaceId preferred) {
        const FaceId order[] = {preferred, FaceId::Cjk, FaceId::Emoji, FaceId::Music, FaceId::Latin, FaceId::Arabic};
        for (FaceId id : order)
            if (FaceInfo* f = face(id))
                if (unsigned gi = FT_Get_Char_Index(f->face, cp)) return {id, gi};
        return {preferred, 0};
    }

    const Glyph& glyph(FaceId id, unsigned index, int pixels, bool bold, bool italic) {
        GlyphKey key{static_cast<std::uint64_t>(index) | static_cast<std::uint64_t>(id) << 32 |
                     static_cast<std::uint64_t>(pixels) << 36 | static_cast<std::uint64_t>(bold) << 48 |
                     static_cast<std::uint64_t>(italic) << 49};
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Glyph g = render(id, index, pixels, bold, italic);
        return cache_.emplace(key, g).first->second;
    }

private:
    Fonts() { FT_Init_FreeType(&library_); }

    Glyph render(FaceId id, unsigned index, int pixels, bool bold, bool italic) {
        Glyph g;
        FaceInfo* f = face(id);
        if (!f) return g;
        ++rasterised;
        FT_Face face = f->face;
        float scale = 1;
        if (f->color) scale = pixels / std::max(1.0f, f->strike);
        else FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        if (FT_Load_Glyph(face, index, f->color ? FT_LOAD_COLOR : FT_LOAD_DEFAULT) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (bold) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, pixels * 64 / 20));
            if (italic) {
                FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 && slot->format != FT_GLYPH_FORMAT_BITMAP) return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f * scale;
        if (bold && !f->color) g.advance += std::max(0.5f, pixels / 20.0f);
        if (bm.width == 0 || bm.rows == 0) return g;
        const int srcW = static_cast<int>(bm.width), srcH = static_cast<int>(bm.rows);
        const int w = std::max(1, static_cast<int>(std::lround(srcW * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(srcH * scale)));
        if (w > Atlas::kLargest || h > Atlas::kLargest) return g;
        const std::vector<std::uint8_t> rgba = toRgba(bm, w, h, scale);
        auto placed = Atlas::shared().add(w, h, rgba);
        if (!placed) return g;
        g.has = true;
        g.slot = *placed;
        g.left = static_cast<float>(slot->bitmap_left) * scale;
        g.top = static_cast<float>(slot->bitmap_top) * scale;
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        return g;
    }

    FT_Library library_ = nullptr;
    FaceInfo faces_[static_cast<int>(FaceId::Count)];
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> cache_;
};

FaceId preferredFace(std::string_view name) {
    const std::string lower = lowerAscii(name);
    for (const char* music : {"emmentaler", "music", "feta", "bravura", "notation", "score"})
        if (lower.find(music) != std::string::npos) return FaceId::Music;
    if (lower.find("emoji") != std::string::npos) return FaceId::Emoji;
    return FaceId::Cjk;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF);
}
/// Marks that never begin a line (a comma, a full stop, a closing bracket or quote): a break before one moves back a
/// character, so the mark stays with the word it closes.
bool closesLine(char32_t c) {
    static constexpr std::u32string_view marks = U"，。、！？；：）》」』】〉〕”’…・,.!?;:)]}";
    return marks.find(c) != std::u32string_view::npos;
}
/// A character inside a word of a script that spaces its words, where a word too long for its line is hyphenated.
bool inWord(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c >= 0xC0 && !isCjk(c) && !(c >= 0x2000 && c <= 0x2BFF) && !closesLine(c);
}
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
/// Characters that never draw: joiners and variation selectors of emoji sequences.
bool isInvisible(char32_t c) { return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200B || c == '\r'; }

struct Styled {
    char32_t cp;
    float size;
    bool bold, italic;
    Color color;
    /// Followed by the emoji presentation selector (as in "▶️"): drawn as its colour picture.
    bool emoji = false;
};

bool colorByName(std::string_view v, Color& out) {
    if (Color::parse(v, out)) return true;
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"red", Color::rgb(0xFF0000)},
                                  {"green", Color::rgb(0x008000)},
                                  {"blue", Color::rgb(0x0000FF)},
                                  {"white", Color::rgb(0xFFFFFF)},
                                  {"black", Color::rgb(0x000000)},
                                  {"yellow", Color::rgb(0xFFFF00)},
                                  {"orange", Color::rgb(0xFFA500)},
                                  {"purple", Color::rgb(0x800080)},
                                  {"grey", Color::rgb(0x808080)},
                                  {"gray", Color::rgb(0x808080)},
                                  {"ink", palette::ink},
                                  {"paper", palette::paper},
                                  {"sky", palette::sky},
                                  {"grass", palette::grass},
                                  {"sun", palette::sun},
                                  {"coral", palette::coral},
                                  {"berry", palette::berry}};
    for (auto& n : names)
        if (v == n.name) return out = n.color, true;
    return false;
}

/// Splits rich text into styled characters. Tags that are not understood stay as text; tags left open apply to
/// the end.
std::vector<Styled> parse(const std::u32string& text, const TextSettings& s, float sizeScale) {
    std::vector<Styled> out;
    out.reserve(text.size());
    std::vector<Color> colors{s.color};
    std::vector<float> sizes{s.size * sizeScale};
    int bold = (s.style == FontStyle::Bold || s.style == FontStyle::BoldItalic) ? 1 : 0;
    int italic = (s.style == FontStyle::Italic || s.style == FontStyle::BoldItalic) ? 1 : 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (s.richText && c == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::u32string::npos && close - i < 64) {
                std::string tag = encodeUtf8(std::u32string_view(text).substr(i + 1, close - i - 1));
                bool known = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = std::max(0, bold - 1);
                else if (tag == "i") ++italic;
                else if (tag == "/i") italic = std::max(0, italic - 1);
                else if (tag.rfind("color=", 0) == 0) {
                    Color col;
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    if (colorByName(v, col)) colors.push_back(col);
                    else known = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    const float v = std::strtof(tag.c_str() + 5, nullptr);
                    if (v > 0 && v < 1000) sizes.push_back(v * sizeScale);
                    else known = false;
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else known = false;
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (c == 0xFE0F && !out.empty()) out.back().emoji = true;
        if (isInvisible(c)) continue;
        out.push_back(Styled{c, sizes.back(), bold > 0, italic > 0, colors.back()});
    }
    return out;
}

float rasterScale() { return std::max(1.0f, Screen::pixelScale()); }

int rasterPixels(float size) { return std::clamp(static_cast<int>(std::lround(size * rasterScale())), 4, 256); }

struct Measured {
    FaceId face;
    unsigned index;
    int pixels;
    float advance; // units
};

struct Line {
    std::size_t begin, end;
    float width;
    float ascent, descent;
    /// The line ends inside a word too long for a line of its own, and shows a hyphen there.
    bool hyphen = false;
};

struct Laid {
    std::vector<Styled> chars;
    std::vector<Measured> measured;
    std::vector<Line> lines;
    glm::vec2 size{0};
    /// Some word was broken because no line was wide enough for it.
    bool brokeWords = false;
};

using AliasTable = std::unordered_map<char32_t, GlyphAlias>;
std::mutex aliasMutex;
std::unordered_map<std::string, AliasTable>& aliasTables() {
    static std::unordered_map<std::string, AliasTable> tables;
    return tables;
}
const AliasTable* aliasesOf(const std::string& font) {
    std::lock_guard lock(aliasMutex);
    auto it = aliasTables().find(lowerAscii(font));
    return it == aliasTables().end() ? nullptr : &it->second;
}

/// Marks that end a clause, after which a line of Chinese breaks best.
bool endsClause(char32_t c) {
    static constexpr std::u32string_view marks = U"，。、！？；：,!?;";
    return marks.find(c) != std::u32string_view::npos;
}

/// A wrapped text of Chinese never ends on a line of one or two characters alone (with their closing marks), as a
/// word cut in two ("再试一" over "次吧"). Where the line above ends a clause (a comma, a full stop) before its end,
/// the rest of that clause goes down to them, when it fits; else the line above hands down its last characters until
/// the last line holds three, as long as it keeps two.
template <class LineOf>
void keepTheLastLineCompany(Laid& out, const LineOf& lineOf, float wrapWidth) {
    constexpr std::size_t kAlone = 2, kCompany = 3, kKeptAbove = 2;
    if (out.lines.size() < 2) return;
    Line& last = out.lines.back();
    Line& above = out.lines[out.lines.size() - 2];
    // Only where the text wrapped by itself: a line the text ends with its own line break stays as written.
    if (above.end != last.begin) return;
    std::size_t words = 0;
    for (std::size_t k = last.begin; k < last.end; ++k) {
        const char32_t c = out.chars[k].cp;
        if (c == ' ' || c == '\t' || closesLine(c)) continue;
        if (!isCjk(c) || ++words > kAlone) return;
    }
    if (words == 0) return;
    const std::size_t begin = above.begin, end = last.end;
    auto fits = [&](const Line& l) { return l.width <= wrapWidth + 0.01f; };
    for (std::size_t k = above.end - 1; k-- > begin + kKeptAbove - 1;) {
        if (!endsClause(out.chars[k].cp)) continue;
        const Line down = lineOf(k + 1, end);
        if (!isCjk(out.chars[k + 1].cp) || !fits(down)) break;
        above = lineOf(begin, k + 1);
        last = down;
        return;
    }
    std::size_t moved = above.end;
    while (words < kCompany && moved > begin + kKeptAbove && isCjk(out.chars[moved - 1].cp) &&
           !closesLine(out.chars[moved - 1].cp) && isCjk(out.chars[moved - 2].cp) && fits(lineOf(moved - 1, end))) {
        --moved;
        ++words;
    }
    if (moved == above.end) return;
    above = lineOf(begin, moved);
    last = lineOf(moved, end);
}

/// A hyphen in the face and size of the letter it follows.
Measured hyphenOf(const Measured& letter) {
    Measured h = letter;
    std::tie(h.face, h.index) = Fonts::get().lookup(U'-', letter.face);
    return h;
}

Laid lay(const std::u32string& text, const TextSettings& s, float sizeScale, float wrapWidth) {
    Laid out;
    Fonts& fonts = Fonts::get();
    const FaceId preferred = preferredFace(s.font);
    const AliasTable* aliases = s.font.empty() ? nullptr : aliasesOf(s.font);
    out.chars = parse(text, s, sizeScale);
    out.measured.reserve(out.chars.size());
    const float rs = rasterScale();
    for (const Styled& c : out.chars) {
        Measured m{preferred, 0, rasterPixels(c.size), 0};
        if (c.cp != '\n') {
            auto [face, index] = fonts.lookup(c.cp == '\t' ? U' ' : c.cp, c.emoji ? FaceId::Emoji : preferred);
            if (aliases)
                if (auto a = aliases->find(c.cp); a != aliases->end()) {
                    FaceInfo* music = a->second.musicGlyph.empty() ? nullptr : fonts.face(FaceId::Music);
                    if (unsigned gi = music ? FT_Get_Name_Index(music->face, a->second.musicGlyph.c_str()) : 0)
                        face = FaceId::Music, index = gi;
                    else if (a->second.character)
                        std::tie(face, index) = fonts.lookup(a->second.character, FaceId::Cjk);
                }
            if (!index) std::tie(face, index) = fonts.lookup(kReplacement, preferred);
            m.face = face, m.index = index;
            const Glyph& g = fonts.glyph(face, index, m.pixels, c.bold, c.italic);
            // The raster is capped; the advance keeps the asked size.
            m.advance = g.advance / rs * (c.size * rs / m.pixels);
            if (c.cp == '\t') m.advance *= 4;
        }
        out.measured.push_back(m);
    }
    FaceInfo* base = fonts.face(preferred);
    if (!base) base = fonts.face(FaceId::Cjk);
    const float asc = base ? base->ascender : 0.9f, desc = base ? base->descender : -0.2f;

    const bool wrap = wrapWidth > 0;
    // `open`: where a bracket opened on this line and still open begins, as in "C Tuning(G C E A)".
    std::size_t lineStart = 0, lastBreak = std::string::npos, open = std::string::npos;
    float width = 0;
    // Ends the line at `end`; the next starts at `next`, and holds what was already measured up to `current`.
    auto lineOf = [&](std::size_t begin, std::size_t end) {
        Line l{begin, end, 0, 0, 0};
        float maxSize = 0;
        for (std::size_t k = begin; k < end; ++k) maxSize = std::max(maxSize, out.chars[k].size);
        if (maxSize == 0) maxSize = s.size * sizeScale;
        // Trailing spaces do not count for alignment.
        std::size_t visibleEnd = end;
        while (visibleEnd > begin && (out.chars[visibleEnd - 1].cp == ' ' || out.chars[visibleEnd - 1].cp == '\t'))
            --visibleEnd;
        for (std::size_t k = begin; k < visibleEnd; ++k) l.width += out.measured[k].advance;
        l.ascent = asc * maxSize;
        l.descent = -desc * maxSize;
        return l;
    };
    auto breaksAfter = [&](std::size_t k) {
        const char32_t c = out.chars[k].cp;
        if (c == ' ' || c == '\t' || isCjk(c)) lastBreak = k + 1;
        // A word joined by a hyphen breaks after it ("Pitches-" over "Accidentals").
        else if (c == '-' && k > 0 && k + 1 < out.chars.size() && inWord(out.chars[k - 1].cp) &&
                 inWord(out.chars[k + 1].cp))
            lastBreak = k + 1;
        if (c == '(' || c == '[') open = k;
        else if (c == ')' || c == ']') open = std::string::npos;
    };
    auto finish = [&](std::size_t end, std::size_t next, std::size_t current) {
        out.lines.push_back(lineOf(lineStart, end));
        lineStart = next;
        // Spaces at the start of a wrapped line are swallowed.
        while (next == end && lineStart < current && out.chars[lineStart].cp == ' ') ++lineStart;
        lastBreak = std::string::npos;
        open = std::string::npos;
        width = 0;
        // What moved down keeps its places to break.
        for (std::size_t k = lineStart; k < current; ++k) {
            width += out.measured[k].advance;
            breaksAfter(k);
        }
    };
    // A word wider than the line breaks where the line is full, as a typesetter breaks it: with a hyphen, at least
    // two letters before it and two after, where the word has letters on both sides.
    auto hyphenAdvance = [&](std::size_t k) {
        const Measured h = hyphenOf(out.measured[k]);
        const Styled& c = out.chars[k];
        return fonts.glyph(h.face, h.index, h.pixels, c.bold, c.italic).advance / rs * (c.size * rs / h.pixels);
    };
    auto breakWord = [&](std::size_t i) {
        constexpr std::size_t kKept = 2;
        out.brokeWords = true;
        std::size_t at = i;
        float before = width;
        auto letters = [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k)
                if (k >= out.chars.size() || !inWord(out.chars[k].cp)) return false;
            return true;
        };
        if (!letters(at - 1, at + 1)) return finish(i, i, i);
        // Two letters go down with the break, where the word ends just after it.
        if (!letters(at, at + kKept)) before -= out.measured[--at].advance;
        while (at > lineStart + kKept && before + hyphenAdvance(at - 1) > wrapWidth + 0.01f)
            before -= out.measured[--at].advance;
        if (at < lineStart + kKept || !letters(at - kKept, at + 1) ||
            before + hyphenAdvance(at - 1) > wrapWidth + 0.01f)
            return finish(i, i, i);
        finish(at, at, i);
        out.lines.back().hyphen = true;
        out.lines.back().width += hyphenAdvance(at - 1);
    };
    for (std::size_t i = 0; i < out.chars.size(); ++i) {
        const char32_t c = out.chars[i].cp;
        if (c == '\n') {
            finish(i, i + 1, i + 1);
            continue;
        }
        const float adv = out.measured[i].advance;
        if (wrap && width + adv > wrapWidth + 0.01f && i > lineStart && c != ' ') {
            // CJK text may break before any character; other text at the last space, but before a bracket rather
            // than inside it or at a space before it, so that a bracket's words stay together and the words before
            // it keep their line ("Tune down 1/2 step" over "(Eb Ab Db Gb Bb Eb)").
            const bool opens = c == '(' || c == '[';
            std::size_t at = isCjk(c) || opens ? i : lastBreak;
            if (!isCjk(c) && !opens && open != std::string::npos && open > lineStart) at = open;
            // A number goes down with the word that counts it ("3次", not "3" over "次").
            if (isCjk(c) && at == i) {
                std::size_t digits = at;
                while (digits > lineStart && isDigit(out.chars[digits - 1].cp)) --digits;
                if (digits < at && digits > lineStart) at = digits;
            }
            while (at != std::string::npos && at > lineStart + 1 && at < out.chars.size() &&
                   closesLine(out.chars[at].cp) && isCjk(out.chars[at - 1].cp))
                --at;
            if (at != std::string::npos && at > lineStart) finish(at, at, i);
            else breakWord(i);
        }
        width += adv;
        breaksAfter(i);
    }
    finish(out.chars.size(), out.chars.size(), out.chars.size());
    if (wrap) keepTheLastLineCompany(out, lineOf, wrapWidth);
    float w = 0, h = 0;
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        w = std::max(w, out.lines[k].width);
        h += (out.lines[k].ascent + out.lines[k].descent) * (k + 1 < out.lines.size() ? s.lineSpacing : 1);
    }
    out.size = {w, h};
    return out;
}

bool fits(const Laid& l, glm::vec2 box) {
    return (box.x <= 0 || l.size.x <= box.x + 0.5f) && (box.y <= 0 || l.size.y <= box.y + 0.5f);
}

/// The largest size between the settings' limits at which the text fits the box, as a share of its own size: with
/// every word whole where a size a child still reads easily allows it, so that a long title shrinks rather than
/// break a word, and a word too long for that is hyphenated rather than shrunk to specks.
float bestFitScale(const std::u32string& text, const TextSettings& s, glm::vec2 box, float wrapWidth) {
    constexpr int kSmallestForWholeWords = 24;
    const int smallest = static_cast<int>(std::max(1.0f, s.minSize));
    const int largest = static_cast<int>(std::max(s.minSize, s.maxSize));
    auto search = [&](bool wholeWords) {
        int lo = wholeWords ? std::min(largest, std::max(smallest, kSmallestForWholeWords)) : smallest;
        int hi = largest, best = 0;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Laid laid = lay(text, s, mid / s.size, wrapWidth);
            if (fits(laid, box) && !(wholeWords && laid.brokeWords)) best = mid, lo = mid + 1;
            else hi = mid - 1;
        }
        return best;
    };
    int best = search(true);
    if (best == 0) best = std::max(smallest, search(false));
    return best / s.size;
}

/// How many lines are kept: with truncation, those that fit the box's height; the first line always stays.
std::size_t linesInBox(const Laid& laid, const TextSettings& s, glm::vec2 box) {
    if (s.verticalOverflow != VerticalOverflow::Truncate || box.y <= 0) return laid.lines.size();
    float h = 0;
    for (std::size_t k = 0; k < laid.lines.size(); ++k) {
        h += laid.lines[k].ascent + laid.lines[k].descent;
        if (h > box.y + 0.5f && k > 0) return k;
        h += (laid.lines[k].ascent + laid.lines[k].descent) * (s.lineSpacing - 1);
    }
    return laid.lines.size();
}

/// The glyph of `c` measured as `m` drawn at `x` on `baseline`, for character `character` of the text.
void placeGlyph(const Measured& m, const Styled& c, float x, float baseline, std::size_t character,
                std::vector<PlacedGlyph>& out) {
    Fonts& fonts = Fonts::get();
    const Glyph& g = fonts.glyph(m.face, m.index, m.pixels, c.bold, c.italic);
    if (!g.has) return;
    const float unit = c.size / m.pixels; // units per raster pixel
    const glm::vec2 mn{x + g.left * unit, baseline + (g.top - g.height) * unit};
    const glm::vec2 mx = mn + glm::vec2(g.width, g.height) * unit;
    const float pw = float(g.slot.texture->width()), ph = float(g.slot.texture->height());
    // Colour glyphs keep their own colours; only the alpha of the text applies.
    const Color tint = fonts.face(m.face) && fonts.face(m.face)->color ? Color{1, 1, 1, c.color.a} : c.color;
    out.push_back(PlacedGlyph{mn,
                              mx,
                              {g.slot.rect.x / pw, g.slot.rect.y / ph, (g.slot.rect.x + g.slot.rect.width) / pw,
                               (g.slot.rect.y + g.slot.rect.height) / ph},
                              packColor(tint),
                              g.slot.texture.get(),
                              character});
}

/// The drawn glyphs of the first `lineCount` lines, aligned in the box.
void placeGlyphs(const Laid& laid, std::size_t lineCount, const TextSettings& s, glm::vec2 box, float blockHeight,
                 std::vector<PlacedGlyph>& out) {
    const glm::vec2 frac = anchorFraction(s.alignment);
    const float top = box.y > 0 ? -(box.y - blockHeight) * (1 - frac.y) : 0;
    float y = top;
    for (std::size_t k = 0; k < lineCount; ++k) {
        const Line& line = laid.lines[k];
        const float baseline = y - line.ascent;
        float x = box.x > 0 ? (box.x - line.width) * frac.x : -line.width * frac.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Measured& m = laid.measured[i];
            const Styled& c = laid.chars[i];
            if (c.cp != ' ' && c.cp != '\t') placeGlyph(m, c, x, baseline, i, out);
            x += m.advance;
        }
        if (line.hyphen && line.end > line.begin) {
            const std::size_t last = line.end - 1;
            placeGlyph(hyphenOf(laid.measured[last]), laid.chars[last], x, baseline, last, out);
        }
        y -= (line.ascent + line.descent) * s.lineSpacing;
    }
}

} // namespace

std::u32string decodeUtf8(std::string_view text, bool* bad) {
    std::u32string out;
    out.reserve(text.size());
    bool wrong = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            out.push_back(kReplacement);
            wrong = true;
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            wrong = true;
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    if (bad) *bad = wrong;
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextSettings oneLineText(std::string font, float size, FontStyle style) {
    TextSettings settings;
    settings.font = std::move(font);
    settings.size = size;
    settings.style = style;
    settings.richText = false;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    return settings;
}

TextLayout layoutText(std::string_view text, const TextSettings& s) {
    TextLayout result;
    bool bad = false;
    std::u32string decoded = decodeUtf8(text, &bad);
    if (bad) logWarning("text has bad UTF-8: \"{}\"", encodeUtf8(decoded).substr(0, 40));
    if (!std::isfinite(s.size) || s.size <= 0) return result;
    const glm::vec2 box{std::isfinite(s.box.x) ? s.box.x : 0, std::isfinite(s.box.y) ? s.box.y : 0};
    const float wrapWidth = s.horizontalOverflow == HorizontalOverflow::Wrap ? box.x : 0;

    const float scale = s.bestFit && box.x > 0 && box.y > 0 ? bestFitScale(decoded, s, box, wrapWidth) : 1;
    const Laid laid = lay(decoded, s, scale, wrapWidth);
    result.usedSize = s.size * scale;
    const std::size_t lineCount = linesInBox(laid, s, box);
    float blockHeight = 0;
    for (std::size_t k = 0; k < lineCount; ++k)
        blockHeight += (laid.lines[k].ascent + laid.lines[k].descent) * (k + 1 < lineCount ? s.lineSpacing : 1);

    result.advances.reserve(laid.chars.size());
    for (auto& m : laid.measured) result.advances.push_back(m.advance);
    placeGlyphs(laid, lineCount, s, box, blockHeight, result.glyphs);
    result.size = {laid.size.x, blockHeight};
    result.lines = static_cast<int>(lineCount);
    result.cut = lineCount < laid.lines.size();
    return result;
}

glm::vec2 preferredTextSize(std::string_view text, const TextSettings& s, float wrapWidth) {
    if (!std::isfinite(s.size) || s.size <= 0) return {0, 0};
    std::u32string decoded = decodeUtf8(text);
    Laid single = lay(decoded, s, 1, 0);
    if (wrapWidth <= 0 || s.horizontalOverflow == HorizontalOverflow::Overflow) return single.size;
    Laid wrapped = lay(decoded, s, 1, wrapWidth);
    return {single.size.x, wrapped.size.y};
}

std::shared_ptr<Sprite> glyphSprite(std::string_view textOrName, float pixels, float pixelsPerUnit) {
    if (!std::isfinite(pixels) || pixels < 1) return nullptr;
    Fonts& fonts = Fonts::get();
    const int px = std::clamp(static_cast<int>(std::lround(pixels)), 4, 256);
    FaceId face = FaceId::Cjk;
    unsigned index = 0;
    // "music:p" names a music-font glyph even where a letter of that name exists in the text fonts.
    const bool musicOnly = textOrName.starts_with("music:");
    if (musicOnly) textOrName.remove_prefix(6);
    std::u32string decoded = decodeUtf8(textOrName);
    std::erase_if(decoded, isInvisible);
    // A plain letter or digit comes from the text font: the emoji font has digits too, on keycap-wide cells, which
    // would space "72" as "7 2".
    if (decoded.size() == 1 && !musicOnly)
        std::tie(face, index) = fonts.lookup(decoded[0], decoded[0] < 0x80 ? FaceId::Cjk : FaceId::Emoji);
    if (!index)
        if (FaceInfo* music = fonts.face(FaceId::Music)) {
            index = FT_Get_Name_Index(music->face, std::string(textOrName).c_str());
            face = FaceId::Music;
        }
    if (!index) return nullptr;
    const Glyph& g = fonts.glyph(face, index, px, false, false);
    if (!g.has) return nullptr;
    auto s = Sprite::create(g.slot.texture, g.slot.rect, {0.5f, 0.5f}, pixelsPerUnit);
    s->setName(std::string(textOrName));
    s->sign = true;
    return s;
}

void addGlyphAliases(const std::string& fontName, const std::vector<std::pair<char32_t, GlyphAlias>>& aliases) {
    std::lock_guard lock(aliasMutex);
    AliasTable& table = aliasTables()[lowerAscii(fontName)];
    for (const auto& [cp, alias] : aliases) table[cp] = alias;
}

std::string fontFileFor(std::string_view name) { return Fonts::fileOf(preferredFace(name)); }

long glyphRasterCount() { return rasterised; }

} // namespace pellomar
