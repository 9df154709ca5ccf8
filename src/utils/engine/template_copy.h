// Copies of templates for the views and panels that build themselves from one:
//
//   BITQuiz* quiz = inactiveCopyOf<BITQuiz>("lesson/quiz.lua", "BITQuiz");
#pragma once

#include "platform/scene/node.h"

#include <string_view>

namespace pellomar {

/// A copy of the template at a path under `parent` (at the root of the active scene when null), made inactive once it
/// was created; null when the template is missing or faulty, which is logged under `tag` as
/// "<what>模板加载失败......<why>".
Node* inactiveCopy(std::string_view path, std::string_view tag, std::string_view what = {}, Node* parent = nullptr);

/// The script of type `T` on such a copy; null, with the copy destroyed, when the copy or its script is missing.
template <class T>
T* inactiveCopyOf(std::string_view path, std::string_view tag, std::string_view what = {}, Node* parent = nullptr) {
    Node* copy = inactiveCopy(path, tag, what, parent);
    T* script = copy ? copy->get<T>() : nullptr;
    if (copy && !script) destroy(*copy);
    return script;
}

} // namespace pellomar
