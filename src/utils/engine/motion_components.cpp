/*
 * Moves nodes frame by frame: one component plays a looping list of eased stages, the other spins
 * child parts. A stage runs from the placement the node has when it begins to the stage's own
 * values, and the next one starts once endTime has passed. The spinning component measures its
 * rectangles on creation, and the later resizing relies on that measurement.
 */
#include "utils/engine/motion_components.h"

#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "utils/text/string_extend.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <stdexcept>

namespace pellomar {

float CObjRotaction::slowValue = 0.2f;
float CObjRotaction::gamePalySpeedPercentage = 1;

float applyEase(StageEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case StageEase::Linear: return t;
    case StageEase::OutQuad: return t * (2 - t);
    case StageEase::OutBack: {
        constexpr float s = 1.70158f;
        // The curve passes its goal before settling: t = 0.5 gives u = -0.5 and a result of about
        // 1.088, and t = 1 gives exactly 1.
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    }
    return t;
}

void CStageTransform::onFrame() {
    Transform& placement = node().transform();
    double now = Time::now();
    if (move_.active) {
        const C_Stage& stage = move_.stage;
        // A stage without duration counts as finished, which also avoids dividing by zero.
        float t = stage.duration > 0 ? static_cast<float>((now - move_.startedAt) / stage.duration) : 1;
        if (stage.isUseLocalPosition)
            placement.setLocalPosition(
                glm::mix(move_.fromPosition, stage.localPosition, applyEase(stage.localPositionEase, t)));
        if (stage.isUseLocalEulerAngles)
            placement.setRotation(
                glm::slerp(move_.fromRotation, move_.toRotation, applyEase(stage.localEulerAnglesEase, t)));
        if (stage.isUseLocalScale)
            placement.setLocalScale(glm::mix(move_.fromScale, stage.localScale, applyEase(stage.localScaleEase, t)));
        if (t >= 1) move_.active = false;
    }
    if (stages.empty() || now <= endTime) return;
    if (move_.active) {
        // The stage that ends now lands exactly on its end values.
        const C_Stage& stage = move_.stage;
        if (stage.isUseLocalPosition) placement.setLocalPosition(stage.localPosition);
        if (stage.isUseLocalEulerAngles) placement.setRotation(move_.toRotation);
        if (stage.isUseLocalScale) placement.setLocalScale(stage.localScale);
    }
    // The list is public and may have shrunk since index was stored, so the index is wrapped again
    // before use.
    const C_Stage& stage = stages[static_cast<size_t>(index) % stages.size()];
    endTime = now + stage.duration;
    // The stage is copied, so editing the list does not disturb a move under way. Parts whose
    // isUse flag is off are left alone.
    move_ = {stage,
             placement.localPosition(),
             placement.localScale(),
             placement.rotation(),
             quatFromEuler(stage.localEulerAngles),
             now,
             true};
    index = (index + 1) % static_cast<int>(stages.size());
}

void CObjRotaction::onCreated() {
    if (isCanReverse && CSTools::Random(0, 10) > 6) ii = -1;
    root0 = node().get<RectTransform>();
    RectTransform* own = root0.get();
    // Without a rectangle originRadius stays 0, which turns SetRedius into a no-op.
    if (!own) return;
    for (C_kkkObj& part : rotactionArray) {
        Node* partNode = part.root.get();
        if (!partNode) continue;
        part.root0 = partNode->get<RectTransform>();
        if (RectTransform* rect = part.root0.get(); rect && own->sizeDelta().x != 0)
            part.rootSizeProportion = rect->sizeDelta().x / own->sizeDelta().x;
    }
    // The mean of half the width and half the height: 200 by 100 gives 75.
    originRadius = (own->sizeDelta().x + own->sizeDelta().y) * 0.25f;
}

void CObjRotaction::onFrame() {
    if (!isCanRotation) return;
    // Scaling by the frame time makes rotactionAngle a turn per second, whatever the frame rate;
    // ii gives the direction.
    float factor = Time::delta() * static_cast<float>(ii) * gamePalySpeedPercentage * rotationSpeedRatio;
    for (C_kkkObj& part : rotactionArray)
        if (Node* partNode = part.root.get()) partNode->transform().rotate(part.rotactionAngle * factor, false);
}

void CObjRotaction::S_SetRotation(int imageIndex, float angle) {
    if (imageIndex < 0 || imageIndex >= static_cast<int>(rotactionArray.size()))
        throw std::out_of_range("no such part");
    // Replaces the part's rotation, yet the spin continues from there on the next frame unless
    // isCanRotation is off.
    if (Node* partNode = rotactionArray[static_cast<size_t>(imageIndex)].root.get())
        partNode->transform().setRotation(quatFromEuler({0, 0, angle}));
}

void CObjRotaction::SetRedius(int redius) {
    // Scales relative to the measured size: with originRadius 75, a redius of 150 gives scale 2.
    if (originRadius != 0) node().transform().setLocalScale(glm::vec3(1) * (static_cast<float>(redius) / originRadius));
}

void CObjRotaction::S_SetPartShowOrHide(bool isShow) {
    for (C_kkkObj& part : rotactionArray)
        if (Node* partNode = part.root.get()) partNode->setActive(isShow);
}

} // namespace pellomar
