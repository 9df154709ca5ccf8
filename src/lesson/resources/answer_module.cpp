#include "lesson/resources/answer_module.h"

#include "core/audio/audio_manager.h"
#include "platform/anim/tween.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <exception>

namespace pellomar {

namespace {
constexpr const char* kTag = "AnswerModule";

Ref<AnswerModule>& openQuiz() {
    static Ref<AnswerModule> quiz;
    return quiz;
}
} // namespace

std::vector<QuizQuestion> readQuizQuestions(const JsonNode& quiz) {
    std::vector<QuizQuestion> out;
    for (const JsonNode& q : quiz["questions"].items()) {
        QuizQuestion question;
        question.id = q["id"].asString();
        question.title = q["title"].asString();
        for (const JsonNode& o : q["options"].items()) question.options.push_back(o.asString());
        question.answer = q["answer"].asInt();
        const int n = static_cast<int>(question.options.size());
        if (n < 2 || n > AnswerModule::kMaxOptions || question.answer < 0 || question.answer >= n) {
            Log::E(kTag, "题目不完整，跳过: " + question.id, false);
            continue;
        }
        out.push_back(std::move(question));
    }
    return out;
}

void AnswerModule::describe(Type<AnswerModule>& type) {
    type.field("titleText", &AnswerModule::titleText)
        .field("progressText", &AnswerModule::progressText)
        .field("option0", &AnswerModule::option0)
        .field("option1", &AnswerModule::option1)
        .field("option2", &AnswerModule::option2)
        .field("option3", &AnswerModule::option3)
        .method("onOption0", &AnswerModule::onOption0)
        .method("onOption1", &AnswerModule::onOption1)
        .method("onOption2", &AnswerModule::onOption2)
        .method("onOption3", &AnswerModule::onOption3);
}

AnswerModule* AnswerModule::Start(Node& parent, const std::string& quizJson) {
    Close();
    AnswerModule* quiz = nullptr;
    try {
        Node& copy = TemplateLibrary::global().instantiate(kTemplate);
        copy.setName("AnswerModule");
        copy.setParent(&parent, false);
        copy.setAsLastSibling();
        quiz = copy.get<AnswerModule>();
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("答题模板加载失败......") + e.what(), false);
    }
    if (!quiz) {
        if (onEnd) onEnd();
        return nullptr;
    }
    openQuiz() = Ref<AnswerModule>(quiz);
    quiz->load(quizJson);
    return quiz;
}

void AnswerModule::Close() {
    if (AnswerModule* quiz = openQuiz().get()) pellomar::destroy(quiz->node());
    openQuiz() = Ref<AnswerModule>();
}

void AnswerModule::load(const std::string& quizJson) {
    const JsonNode quiz = JsonNode::parse(quizJson);
    quizId_ = quiz["id"].asInt();
    questions_ = readQuizQuestions(quiz);
    current_ = 0;
    right_ = 0;
    answers_ = JsonNode::array();
    if (questions_.empty()) {
        Log::E(kTag, "没有题目", false);
        finish();
        return;
    }
    showQuestion();
}

Node* AnswerModule::optionNode(int index) {
    Ref<Node>* options[] = {&option0, &option1, &option2, &option3};
    return index >= 0 && index < kMaxOptions ? options[index]->get() : nullptr;
}

void AnswerModule::showQuestion() {
    const QuizQuestion& q = questions_[static_cast<std::size_t>(current_)];
    tried_.clear();
    if (titleText) titleText->setText(q.title);
    if (progressText)
        progressText->setText(std::to_string(current_ + 1) + " / " + std::to_string(questions_.size()));
    for (int i = 0; i < kMaxOptions; ++i) {
        Node* option = optionNode(i);
        if (!option) continue;
        const bool used = i < static_cast<int>(q.options.size());
        option->setActive(used);
        if (!used) continue;
        if (Node* label = option->find("label"))
            if (Text* text = label->get<Text>()) text->setText(q.options[static_cast<std::size_t>(i)]);
    }
}

void AnswerModule::choose(int index) {
    if (current_ >= static_cast<int>(questions_.size())) return;
    const QuizQuestion& q = questions_[static_cast<std::size_t>(current_)];
    if (index >= static_cast<int>(q.options.size())) return;
    tried_.push_back(index);
    if (index != q.answer) {
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        if (Node* option = optionNode(index)) tween::shake(*option, 0.4f, 12);
        return;
    }
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    JsonNode answer = JsonNode::object();
    answer.set("id", q.id);
    answer.set("choice", index);
    answer.set("tries", static_cast<int>(tried_.size()));
    answer.set("right", tried_.size() == 1);
    answers_.add(std::move(answer));
    if (tried_.size() == 1) ++right_;
    if (onChoice) onChoice(q.id, tried_, 1);
    ++current_;
    if (current_ < static_cast<int>(questions_.size())) showQuestion();
    else finish();
}

void AnswerModule::finish() {
    JsonNode result = JsonNode::object();
    result.set("id", quizId_);
    result.set("answers", answers_);
    result.set("right", right_);
    result.set("total", static_cast<int>(questions_.size()));
    // Handlers may open the next practice, which starts a new quiz; this one is gone by then.
    auto resultHandler = onResult;
    auto endHandler = onEnd;
    if (openQuiz().get() == this) openQuiz() = Ref<AnswerModule>();
    pellomar::destroy(node());
    if (resultHandler) resultHandler(result.dump());
    if (endHandler) endHandler();
}

} // namespace pellomar
