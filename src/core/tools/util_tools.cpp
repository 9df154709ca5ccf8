/*
 * Collects helpers for file paths, small file operations, digests, text and version parsing,
 * colours, array conversion, screen coordinates and pitch. The path builders pass ids and URL
 * tails through safeSegment before joining them to the app's folders, and the file helpers work on
 * such paths. ColorUtil and ConvertUtil are mostly thin layers over UtilTools that differ in how
 * they treat bad or null input. Failures are reported in several ways (ScriptError, -1, an empty
 * string or a fallback value), so check the convention of a function before relying on its result.
 */
#include "core/tools/util_tools.h"

#include "core/scenes/screen_resolution.h"
#include "core/state/app_paths.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "utils/engine/platform_util.h"

#include <execinfo.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
/// One folder or file name that cannot climb out of its folder.
std::string safeSegment(std::string name) {
    // Separators and NUL become underscores first, so the name is a single segment before the dot
    // checks: "../x" turns into ".._x" here and "_._x" below.
    for (char& c : name)
        if (c == '\\' || c == '/' || c == '\0') c = '_';
    if (name == "." || name == "..") name = "_";
    // Catches longer names that start with two dots, such as "..a", which becomes "_.a". An empty
    // name passes through unchanged.
    if (name.rfind("..", 0) == 0) name[0] = '_';
    return name;
}
// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, so a
// caller that must notice this checks beforehand.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Two lowercase digits per byte, high half first: 0x5A gives "5a" and 0x05 gives "05".
std::string hex(const unsigned char* bytes, unsigned size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i) out += digits[bytes[i] >> 4], out += digits[bytes[i] & 15];
    return out;
}
// Returns 32 lowercase hex characters. Empty input is valid and has a digest of its own.
std::string md5Of(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw ScriptError("md5file() fail, error:digest failed");
    return hex(digest, size);
}
std::tm localTime(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
// The result including its terminator must fit in 64 bytes; strftime leaves the buffer contents
// unspecified when it does not, so keep new patterns short.
std::string format(const std::tm& tm, const char* pattern) {
    char buf[64];
    std::strftime(buf, sizeof buf, pattern, &tm);
    return buf;
}
} // namespace

