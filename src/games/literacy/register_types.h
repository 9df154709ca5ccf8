/*
 * Declares the call that registers the literacy quizzes' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::literacy {

void registerTypes(Registry& registry);

} // namespace pellomar::literacy
