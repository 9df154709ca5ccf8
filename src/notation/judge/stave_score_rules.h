// The scorer's set-up that every stave-type view shares: the status levels and the two rule rows, fed with the
// points of `ScoreJudge::pointsFor`.
#pragma once

#include "engines/score/render_tree.h"

#include <vector>

namespace pellomar::stavescore {

inline Array<float> statusLevels() { return Array<float>(std::vector<float>{20, 40, 60}); }

inline Array<Array<float>> rules() {
    return Array<Array<float>>(std::vector<Array<float>>{Array<float>(std::vector<float>{1, 5, 30, 40, 70}),
                                                         Array<float>(std::vector<float>{1, 10, 35, 45, 70})});
}

} // namespace pellomar::stavescore
