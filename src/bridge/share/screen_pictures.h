// Pictures of what is on screen: a long screenshot of content taller than the screen, scrolled and captured page by
// page and stitched into "share.png"; and the exam result saved to the album, uploaded and posted as the user's exam
// image.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Canvas;
class RectTransform;
class Texture;

class CutLongPlate : public Behaviour {
public:
    static void describe(Type<CutLongPlate>& type);

    /// `padding` in canvas units: x left, y right, z top, w bottom margin of the visible content area. `call` (a
    /// function, or nothing) gets the written file's path.
    void ScreenShots(Ref<RectTransform> rect, Ref<Canvas> canvas, Value call, glm::vec4 padding);

    /// One run's measures, from the screen's and canvas' sizes.
    struct Plan {
        float contentHeight = 0, scale = 1, visibleHeight = 0, captureWidth = 0;
        float left = 0, right = 0, top = 0, bottom = 0; // margins in pixels
        int rectWidth = 0, rectHeight = 0;
    };
    static Plan plan(float contentHeight, float canvasHeight, glm::vec2 screen, glm::vec4 padding);
    /// Pages bottom row first, stacked with the first page on top.
    static std::shared_ptr<Texture> stitch(const std::vector<std::shared_ptr<Texture>>& pages, int width);

private:
    Routine ScreenShotsCorou(Ref<RectTransform> rect, Ref<Canvas> canvas, Value call, glm::vec4 padding);
};

class SaveQuaestionImage : public Behaviour {
public:
    static void describe(Type<SaveQuaestionImage>& type);
    static constexpr const char* kExamImagePath = "exam/user_score/";

    void UpLoadAndSave(Ref<RectTransform> rect);
    void UpLoadImage(const std::string& imageUrl, const std::string& pitchPath);

protected:
    void onFirstFrame() override;
};

} // namespace pellomar
