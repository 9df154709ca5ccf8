// The score showcase: one engraved score on the game notation layer, with play, pause and start-again buttons and a
// switch to the coloured game look, and a switch to the staff node family's drawing of the same score. Its layout is
// the template "notation/notation_showcase.lua".
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

class MusicalNotationGameLayer;
class StaffNotationView;
class Text;
template <class T>
class Type;

class NotationShowcase final : public Behaviour {
public:
    static void describe(Type<NotationShowcase>& type);
    static constexpr const char* kTemplate = "notation/notation_showcase.lua";
    static constexpr const char* kScene = "NotationShowcase";

    Ref<MusicalNotationGameLayer> layer;
    /// The same score drawn by the staff node family, shown instead of the game layer.
    Ref<StaffNotationView> staffView;
    Ref<Text> caption;
    std::string scorePath = "notation/scores/showcase.qvt";
    bool gameMode = false;
    bool staffFamily = false;
    bool pageMode = false;

    void play();
    void pause();
    void again();
    void toggleGameMode();
    void toggleFamily();
    /// Lines of whole measures down the page, walked by a judge line.
    void togglePage();
    void back();

protected:
    void onFirstFrame() override;

private:
    void load();
};

} // namespace pellomar
