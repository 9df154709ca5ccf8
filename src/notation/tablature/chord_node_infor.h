// One chord diagram as a value: what a stave hands out when a chord is tapped and what the choice staves return.
#pragma once

#include <string>
#include <vector>

namespace pellomar {

struct ChordNodeInfor {
    std::string name;
    int baseFret = 0;
    /// One entry per string, first string first: -1 not played, 0 open; fingers 0 when unpressed.
    std::vector<int> fretArr, fingerArr;
    std::vector<std::string> toneNameArr;
};

} // namespace pellomar
