// What the analytics service is told: events the child caused and the pages the child stayed on. The host's
// analytics library is not here, so each report goes to the log and the trace.
#pragma once

#include "platform/program/trace.h"
#include "platform/base/log.h"

#include <string>

namespace pellomar::Analytics {

inline void event(const std::string& name) {
    logInfo("统计事件 {}", name);
    Trace::write("call", "analytics.event", name);
}

/// `what` is "pageBegin" or "pageEnd".
inline void page(const std::string& what, const std::string& name) {
    logInfo("统计页面 {} {}", what, name);
    Trace::write("call", "analytics." + what, name);
}

inline void pageBegin(const std::string& name) { page("pageBegin", name); }
inline void pageEnd(const std::string& name) { page("pageEnd", name); }

} // namespace pellomar::Analytics
