// The last practice or game result, and what the result panel's buttons do: the only channel between a practice and
// its result panel. Every writer overwrites what it reports.
#pragma once

#include "utils/engine/singletons.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

class ResultData : public Singleton<ResultData> {
public:
    using ButtonCallback = std::function<void()>;

    /// 0 lesson branch with a pass rule, 1 scored practice, 2 in-class practice, 3 pass practice without a rule,
    /// 4 song practice, 5 challenge.
    int resultTypeInt = 0;
    int inLiveMode = 0;
    int scoreInt = 0;
    /// Below 1: no rank (-1 not asked or none given, 0 the request failed).
    int rankInt = 134468;
    /// Index into "A+", "A", "B+", "B", "C+", "C", "D", "E", "F".
    int leve = 7;
    std::string levelStr = "A";
    std::string tipstr = "通关条件需3次达到A级，已完成2/3次";
    bool passed = true;
    std::string scoreId;
    std::string staveName;
    std::string singer;
    std::string thumb;
    bool hasRecordVideo = false;
    float earlyRateFloat = 1.0f, perfectRateFloat = 1.0f, laterRateFloat = 0, errorRateFloat = 0;
    std::string qiniuKey, qiniuToken;
    std::string videoPath;
    std::string resultBtnCopy;
    int my_rank = 0;
    float pitchRightPercent = 0, rhythmRightPercent = 0, totalScore = 0;
    ButtonCallback onClosePanelCallback, playAgainButtonCallback, playNextButtonCallback, getHelpButtonCallback,
        sendTeacherButtonCallback, playSaveButtonCallBack, playBackMusicButtonCallBack, shareButtonCallBack;
};

/// A result summary, as the mini-game results carry it.
struct ResultDataClass {
    int total_time = 0;
    int game_type = 0;
    float max_rate = 0;
    std::vector<int> resultArr;
    float percentage = 0;
};

} // namespace pellomar
