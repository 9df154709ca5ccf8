// The stage games' entries in the mini-game framework: they hand the material to the layer on their object, pass
// the host's play, pause and back on, and report the layer's results.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/stage/stage_looks.h"

namespace pellomar::stage {

class StageLayer;

class StageGame : public LittleGameBase {
public:
    static constexpr const char* kUploadingTemplate = "recording/uploading_progress.lua";

    static void describe(Type<StageGame>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// The layer's result, handed to the host.
    void Submit(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData,
                const std::string& liveResultData, int contentType, int integral);
    /// The upload's share, on the entry's progress panel.
    void OnQiniuUploadProgressCallBack(float progress);
    void hideUploading();

    Ref<StageLayer> layer;
    bool is_Job = false;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    bool choiceReported = false;
};

class ZqStageGameNew final : public StageGame {
public:
    static void describe(Type<ZqStageGameNew>&) {}
};

class ZqStageGame final : public StageGame {
public:
    static void describe(Type<ZqStageGame>&) {}
};

} // namespace pellomar::stage
