// The score showcase: one engraved score on the game notation layer, with play, pause and start-again buttons and a
// switch to the coloured game look. Its layout is the template "notation/notation_showcase.lua".
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

class MusicalNotationGameLayer;
class Text;
template <class T>
class Type;

class NotationShowcase final : public Behaviour {
public:
    static void describe(Type<NotationShowcase>& type);
    static constexpr const char* kTemplate = "notation/notation_showcase.lua";
    static constexpr const char* kScene = "NotationShowcase";

    Ref<MusicalNotationGameLayer> layer;
    Ref<Text> caption;
    std::string scorePath = "notation/scores/showcase.qvt";
    bool gameMode = false;

    void play();
    void pause();
    void again();
    void toggleGameMode();
    void back();

protected:
    void onFirstFrame() override;

private:
    void load();
};

} // namespace pellomar
