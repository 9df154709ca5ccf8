// The result record a mini-game hands to its host. Its defaults follow the challenge switch (`challengeRunning`)
// at the moment it is made.
#pragma once

#include "platform/base/callback.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Node;

/// A live class's answer record, kept as JSON in `GameResultInfo::liveResultData`.
struct LiveGameData {
    float timeCost = 0;
    std::vector<std::string> userOptions;
    /// Right answers over all answers.
    float percentOfPass = 0;
    std::vector<std::string> options;
    std::string name;
    std::string stem;
    int count = 0;
    std::string toJson() const;
};

enum class ResultType { simple = 1, normal = 2 };

class GameResultInfo {
public:
    /// Takes its defaults from the challenge switch as it stands now.
    GameResultInfo();

    int lessonId = 0;
    /// 0 passed; 1 time ran out; 4 not passed; any other non-zero value: the tries are used up.
    int status = 0;
    int score = 0;
    int level = 0;
    /// What the host is to do next; the codes are the host's own.
    int mode = 0;
    int passCut = 0;
    int allCut = 0;
    std::string jsonData;
    std::string liveResultData;
    int showIntegralTime = -1;
    int integral = 0;
    std::optional<std::string> postToServerId;
    Callback<void()> endAct;
    bool isPostToServer = true;
    bool isShowDefaultPanel = true;
    bool isCanNext = false;
    std::optional<bool> isDoReMi = false;
    std::uint8_t endAct_callCount = 0;
    int ResulType = 0;
    bool isCanShowResultPanel = true;
    bool isShowShare = false;
    bool isShowPlayBgMusic = false;
    Ref<Node> resultPanelParent;
    Callback<void(int)> BtnOnClickCallBack;
    float pitchRightPercent = 0;
    float rhythmRightPercent = 0;
    Callback<void()> OnShowResultComplete;
    /// The game reviews its score in the band along the screen's foot, under the result card (its
    /// `OnShowResultComplete` lays the review out there).
    bool reviewsScoreUnderCard = false;

    /// Challenge-style continuation: a record whose value was removed counts as set.
    bool doReMi() const { return isDoReMi.value_or(true); }
};

} // namespace pellomar
