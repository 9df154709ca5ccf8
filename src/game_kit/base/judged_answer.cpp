#include "game_kit/base/judged_answer.h"

#include "platform/program/trace.h"

namespace pellomar {

void judgedAnswer(bool right, std::string_view what) { Trace::write("answer", right ? "right" : "wrong", what); }

} // namespace pellomar
