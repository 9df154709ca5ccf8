/*
 * Makes the bounce game, feeds it one packaged score and starts it, then shows the result it calls
 * back with. The order in `onFirstFrame` is engine, activation, callback, data, instrument change,
 * play.
 */
#include "devscenes/bounce_dev_scene.h"

#include "game_kit/hosts/game_host.h"
#include "games/bounce/bounce_game.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

void BounceDevScene::describe(Type<BounceDevScene>& type) { describeHost(type); }

void BounceDevScene::onFirstFrame() {
    game = BounceGame::Create(&gameHome());
    BounceGame* made = game.get();
    if (!made) return say("没有找到保卫家园的场景");
    // The game hears through the engine its host brings up, as a game show does.
    GameHostBase::setUpAudioEngine();
    made->node().setActive(true);
    made->registerGameResultCallback(bind(this, &BounceDevScene::onResult));
    JsonNode material = JsonNode::object();
    material.set("qvt", packagedFile(kScore));
    material.set("instrucment", "guitar");
    JsonNode level = JsonNode::object();
    level.set("material_data", JsonNode::array().add(material));
    JsonNode data = JsonNode::object();
    data.set("game_data", JsonNode::array().add(level));
    // The text has the shape
    // {"game_data":[{"material_data":[{"qvt":"...","instrucment":"guitar"}]}]}: one level holding
    // one material.
    made->setData(data.dump());
    made->OnChangeGutar();
    made->BranchPlay();
}

void BounceDevScene::onDestroyed() {
    // A null `game` means `onFirstFrame` returned before it brought the engine up, so there is
    // nothing to release.
    if (game) GameHostBase::releaseAudioEngine();
}

void BounceDevScene::onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                              std::string, int, int) {
    // The live result data, the integral time and the integral are dropped here; the report takes
    // the first seven values.
    showReport({status, score, level, passCut, allCut, mode, std::move(jsonData)});
}

} // namespace pellomar