namespace UtilTools {

// Ends in a slash, so file names can be appended directly.
std::string AssetBundleLocalExtractPath() { return folders().writable + "/AssetBundles/"; }
std::string AssetBundlePackagePath() { return folders().packaged + "/AssetBundles/"; }
std::string DataPath() { return AssetBundleLocalExtractPath(); }
bool SavePNG(const Texture& texture, const std::string& savePath) { return texture.savePng(savePath); }
// localVersion reads the first line of this file as the installed version.
std::string assetBundleFlagFilePath() { return AssetBundleLocalExtractPath() + "/done.flg"; }
std::string assetBundleInfoFilePath() { return AssetBundleLocalExtractPath() + "/info.txt"; }

// Accepts an id or a path that already begins with the writable folder; such a path comes back
// unchanged, without a slash being added. The check for an empty folder is needed because an empty
// prefix would match whatever id is passed.
std::string lessonPath(const std::string& lessonId) {
    if (!folders().writable.empty() && lessonId.rfind(folders().writable, 0) == 0) return lessonId;
    return folders().writable + "/lessons/" + safeSegment(lessonId) + "/";
}

std::string demosPath(const std::string& lessonId) {
    return folders().writable + "/demos/" + safeSegment(lessonId) + "/";
}

// Takes what follows the last slash and cuts it at the first question mark: "a/b.mp3?x=1" gives
// "b.mp3". A URL that ends in a slash gives an empty string.
std::string getLastPath(std::string_view url) {
    if (url.empty()) return {};
    if (auto slash = url.rfind('/'); slash != std::string_view::npos) url.remove_prefix(slash + 1);
    if (auto q = url.find('?'); q != std::string_view::npos) url = url.substr(0, q);
    if (url.empty()) return {};
    return safeSegment(std::string(url));
}

std::string URLtoDemoPath(const std::string& url, const std::string& demoId, bool isMp4) {
    return demosPath(demoId) + getLastPath(url) + (isMp4 ? ".mp4" : "");
}

std::string lessonFilePath1(const std::string& lessonId, const std::string& url, const std::string& extension) {
    return lessonPath(lessonId) + getLastPath(url) + extension;
}

// Gives the path relative to the writable folder, with a leading slash. An empty URL gives an
// empty string here, whereas lessonFilePath1 would still return the lesson folder plus the
// extension.
std::string lessonLastFilePath(const std::string& lessonId, const std::string& url, const std::string& extension) {
    if (url.empty()) return {};
    return "/lessons/" + safeSegment(lessonId) + "/" + getLastPath(url) + extension;
}

// Looks for the name as given, then in the writable folder, then in the packaged folder and its
// "qvt" subfolder, and returns the first regular file. The demo path at the end is a fallback
// whose existence is not checked.
std::string findQvtPath(std::string qvtName) {
    // The writable folder and "qvt" are joined to the name without a separator, so the slash must
    // be part of the name: "song.qvt" becomes "/song.qvt" and is also tried as "qvt/song.qvt".
    if (!PlatformUtil::isWin() && (qvtName.empty() || qvtName.front() != '/')) qvtName = "/" + qvtName;
    std::error_code ec;
    if (fs::is_regular_file(qvtName, ec)) return qvtName;
    for (const std::string& candidate :
         {folders().writable + qvtName, packagedFile(qvtName), packagedFile("qvt" + qvtName)})
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return PlatformUtil::isAndroid() ? folders().writable + "/qvt/demo.qvt" : packagedFile("qvt/demo.qvt");
}

// Creates missing parent folders too. No error code is passed, so a failure throws a filesystem
// error.
void CreateDirIfNotExists(const std::string& dirFullPath) {
    if (!fs::exists(dirFullPath)) fs::create_directories(dirFullPath);
}

// Replaces earlier content. The file is closed at the end of the statement, when the temporary
// stream is destroyed. The containing folder must already exist, and a failed write is not
// reported.
void saveStringFile(const std::string& strContent, const std::string& fileName) {
    std::ofstream(folders().writable + "/" + fileName, std::ios::binary | std::ios::trunc) << strContent;
}

// An empty result can mean a missing file as well as an empty one.
std::string getSavedString(const std::string& fileName) {
    const std::string path = folders().writable + "/" + fileName;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    return readAll(path);
}

// Deleting a path that does not exist is no error and is logged all the same; other failures throw
// before the log line.
void deleteFile(const std::string& filePath) {
    fs::remove(filePath);
    logInfo("deleteFile {}", filePath);
}

// Returns -1 when the size cannot be read, which keeps 0 for a file that is really empty.
std::int64_t getFileSize(const std::string& filePath) {
    std::error_code ec;
    auto size = fs::file_size(filePath, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// Adds up the regular files directly in the folder; files in subfolders are not counted. A path
// that is not a folder gives 0.
std::int64_t getDirectorySize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return 0;
    std::int64_t total = 0;
    for (auto& entry : fs::directory_iterator(path, ec))
        if (entry.is_regular_file(ec)) total += static_cast<std::int64_t>(entry.file_size(ec));
    return total;
}

std::string md5file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Without this check an unreadable file would yield the digest of empty data, which looks like
    // a valid answer. The whole file is held in memory while it is hashed.
    if (!in) throw ScriptError("md5file() fail, error:cannot read " + file);
    std::stringstream ss;
    ss << in.rdbuf();
    return md5Of(ss.str());
}

std::string md5String(std::string_view str) { return md5Of(str); }

std::string base64String(std::string_view str) {
    // Base64 needs 4 characters for each started group of 3 bytes, and EVP_EncodeBlock also writes
    // a terminating NUL. For 4 bytes the buffer is 4 * 2 + 1 = 9, and the resize below brings it
    // back to 8.
    std::string out(4 * ((str.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(str.data()), static_cast<int>(str.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Falls back to the app's own version when the flag file cannot be opened or holds no line.
std::string localVersion() {
    std::ifstream in(assetBundleFlagFilePath());
    std::string line;
    if (in && std::getline(in, line)) return line;
    return AppPaths::appVersion;
}

// Resolves backslash escapes into UTF-8 text. An unknown escape loses its backslash and keeps its
// character, so an escaped quote or backslash becomes the bare character.
std::string Unicode2String(std::string_view s) {
    std::string out;
    // Writes one, two or three bytes depending on the value, which is enough for four hex digits.
    // 0x4E2D becomes E4 B8 AD.
    auto appendUtf8 = [&](unsigned cp) {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 63));
        else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 63));
            out += static_cast<char>(0x80 | (cp & 63));
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        if (e == 'u' && i + 4 < s.size() + 0 && std::all_of(s.begin() + i + 1, s.begin() + i + 5, ::isxdigit)) {
            appendUtf8(static_cast<unsigned>(std::stoul(std::string(s.substr(i + 1, 4)), nullptr, 16)));
            i += 4;
        } else if (e == 'n') out += '\n';
        else if (e == 't') out += '\t';
        else if (e == 'r') out += '\r';
        else if (e == 'f') out += '\f';
        else if (e == 'v') out += '\v';
        else if (e == 'a') out += '\a';
        else if (e == 'e') out += '\x1b';
        else out += e;
    }
    return out;
}

// Compares part by part as numbers, so "1.10" is higher than "1.9". Returns 1, -1 or 0, and throws
// ScriptError unless both texts have two to four dot-separated groups of digits.
int compareVersion(const std::string& ver1, const std::string& ver2) {
    auto parse = [](const std::string& v) {
        std::vector<long> parts;
        std::stringstream ss(v);
        for (std::string p; std::getline(ss, p, '.');) {
            if (p.empty() || !std::all_of(p.begin(), p.end(), ::isdigit)) throw ScriptError("not a version: " + v);
            parts.push_back(std::stol(p));
        }
        // getline yields no empty part after a final dot, so "1.2." needs the separate test. The
        // size test comes first and keeps back() from being called on an empty string.
        if (parts.size() < 2 || parts.size() > 4 || v.back() == '.') throw ScriptError("not a version: " + v);
        return parts;
    };
    auto a = parse(ver1), b = parse(ver2);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Reached only when the shared parts are equal; the shorter version then counts as lower,
        // so "1.2" against "1.2.0" gives -1.
        if (i >= a.size()) return -1;
        if (i >= b.size()) return 1;
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

// Tests only how the text starts, ignoring case; a match does not mean that the rest is a
// well-formed link.
bool isHttpLink(std::string_view txt) {
    if (txt.empty()) return false;
    const std::string t = lowerAscii(txt);
    return t.rfind("http", 0) == 0 || t.rfind("www.", 0) == 0;
}

// Classifies by ending alone, ignoring case: 1 video, 2 audio, 3 image, 4 for .qvt, 5 for .srt and
// -1 for anything else. Text after the extension defeats the match, so "a.mp3?x=1" gives -1.
int isMediaLink(std::string_view txt) {
    const std::string t = lowerAscii(txt);
    for (auto e : {".mp4", ".avi", ".mov", ".mpeg", ".mpg"})
        if (t.ends_with(e)) return 1;
    for (auto e : {".wav", ".mp3", ".wma"})
        if (t.ends_with(e)) return 2;
    for (auto e : {".jpg", ".jpeg", ".png", ".gif", ".bmp"})
        if (t.ends_with(e)) return 3;
    if (t.ends_with(".qvt")) return 4;
    if (t.ends_with(".srt")) return 5;
    return -1;
}

std::uint64_t currentMillisecond() { return static_cast<std::uint64_t>(Time::wallClockMs()); }
// One millisecond counts as 10000 ticks on top of a fixed offset, so a clock value of 1 gives
// 621355968000010000.
std::int64_t Ticks() { return Time::wallClockMs() * 10000 + 621355968000000000; }

// Times are in seconds and shown in the device's time zone. Types 2 to 5 print only the beginning;
// type 1 and the default print a range.
std::string calDiplomaTime(std::int64_t beginTime, std::int64_t endTime, int type) {
    const std::tm begin = localTime(beginTime);
    // An end that is unset or lies before the beginning is replaced by the current time.
    const std::int64_t endSeconds = endTime < 1 || endTime < beginTime ? Time::wallClockMs() / 1000 : endTime;
    const std::tm end = localTime(endSeconds);
    switch (type) {
    case 1: return format(begin, "%m/%d %H:%M") + " - " + format(end, "%m/%d %H:%M");
    case 2: return format(begin, "%Y/%m/%d %H:%M");
    case 3: return format(begin, "%H:%M:%S");
    case 4: return format(begin, "%y/%m/%d %H:%M");
    case 5: return format(begin, "%H:%M");
    default: return format(begin, "%Y年%m月%d日") + " - " + format(end, "%Y年%m月%d日");
    }
}

// Joins "10", the local end date and a three-digit remainder. The remainder lies between 0 and 600
// for a non-negative time: 1205 % 601 = 3 is written as "003". The first argument has no
// influence.
std::string getDiplomaNumber(int, std::int64_t endTime) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%03lld", static_cast<long long>(endTime % 601));
    return "10" + format(localTime(endTime), "%Y%m%d") + suffix;
}

// True for powers of two, which share no bit with the number below them: 8 & 7 is 0, while 6 & 5
// is 4. The lower bound is needed because 0 would pass the bit test.
bool checkDen(int den) { return den >= 1 && (den & (den - 1)) == 0; }

// Compares notes of this beat with those of the previous one that have the same index, looking for
// the same fret. A single note that is not tied makes the result false at once, and so does an
// empty beat.
bool isTieBeatRender(const BeatRenderView& beat, const BeatRenderView& previous) {
    if (beat.noteRenderArr.empty() || beat.isEmpty == 1 || beat.length <= 0) return false;
    bool answer = false;
    // The stated length and the array size may differ, so the smaller one limits the loops and
    // keeps the indexing in range.
    const int count = std::min<int>(beat.length, static_cast<int>(beat.noteRenderArr.size()));
    const int previousCount = std::min<int>(previous.length, static_cast<int>(previous.noteRenderArr.size()));
    for (int i = 0; i < count; ++i) {
        const NoteRenderView& note = beat.noteRenderArr[static_cast<std::size_t>(i)];
        if (note.isTied != 1) return false;
        for (int j = 0; j < previousCount; ++j) {
            const NoteRenderView& p = previous.noteRenderArr[static_cast<std::size_t>(j)];
            if (p.index != note.index) continue;
            if (p.fret == note.fret) answer = true;
            else {
                answer = false;
                break;
            }
        }
    }
    return answer;
}

void PrintStack(int deep) {
    // A negative depth asks for up to 64 frames and 0 asks for one. The loop starts at 1 because
    // frame 0 is PrintStack itself.
    const int n = deep < 0 ? 64 : deep == 0 ? 1 : deep;
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, count);
    for (int i = 1; i < count && i <= n; ++i) logError("{}Method:{}({})", "", names ? names[i] : "?", i);
    // backtrace_symbols returns one allocated block that also holds the strings, so a single free
    // releases everything; freeing null after a failed allocation is allowed.
    std::free(names);
}

// Does not throw on unreadable digits: empty text gives transparent white and malformed text gives
// opaque red. "#FF8000" gives red 1, green 128/255, blue 0 and alpha 1.
Color hexToColor(std::string_view hexText) {
    if (hexText.empty()) return Color{1, 1, 1, 0};
    std::string t(hexText);
    // Searches from the start after each removal, because erasing can bring a new "0x" together:
    // "00xx" becomes "0x" and then an empty string.
    for (auto at = t.find("0x"); at != std::string::npos; at = t.find("0x")) t.erase(at, 2);
    t.erase(std::remove(t.begin(), t.end(), '#'), t.end());
    auto byteAt = [&](std::size_t i) -> int {
        if (i + 2 > t.size() || !std::isxdigit(static_cast<unsigned char>(t[i])) ||
            !std::isxdigit(static_cast<unsigned char>(t[i + 1])))
            return -1;
        return std::stoi(t.substr(i, 2), nullptr, 16);
    };
    const int r = byteAt(0), g = byteAt(2), b = byteAt(4);
    int a = 255;
    // Alpha is read only when exactly 8 characters remain; at other lengths it stays 255 and
    // characters after the sixth are ignored.
    if (t.size() == 8) a = byteAt(6);
    if (r < 0 || g < 0 || b < 0 || a < 0) return Color{1, 0, 0, 1};
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::string ColorToHex(const Color& c) {
    auto part = [](float v) {
        const int i = std::clamp(static_cast<int>(std::nearbyint(v * 255.0f)), 0, 255);
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", i);
        return std::string(buf);
    };
    return part(c.r) + part(c.g) + part(c.b) + part(c.a);
}

// Components wrap instead of clamping: 256 becomes 0 and -1 becomes 255.
Color getColor(int r, int g, int b, int a) {
    return Color{(r & 255) / 255.0f, (g & 255) / 255.0f, (b & 255) / 255.0f, (a & 255) / 255.0f};
}

// A comma follows each value, the last one included: {1, 2} gives "[1,2,]" and no values give
// "[]". A reader of this text has to expect the trailing comma.
std::string arrToString(std::span<const int> values) {
    std::string out = "[";
    for (int v : values) out += std::to_string(v) + ",";
    return out + "]";
}

std::string arrToString(std::span<const float> values) {
    std::string out = "[";
    for (float v : values) {
        char buf[32];
        // Seven significant digits hide the rounding noise of a float, so 0.1f prints as 0.1.
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
        out += std::string(buf) + ",";
    }
    return out + "]";
}

std::string listToString(const std::vector<int>& values) { return arrToString(std::span<const int>(values)); }
std::string listToString(const std::vector<float>& values) { return arrToString(std::span<const float>(values)); }

// Makes one byte per int from its low 8 bits, so 300 becomes 44. This is not intArr2ByteArr, which
// writes out the full memory of each int.
std::vector<std::uint8_t> intArrToByteArr(std::span<const int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v & 255));
    return out;
}

