// The staff-notation game practice in its smallest setting: the practice set to start and free the audio engine,
// with background audio, MIDI and listening on, laid out in its game look, loaded with a score and showing track 0.
// The score is a setting of the developer's machine; the template names a packaged one.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class MusicalNotationGamePractice;
class MusicalNotationGameLayer;

class MusicalNotationGameScene final : public Behaviour {
public:
    static void describe(Type<MusicalNotationGameScene>& type);

    Ref<MusicalNotationGamePractice> mnGamePractice;
    Ref<MusicalNotationGameLayer> mnGameLayer;
    /// The score to load: a path on this machine, or a packaged file.
    std::string scorePath;

    void backScene();

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
