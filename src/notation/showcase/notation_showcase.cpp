#include "notation/showcase/notation_showcase.h"

#include "core/scenes/zq_scene_manager.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/showcase/staff_notation_view.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

void NotationShowcase::describe(Type<NotationShowcase>& type) {
    type.field("layer", &NotationShowcase::layer)
        .field("staffView", &NotationShowcase::staffView)
        .field("caption", &NotationShowcase::caption)
        .field("scorePath", &NotationShowcase::scorePath)
        .method("play", &NotationShowcase::play)
        .method("pause", &NotationShowcase::pause)
        .method("again", &NotationShowcase::again)
        .method("toggleGameMode", &NotationShowcase::toggleGameMode)
        .method("toggleFamily", &NotationShowcase::toggleFamily)
        .method("togglePage", &NotationShowcase::togglePage)
        .method("back", &NotationShowcase::back);
}

void NotationShowcase::onFirstFrame() { load(); }

void NotationShowcase::load() {
    MusicalNotationGameLayer* l = layer.get();
    if (!l) return;
    // The coloured look draws larger heads, so it gets a wider staff. The staves stand far enough apart that the
    // lyrics between them clear the stems rising from the second staff. A page line's half track space above its
    // first staff holds a volta bracket (six spaces over the staff); the line is then a little taller than the card,
    // so the next line's bracket stays out of sight while the low notes under the second staff still show.
    l->initUI(gameMode ? 64 : 48,
              pageMode   ? 14
              : gameMode ? 20
                         : 16,
              pageMode   ? 176
              : gameMode ? 182
                         : 166,
              0, pageMode, gameMode ? 250 : 200, gameMode);
    l->initData(scorePath);
    if (Text* t = caption.get()) t->setText(l->render().title.empty() ? "🎼" : "🎼 " + l->render().title);
}

void NotationShowcase::play() {
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Play();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Play();
}

void NotationShowcase::pause() {
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Pause();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Pause();
}

void NotationShowcase::again() {
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Reset();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Reset();
}

void NotationShowcase::toggleGameMode() {
    gameMode = !gameMode;
    load();
}

void NotationShowcase::toggleFamily() {
    staffFamily = !staffFamily;
    if (MusicalNotationGameLayer* l = layer.get()) {
        l->Pause();
        l->node().setActive(!staffFamily);
    }
    if (StaffNotationView* v = staffView.get()) {
        v->node().setActive(staffFamily);
        if (staffFamily) v->load(scorePath);
    }
}

void NotationShowcase::togglePage() {
    pageMode = !pageMode;
    if (staffFamily) toggleFamily();
    load();
}

void NotationShowcase::back() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
