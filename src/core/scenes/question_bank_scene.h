// The scene of the question bank: it turns the screen to portrait, waits until the orientation has settled, then
// opens the panel "QuestionBankNewPanel"; on leaving it turns the screen back.
#pragma once

#include "platform/scene/behaviour.h"

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;

class QuestionBankScene : public Behaviour {
public:
    static void describe(Type<QuestionBankScene>& type);

    /// Filled by the resource-loading scene before it opens this one.
    static inline int QuestionType = 0, mockType = 0, questionBankId = 0, exam_type = 0, exam_end_time = 0;
    static inline std::string mock_id, questionString;

    void InitCanvas();
    /// The canvas match and real size for the screen measured at start-up against 1334 × 750.
    void Adaptive();

    std::optional<std::string> portrait;
    float standard_width = 1334, standard_height = 750;
    float realWidth = 0, realHeight = 0;

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void tick();
    int counter_ = 0;
};

} // namespace pellomar
