// Small static services of the app: folders of lessons, demos, scores and archives; saved text files, sizes and
// hashes; link and media tests; version comparison; certificate dates; score checks; array and colour conversions.
#pragma once

#include "platform/base/color.h"
#include "platform/script/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Node;

class Texture;

namespace UtilTools {

inline const std::string game = "ZqMusic";
inline const std::string AssetDir = "AssetBundles";
inline bool DebugMode = false;

std::string AssetBundleLocalExtractPath();
/// The same folder as `AssetBundleLocalExtractPath`.
std::string DataPath();
std::string AssetBundlePackagePath();
std::string assetBundleFlagFilePath();
std::string assetBundleInfoFilePath();
/// The folder of a lesson; an id that already starts with the writable folder is returned unchanged, and an id
/// that would leave the lessons folder ("..", slashes) is made safe first.
std::string lessonPath(const std::string& lessonId);
std::string demosPath(const std::string& lessonId);

/// The part after the last "/", cut before its first "?". A name that could leave its folder ("..", a backslash)
/// is made safe: such characters become "_".
std::string getLastPath(std::string_view url);
std::string URLtoDemoPath(const std::string& url, const std::string& demoId, bool isMp4 = false);
std::string lessonFilePath1(const std::string& lessonId, const std::string& url, const std::string& extension = "");
std::string lessonLastFilePath(const std::string& lessonId, const std::string& url, const std::string& extension = "");
std::string findQvtPath(std::string qvtName);

void CreateDirIfNotExists(const std::string& dirFullPath);
void saveStringFile(const std::string& strContent, const std::string& fileName);
std::string getSavedString(const std::string& fileName);
void deleteFile(const std::string& filePath);
std::int64_t getFileSize(const std::string& filePath);
std::int64_t getDirectorySize(const std::string& path);
/// Throws `ScriptError` "md5file() fail, error:..." when the file cannot be read.
std::string md5file(const std::string& file);
std::string md5String(std::string_view str);
std::string base64String(std::string_view str);
std::string localVersion();
std::string Unicode2String(std::string_view source);
/// 1, 0 or -1; a missing component ranks below any present one. Throws `ScriptError` for text that is not a version.
int compareVersion(const std::string& ver1, const std::string& ver2);
bool isHttpLink(std::string_view txt);
/// 1 video, 2 audio, 3 image, 4 score file, 5 subtitles, -1 none.
int isMediaLink(std::string_view txt);
std::uint64_t currentMillisecond();
std::int64_t Ticks();
std::string calDiplomaTime(std::int64_t beginTime, std::int64_t endTime, int type = 0);
std::string getDiplomaNumber(int number, std::int64_t endTime);
bool checkDen(int den);

/// One note of a rendered beat of the score engine.
struct NoteRenderView {
    std::int8_t fret = 0;
    std::uint8_t index = 0;
    std::uint8_t isTied = 0;
};
struct BeatRenderView {
    std::uint8_t isEmpty = 0;
    std::vector<NoteRenderView> noteRenderArr;
    int length = 0;
};
/// Whether every note of a beat is tied to a note on the same string and fret of the beat before.
bool isTieBeatRender(const BeatRenderView& beat, const BeatRenderView& previous);
void PrintStack(int deep = 3);
/// Writes the texture as PNG; false when it cannot be written.
bool SavePNG(const Texture& texture, const std::string& savePath);

// Conversions.
/// Null or empty gives transparent white; text that is not hexadecimal gives opaque red.
Color hexToColor(std::string_view hex);
std::string ColorToHex(const Color& color);
Color getColor(int r, int g, int b, int a);
/// "[1,2,3,]": every element followed by a comma; floats in their general form.
std::string arrToString(std::span<const int> values);
std::string arrToString(std::span<const float> values);
/// The same over a list.
std::string listToString(const std::vector<int>& values);
std::string listToString(const std::vector<float>& values);
std::vector<std::uint8_t> intArrToByteArr(std::span<const int> values);
std::vector<std::int8_t> intArrToSByteArr(std::span<const int> values);
std::vector<std::uint8_t> floatArr2ByteArr(std::span<const float> values);
std::vector<std::uint8_t> intArr2ByteArr(std::span<const int> values);
std::vector<std::uint8_t> shortArr2ByteArr(std::span<const std::int16_t> values);
std::vector<float> byteArr2FloatArr(std::span<const std::uint8_t> bytes);
std::vector<int> byteArr2IntArr(std::span<const std::uint8_t> bytes);
/// Each byte as an int 0..255, or -128..127 for signed bytes.
std::vector<int> byteArrToIntArr(std::span<const std::uint8_t> bytes);
std::vector<int> sbyteArrToIntArr(std::span<const std::int8_t> bytes);
std::vector<float> convert32to16k(std::span<const float> samples);
/// Throws `ScriptError` when the range leaves the source.
std::vector<std::int16_t> SplitArray(std::span<const std::int16_t> source, int startIndex, int endIndex);
/// The integers of a script sequence (1-based, as scripts write them).
std::vector<int> ConvertLuaTableToIntArr(const Value& table);

// Positions relative to the design size, for lesson tips.
struct Vec2 {
    float x = 0, y = 0;
};
Vec2 convertAbsPos(Vec2 p);
Vec2 convertRelPos(Vec2 p);
Vec2 convertToAbsDrawPos(Vec2 p);
Vec2 convertToRelDrawPos(Vec2 p);

} // namespace UtilTools

/// Colours read strictly: where the lenient reading falls back to white or red, these throw `ScriptError`.
namespace ColorUtil {
Color hexToColor(std::string_view hex);
/// The low 8 bits of each component.
Color rgb(int r, int g, int b, int a = 255);
} // namespace ColorUtil

/// The common assembly's conversions, which read a missing array (null) their own way: its text is "null", and a
/// byte conversion of it raises `ScriptError`, where `UtilTools` would keep it missing. Each byte of a conversion
/// becomes one int.
namespace ConvertUtil {
std::string arrToString(const std::vector<int>* values);
std::string arrToString(const std::vector<float>* values);
std::vector<int> byteArr2IntArr(const std::vector<std::uint8_t>* bytes);
std::vector<int> sbyteArr2IntArr(const std::vector<std::int8_t>* bytes);
} // namespace ConvertUtil

namespace SoundUtil {
/// Strings count from 1; a string beyond the tuning gives -1.
int convertSoundToPitch(std::span<const std::uint8_t> tuneArr, int stringIndex, int fretIndex, int capo);
std::vector<int> convertSoundArrToPitchArr(std::span<const std::uint8_t> tuneArr, std::span<const int> soundArr,
                                           int capo);
float convertPitchToFre(int picth);
} // namespace SoundUtil

} // namespace pellomar
