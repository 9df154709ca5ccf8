/*
 * Turns C++ type information into a dotted name and logs the creation of a kept component.
 */
#include "utils/engine/singletons.h"

#include "utils/log/log.h"

#include <cxxabi.h>

namespace pellomar {

std::string dottedTypeName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    // The demangled text is malloc'd and owned by the caller; free also accepts the null left by a
    // failure.
    std::free(text);
    for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

void detail::logSingletonCreated() { Log::E("C_MonoSingleBase", "单例初始化.____,,,"); }

} // namespace pellomar
