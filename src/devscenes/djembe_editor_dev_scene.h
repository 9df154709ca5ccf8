// The scene "DjembeEditorDev": a lesson's djembe score (resource type 22) as the lesson editor shows it, the display
// no screen of the app opens: the packaged demo score in the editor's style, scrolled by hand, a tap on a beat
// selecting it. What the score tells the lesson of the selection is shown as it came.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class DrumDjembePractice;
class Text;

class DjembeEditorDevScene final : public Behaviour {
public:
    static void describe(Type<DjembeEditorDevScene>& type);
    static constexpr const char* kScene = "DjembeEditorDev";
    static constexpr const char* kTemplate = "devscenes/djembe_editor_dev_scene.lua";
    /// The folder of the lesson the score is shown in.
    static constexpr const char* kLesson = "djembe-editor";
    static constexpr const char* kScore = "qvt/xiaoxingxing1.qvt";

    Ref<Node> scoreParent;
    Ref<Text> reportText;

    void OnBackClick();

protected:
    void onFirstFrame() override;

private:
    void onSelected(int index, int beatIndex);

    Ref<DrumDjembePractice> practice;
};

} // namespace pellomar
