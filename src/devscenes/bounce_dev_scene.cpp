#include "devscenes/bounce_dev_scene.h"

#include "core/scenes/zq_scene_manager.h"
#include "devscenes/game_report.h"
#include "games/bounce/bounce_game.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

void BounceDevScene::describe(Type<BounceDevScene>& type) {
    type.field("gameParent", &BounceDevScene::gameParent)
        .field("reportText", &BounceDevScene::reportText)
        .method("OnBackClick", &BounceDevScene::OnBackClick);
}

void BounceDevScene::onFirstFrame() {
    game = BounceGame::Create(gameParent ? gameParent.get() : &node());
    BounceGame* made = game.get();
    if (!made) {
        if (reportText) reportText->setText("没有找到保卫家园的场景");
        return;
    }
    made->node().setActive(true);
    made->registerGameResultCallback(bind(this, &BounceDevScene::onResult));
    JsonNode material = JsonNode::object();
    material.set("qvt", packagedFile(kScore));
    material.set("instrucment", "guitar");
    JsonNode level = JsonNode::object();
    level.set("material_data", JsonNode::array().add(material));
    JsonNode data = JsonNode::object();
    data.set("game_data", JsonNode::array().add(level));
    made->setData(data.dump());
    made->OnChangeGutar();
    made->BranchPlay();
}

void BounceDevScene::onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                              std::string, int, int) {
    ++reports_;
    if (reportText)
        reportText->setText(reportLine(reports_, {status, score, level, passCut, allCut, mode, std::move(jsonData)}));
}

void BounceDevScene::OnBackClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
