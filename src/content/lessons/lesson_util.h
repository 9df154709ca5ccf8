// Where downloaded content lives: a folder per lesson under the writable data folder, files named after the last
// segment of their address, and a limit on the lessons folder that keeps the newest six folders and trims older ones
// once the total reaches about 2.1 GB.
//
// Ids and names from the server never lead out of their folder: an id or name that would (a "/", "..", NUL) is
// replaced by "_".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellomar {

class LessonUtil {
public:
    static constexpr int64_t kLimitBytes = 2101001001;
    static constexpr int kAlwaysKept = 6;

    static std::string getLastPath(std::string_view url);
    static std::string lessonPath(std::string_view lessonId);
    static std::string demosPath(std::string_view lessonId);
    static std::string URLtoLessonPath(std::string_view url, std::string_view lessonId, bool isMp4);
    static std::string URLtoDemoPath(std::string_view url, std::string_view demoId, bool isMp4);
    static std::string URLGamePath(std::string_view url, std::string_view id, bool isMp4);
    static std::string lessonLastFilePath(std::string_view lessonId, std::string_view url, std::string_view extension);
    static std::string lessonFilePath1(std::string_view lessonId, std::string_view url, std::string_view extension);
    static void CreateLessonPath(std::string_view lessonId);
    static void CreateGamePath(std::string_view id);
    static std::string findQvtPath(std::string name);
    /// Marks a lesson as just used; its folder is not trimmed for the rest of this run.
    static void RefreshLessonTag(std::string_view lessonId);
    static int64_t GetTimeStamp(double unixSecondsUtc);
    static void LimitLessonLocalFileSize();
    /// Forgets which lessons this run used.
    static void clearInUse();

    /// An id or file name as a single safe path part.
    static std::string safePart(std::string_view part);
};

class QuestionBankUtils {
public:
    static std::string GetRootPath();
    static std::string getLastPath(std::string_view url) { return LessonUtil::getLastPath(url); }
    static std::string URLtoQuestionPath(std::string_view url, std::string_view questionId, bool isMp4);
};

} // namespace pellomar
