// Small test scripts of other test scenes: `testCoroutine` keeps its object across scenes and shows the piano-class
// dialog when the space key goes down; `test_skeleton` switches two skeletal figures between running and standing by
// a button; `test_spriteBatch` makes a batch of 400 sliced sprites at random places.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/ui/immediate_gui.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Sprite;
class Button;
class SkinnedFigure;
class SkinnedFigureGraphic;

class testCoroutine : public Behaviour {
public:
    static void describe(Type<testCoroutine>& type);

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Each click of `button` plays "run" (when `isRun`) or "idle", looping on track 0, on each figure it has, then flips
/// `isRun`: the first click plays "idle".
class test_skeleton : public Behaviour {
public:
    static void describe(Type<test_skeleton>& type);

    Ref<Button> button;
    Ref<SkinnedFigureGraphic> skeletonGraphic;
    Ref<SkinnedFigure> skeletonAnimation;
    bool isRun = false;

protected:
    void onFirstFrame() override;

private:
    void onClick();
};

/// The skeleton test's page: what each figure plays and where its right hand is, and the way back.
class SkeletonTestPage : public GuiPage {
public:
    static void describe(Type<SkeletonTestPage>& type);

    Ref<test_skeleton> test;
    void backScene();

protected:
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;
};

class test_spriteBatch : public Behaviour {
public:
    static void describe(Type<test_spriteBatch>& type);
    static constexpr int kCount = 400;

    /// A parent named after the file name of `path` under this object, holding 400 sliced sprites named
    /// "<file>_<count>.<index>" at random places (x and z from -100 to 99).
    Node& CreadeSprite(std::shared_ptr<Sprite> sprite, const std::string& path, int count);
};

} // namespace pellomar
