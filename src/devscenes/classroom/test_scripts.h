// Small test scripts of other test scenes: `testCoroutine` keeps its object across scenes and shows the piano-class
// dialog when the space key goes down; `test_spriteBatch` makes a batch of 400 sliced sprites at random places.
#pragma once

#include "platform/scene/behaviour.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Sprite;

class testCoroutine : public Behaviour {
public:
    static void describe(Type<testCoroutine>& type);

protected:
    void onFirstFrame() override;
    void onFrame() override;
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
