// One string's button on the guitar or ukulele: the note letter (with a flat or sharp) beside its peg, a checked
// look while the child tunes that string by hand, and a tick once it is in tune.
#pragma once

#include "practice/widgets/tuner_key.h"

namespace pellomar {

class Image;
class Sprite;
class Text;
struct PointerEvent;

class StringButton final : public TunerKey {
public:
    static void describe(Type<StringButton>& type);

    void OnClick(Node& obj, PointerEvent& eventData);
    void check(bool checked) override;
    void setSelect(bool selected) override;
    void setEnable(bool enable) override;
    void setStringName(const std::string& name, const std::string& resName) override;
    void setStringName(const std::string& name) { setStringName(name, name); }

    Ref<Node> nameObj;
    Ref<Node> name1Obj;
    Ref<Node> bgImgObj;
    Ref<Node> selectedFlagObj;
    Ref<Node> subNameObj;
    Ref<Sprite> spUncheck;
    Ref<Sprite> spChecked;
    Ref<Sprite> rightCheck;
    /// Above 0 the name is drawn dark on the checked and done backgrounds.
    int inLiveMode = 0;
    bool isAuto = false;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void findChildren();
    void showBackground(Sprite* sprite);
    void nameColour(bool dark);
};

} // namespace pellomar
