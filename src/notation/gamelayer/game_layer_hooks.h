// What games hand the notation game layer and what it calls them back with: the hook types and the section strips
// of a lesson with a teacher.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/base/callback.h"
#include "platform/scene/node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Sprite;

/// The strips of a lesson with a teacher: each section (beats start to end) is the teacher's, the stretch after it up
/// to the next section the learner's; each strip carries the singer's picture.
struct SectionBgTip {
    std::vector<int> startBeatIndexArr, endBeatIndexArr;
    std::shared_ptr<Sprite> studentSectionBgSprite, teacherSectionBgSprite;
    float bgHeigth = 0, posY = 0;
    bool isHaveVideo = false;
    std::string teacherHeadUrl;
    /// The picture holder copied into every strip.
    Ref<Node> sectionHeadImg;
};

// The hooks' types.
using BeatCollisionDelegate = Callback<void(float x, int trackIndex, int beatIndex)>;
using CombineBeatCollisionDelegate = Callback<void(float x, const std::map<int, BeatRender>& collisionBeatRenders)>;
using MeasureCollisionDelegate = Callback<void(float x, int measureIndex)>;
using ScrollViewChangedDelegate = Callback<void(float offest, float progress)>;
using BeatSelectedDelegate = Callback<void(int trackIndex, int beatIndex)>;
using CustomNodeDelegate = Callback<Node*(int trackIndex, int index)>;
using IsCreateBeatNodeDelegate = Callback<bool(const TrackRender& tr, int index, const BeatRender& br)>;
using CreateBeatNodeDelegate = Callback<void(const TrackRender& tr, int index, Node* beatObj, const BeatRender& br)>;
using IsCreateMeasureNodeDelegate = Callback<bool(const TrackRender& tr, int index, const MeasureRender& mr)>;
using CreateMeasureNodeDelegate =
    Callback<void(const TrackRender& tr, int index, Node* measureObj, const MeasureRender& mr)>;
using ChangeBeatColorDelegate = Callback<void(int status, Node& beatNode, const BeatRender& br)>;

} // namespace pellomar
