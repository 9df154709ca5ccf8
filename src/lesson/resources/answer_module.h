// The quiz of a lesson: a card over the video that asks its questions one after the other, each with two to four
// answers to tap. A wrong tap shakes the answer and lets the child try again; a right one moves on. When the last
// question is answered it reports the answers as JSON and closes.
//
//   quiz JSON: {"id": 31, "questions": [{"id": "q1", "title": "小星星有几个音？", "options": ["3", "6"], "answer": 1}]}
//   result JSON: {"id": 31, "answers": [{"id": "q1", "choice": 1, "tries": 2, "right": true}], "right": 1, "total": 1}
#pragma once

#include "platform/base/callback.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;

/// One question of a quiz.
struct QuizQuestion {
    std::string id;
    std::string title;
    std::vector<std::string> options;
    /// Index of the right option.
    int answer = 0;
};

/// The questions of a quiz material; questions without options or with an answer outside them are left out.
std::vector<QuizQuestion> readQuizQuestions(const JsonNode& quiz);

class AnswerModule : public Behaviour {
public:
    static constexpr const char* kTemplate = "lesson/answer_module.lua";
    static constexpr int kMaxOptions = 4;

    static void describe(Type<AnswerModule>& type);
    /// Shows the quiz under `parent`; a quiz without a question ends at once.
    static AnswerModule* Start(Node& parent, const std::string& quizJson);
    /// Closes the open quiz, if any, without reporting.
    static void Close();

    /// The answers as JSON, when the last question is answered.
    static inline Callback<void(std::string json)> onResult;
    /// The quiz closed after its result.
    static inline Callback<void()> onEnd;
    /// One question answered right: its id, the choices tried, and 1.
    static inline Callback<void(std::string qid, std::vector<int> answers, int status)> onChoice;

    void onOption0() { choose(0); }
    void onOption1() { choose(1); }
    void onOption2() { choose(2); }
    void onOption3() { choose(3); }

    Ref<Text> titleText;
    Ref<Text> progressText;
    Ref<Node> option0, option1, option2, option3;

private:
    void load(const std::string& quizJson);
    void showQuestion();
    void choose(int index);
    void finish();
    Node* optionNode(int index);

    int quizId_ = 0;
    std::vector<QuizQuestion> questions_;
    int current_ = 0;
    std::vector<int> tried_;
    JsonNode answers_ = JsonNode::array();
    int right_ = 0;
};

} // namespace pellomar
