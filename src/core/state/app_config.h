// The packaged text file "/AppConfig.txt" of name=value lines, read once and asked typed questions.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pellomar {

using ConfigDict = std::map<std::string, std::string>;

class DictionaryStringUtils {
public:
    /// The lower-cased names and values of a file, parsed once per path. A file that cannot be read gives an
    /// empty dictionary and is tried again next time.
    static const ConfigDict& Load(const std::string& path);
    /// Parses name=value lines: a line splits at every "=" and blank, the first two non-empty pieces are name and
    /// value; later lines win.
    static ConfigDict parse(std::string_view text);

    static std::string GetString(const ConfigDict& dict, std::string_view key, std::string_view defaultValue = {});
    static int GetInt(const ConfigDict& dict, std::string_view key, int defaultValue = 0);
    static float GetFloat(const ConfigDict& dict, std::string_view key, float defaultValue = 0);
    static long long GetLong(const ConfigDict& dict, std::string_view key, long long defaultValue = 0);
    /// "1" and "true" (any case, trimmed) are true; anything else false.
    static bool GetBool(const ConfigDict& dict, std::string_view key, bool defaultValue = false);

    static void resetForTests();
};

class AppConfig {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static long long GetLong(std::string_view key, long long defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static bool isUseAssetBundleLoad();
    static bool isUseNetworkUpdate();
    static const ConfigDict& appCfgDic();
};

/// The switches of archive loading and network update, for the main and the mini-game archives.
class AppCfg {
public:
    static inline const std::string AppVersion = "1.0.0.0";
    static inline const int LittleGame_assetsVersion = 25;
    static inline const bool littleGame_editor_isUseLocalRouting = true;
    static bool assetBundleIsUseTestBundleUrl();
    static bool isUseAssetBundleLoad();
    static bool isUseNetworkUpdate();
    static bool littleGame_isUseAssetBundleLoad();
    static bool littleGame_isUseNetworkUpdate();
};

/// The build time of the app and the facts of the installed archives.
class BuildInfo {
public:
    static BuildInfo& Instance();

    std::string getBuildInfo();
    const std::string& getOplexBuildTime() const { return buildTime; }
    const std::string& getAssetBundleTime() const { return abTime; }
    const std::string& getAssetBundleVersion() const { return abVersion; }
    const std::string& getAssetBundleTarget() const { return abTarget; }
    const std::string& getAssetBundleInfo() const { return abInfo; }

    void initBuildInfo();
    void initBuildInfoFromExtract(const std::string& path);
    void initBuildInfoFromStreamingAsset();
    void initAssetBundleInfo();
    /// A packaged file's bytes; empty when there is none.
    static std::string ReadStreamingAsset(const std::string& path);

    std::string buildTime, BuildInfoStr, abVersion, abInfo, abTime, abTarget;
    bool bAbInfoInited = false, bBuildInfoInited = false;
};

} // namespace pellomar
