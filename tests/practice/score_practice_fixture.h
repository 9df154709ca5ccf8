// The fixture of the drum and djembe practices' tests: a lesson practice on a stored score, in a branch's content of
// a given size, offline, with tweens running (feedback and colours are tweens) and the panels it opens recorded.
// The score engines are freed after each test.
#pragma once

#include "content/records/result_data.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/systems.h"
#include "practice/drum/drum_practice.h"
#include "support/layer_world.h"
#include "support/lesson_practice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pellomar::testing {

class ScorePracticeTest : public ::testing::Test {
protected:
    ScorePracticeTest(std::string lessonId, std::string score, glm::vec2 size)
        : lessonId_(std::move(lessonId)), score_(std::move(score)), size_(size) {}

    void SetUp() override {
        world = std::make_unique<LayerWorld<Layer::Practice>>();
        lesson = std::make_unique<OfflineLesson>(lessonId_, score_);
        content = &world->scene().addRoot("Branch");
        content->add<RectTransform>().setSizeDelta(size_);
        systems = std::make_unique<VisibleSystems>(world->engine());
        panelLog = std::make_unique<PanelLog>();
    }
    void TearDown() override {
        panelLog.reset();
        systems.reset();
        world.reset();
        QVTParse::qvt_free();
        GameScoreClass::free();
        if (AudioProcess::AudioPtr()) AudioProcess::free();
        lesson.reset();
    }

    std::unique_ptr<LayerWorld<Layer::Practice>> world;
    std::unique_ptr<OfflineLesson> lesson;
    std::unique_ptr<VisibleSystems> systems;
    std::unique_ptr<PanelLog> panelLog;
    Node* content = nullptr;

    /// Ends a run whose score counted nothing (but claims a total): it grades as nothing judged.
    static void expectNothingJudgedAtTheEnd(DrumPractice& practice) {
        GameScore empty;
        empty.curTotalScore = 999;
        practice.OnGameOverEvent(empty);
        const ResultData& r = ResultData::Instance();
        EXPECT_EQ(r.scoreInt, 0);
        EXPECT_EQ(r.levelStr, "F");
        EXPECT_EQ(r.perfectRateFloat, 0);
        EXPECT_EQ(r.errorRateFloat, 0) << "nothing judged: every share is 0";
    }

private:
    std::string lessonId_, score_;
    glm::vec2 size_;
};

} // namespace pellomar::testing