std::vector<std::int8_t> intArrToSByteArr(std::span<const int> values) {
    std::vector<std::int8_t> out;
    // Going through the unsigned byte keeps the bit pattern: 200 becomes -56.
    for (int v : values) out.push_back(static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 255)));
    return out;
}

namespace {
template <class T>
std::vector<std::uint8_t> littleEndianBytes(std::span<const T> values) {
    // Copies the values as they lie in memory, so the result is little-endian on a little-endian
    // machine. The empty case skips memcpy because data() may then be null.
    std::vector<std::uint8_t> out(values.size() * sizeof(T));
    if (!values.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}
template <class T>
std::vector<T> fromLittleEndian(std::span<const std::uint8_t> bytes) {
    // The division drops trailing bytes that do not fill a whole value: 10 bytes give two 4-byte
    // floats and the last 2 bytes are ignored.
    std::vector<T> out(bytes.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}
} // namespace

std::vector<std::uint8_t> floatArr2ByteArr(std::span<const float> values) { return littleEndianBytes(values); }
std::vector<std::uint8_t> intArr2ByteArr(std::span<const int> values) { return littleEndianBytes(values); }
std::vector<std::uint8_t> shortArr2ByteArr(std::span<const std::int16_t> values) {
    // Unlike the float and int versions, empty input gives a single zero byte rather than an empty
    // array.
    if (values.empty()) return {0};
    return littleEndianBytes(values);
}
std::vector<float> byteArr2FloatArr(std::span<const std::uint8_t> bytes) { return fromLittleEndian<float>(bytes); }
// Reassembles whole ints from their memory bytes. byteArrToIntArr instead widens each byte by
// itself: on a little-endian machine {1, 0, 0, 0} gives {1} here and {1, 0, 0, 0} there.
std::vector<int> byteArr2IntArr(std::span<const std::uint8_t> bytes) { return fromLittleEndian<int>(bytes); }

std::vector<int> byteArrToIntArr(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<int> sbyteArrToIntArr(std::span<const std::int8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Halves the sample count by keeping the samples at even positions, without averaging or
// filtering. Five samples give two, from positions 0 and 2.
std::vector<float> convert32to16k(std::span<const float> samples) {
    std::vector<float> out(samples.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = samples[2 * i];
    return out;
}

// endIndex is inclusive, so 1 to 3 returns three values. An empty range cannot be requested, and
// an empty source throws for whatever indices are given.
std::vector<std::int16_t> SplitArray(std::span<const std::int16_t> source, int startIndex, int endIndex) {
    if (startIndex < 0 || endIndex < startIndex || static_cast<std::size_t>(endIndex) >= source.size())
        throw ScriptError("SplitArray: index was outside the bounds of the array");
    return {source.begin() + startIndex, source.begin() + endIndex + 1};
}

// A value that is not a list gives an empty result. Numbers lose their fraction; other entries are
// parsed as text, and std::stoi throws when the text does not start with a number.
std::vector<int> ConvertLuaTableToIntArr(const Value& table) {
    std::vector<int> out;
    if (table.kind() != Value::Kind::List) return out;
    for (auto& v : table.asList()) {
        if (v.isNumber()) out.push_back(static_cast<int>(v.asNumber()));
        else out.push_back(std::stoi(v.asText()));
    }
    return out;
}

// Turns a fraction of the screen into pixels with the sign flipped. convertRelPos undoes both: at
// a width of 1000, 0.25 becomes -250 and returns to 0.25.
Vec2 convertAbsPos(Vec2 p) {
    return {-p.x * static_cast<float>(ScreenResolution::width), -p.y * static_cast<float>(ScreenResolution::height)};
}
Vec2 convertRelPos(Vec2 p) {
    return {-p.x / static_cast<float>(ScreenResolution::width), -p.y / static_cast<float>(ScreenResolution::height)};
}
// Drawing positions are stored in thousandths of the screen size and, unlike in convertAbsPos,
// keep their sign. At a width of 500, 3 becomes 1.5 pixels.
Vec2 convertToAbsDrawPos(Vec2 p) {
    return {p.x * static_cast<float>(ScreenResolution::width) / 1000.0f,
            p.y * static_cast<float>(ScreenResolution::height) / 1000.0f};
}
Vec2 convertToRelDrawPos(Vec2 p) {
    // Rounds down to whole thousandths, so detail is lost: at a width of 500, 1.9 pixels is 3.8
    // and is stored as 3.
    return {std::floor(p.x / static_cast<float>(ScreenResolution::width) * 1000.0f),
            std::floor(p.y / static_cast<float>(ScreenResolution::height) * 1000.0f)};
}

} // namespace UtilTools

namespace ColorUtil {
// Strips the same prefixes as UtilTools::hexToColor but throws ScriptError on empty or malformed
// text instead of returning a substitute colour.
Color hexToColor(std::string_view hex) {
    std::string t(hex);
    for (auto at = t.find("0x"); at != std::string::npos; at = t.find("0x")) t.erase(at, 2);
    t.erase(std::remove(t.begin(), t.end(), '#'), t.end());
    const bool withAlpha = t.size() == 8;
    // The length test must come first, as it keeps the checked range inside the string. Alpha
    // counts only at exactly 8 characters; other lengths from 6 up use the first six.
    if (t.size() < 6 || !std::all_of(t.begin(), t.begin() + (withAlpha ? 8 : 6),
                                     [](unsigned char ch) { return std::isxdigit(ch) != 0; }))
        throw ScriptError("ColorUtil.hexToColor: not a colour: \"" + std::string(hex) + "\"");
    auto byteAt = [&](std::size_t i) { return std::stoi(t.substr(i, 2), nullptr, 16) / 255.0f; };
    return Color{byteAt(0), byteAt(2), byteAt(4), withAlpha ? byteAt(6) : 1.0f};
}

Color rgb(int r, int g, int b, int a) { return UtilTools::getColor(r, g, b, a); }
} // namespace ColorUtil

namespace ConvertUtil {
namespace {
// Returns a reference to the caller's vector, not a copy, so it is valid only as long as that
// vector. The operation name is there for the error message.
template <class T>
const std::vector<T>& present(const std::vector<T>* values, const char* operation) {
    if (!values) throw ScriptError(std::string("ConvertUtil.") + operation + ": the array is null");
    return *values;
}
} // namespace

// A null pointer becomes the text "null" here, while the byte converters below throw on it.
std::string arrToString(const std::vector<int>* values) {
    return values ? UtilTools::arrToString(std::span<const int>(*values)) : "null";
}
std::string arrToString(const std::vector<float>* values) {
    return values ? UtilTools::arrToString(std::span<const float>(*values)) : "null";
}
// Widens each byte to its own int. UtilTools::byteArr2IntArr has the same name but packs the bytes
// into whole ints, so the two are not interchangeable.
std::vector<int> byteArr2IntArr(const std::vector<std::uint8_t>* bytes) {
    return UtilTools::byteArrToIntArr(present(bytes, "byteArr2IntArr"));
}
std::vector<int> sbyteArr2IntArr(const std::vector<std::int8_t>* bytes) {
    return UtilTools::sbyteArrToIntArr(present(bytes, "sbyteArr2IntArr"));
}
} // namespace ConvertUtil

namespace SoundUtil {

// Strings are numbered from 1, and a number outside the tuning gives -1. With the tuning {64, 59},
// string 2, fret 3 and capo 1 the pitch is 59 + 3 + 1 = 63.
int convertSoundToPitch(std::span<const std::uint8_t> tuneArr, int stringIndex, int fretIndex, int capo) {
    if (stringIndex < 1 || static_cast<std::size_t>(stringIndex) > tuneArr.size()) return -1;
    return tuneArr[static_cast<std::size_t>(stringIndex - 1)] + fretIndex + capo;
}

// Reads soundArr as string and fret pairs: {1, 0, 2, 3} on the tuning {64, 59} without a capo
// gives {64, 62}. An odd last value is dropped, and an invalid string leaves -1 in its place so
// that positions still match.
std::vector<int> convertSoundArrToPitchArr(std::span<const std::uint8_t> tuneArr, std::span<const int> soundArr,
                                           int capo) {
    std::vector<int> out(soundArr.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = convertSoundToPitch(tuneArr, soundArr[2 * i], soundArr[2 * i + 1], capo);
    return out;
}

// Pitch 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 and 57 gives 220. The -1
// from convertSoundToPitch is not treated specially and would give about 7.7 Hz, so callers have
// to filter it out.
float convertPitchToFre(int picth) {
    const float exponent = static_cast<float>(picth - 69) / 12.0f;
    return static_cast<float>(440.0 * std::pow(2.0, static_cast<double>(exponent)));
}

} // namespace SoundUtil

} // namespace pellomar
