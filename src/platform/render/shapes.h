// Shapes the kit is drawn with: rounded boxes with an optional outline and a soft edge, crisp at any size.
#pragma once

#include "platform/render/graphic.h"

namespace pellomar {

class RoundedBox final : public Graphic {
public:
    static void describe(Type<RoundedBox>& type);
    /// Corner radius in units (clamped to half the shorter side).
    float radius = 24;
    /// An outline inside the edge, and its colour.
    float outline = 0;
    Color outlineColor = palette::ink;
    /// Units over which the edge fades out, for soft shadows.
    float softness = 0;

    bool raycastValid(glm::vec2 screenPoint) const override;

protected:
    void populate(MeshData& out) override;
};

} // namespace pellomar
