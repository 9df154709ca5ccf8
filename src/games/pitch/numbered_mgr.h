// The numbered-note pictures of the crocodile game: for each numbered note (1 Do ... 7 Ti, 8 high Do) a picture in
// its normal look and one in its wrong look. The template lists them; the game asks by number.
#pragma once

#include "platform/scene/behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;

struct NumberedMode {
    /// The numbered note, as decimal digits.
    std::string number;
    std::shared_ptr<Sprite> normalSpr;
    std::shared_ptr<Sprite> errorSpr;
};

class NumberedMgr : public Behaviour {
public:
    static void describe(Type<NumberedMgr>& type);

    /// The template's pictures, in three lists of one length: the numbers and each one's two looks.
    std::vector<std::string> numbers;
    std::vector<std::shared_ptr<Sprite>> normalSprites, errorSprites;
    std::vector<NumberedMode> numberedMode;

    /// The picture of a number, normal or wrong; none (logged) for a number no picture has or before any
    /// `NumberedMgr` was made. The wrong look of the last number asked for is what a wrong answer shows.
    static std::shared_ptr<Sprite> GetSprite(int numbered, bool isNormal);
    /// The list the last `NumberedMgr` made holds.
    static const std::vector<NumberedMode>& modes() { return _numberedMode; }
    /// The mode asked for last; none before the first.
    static const NumberedMode* current() { return hasCurrent_ ? &curMode : nullptr; }
    /// Rebuilds the shared map from `numberedMode` (a later mode of the same number wins).
    void build();

protected:
    void onCreated() override;

private:
    static inline std::vector<NumberedMode> _numberedMode;
    static inline std::unique_ptr<std::map<int, NumberedMode>> numberedDict;
    static inline NumberedMode curMode;
    static inline bool hasCurrent_ = false;
};

} // namespace pellomar
