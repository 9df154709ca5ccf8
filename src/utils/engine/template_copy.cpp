/*
 * Instantiates a template as an inactive node and turns a std::exception on the way into a log
 * entry and a null result, so callers test the pointer.
 */
#include "utils/engine/template_copy.h"

#include "platform/script/template.h"
#include "utils/log/log.h"

#include <exception>
#include <string>

namespace pellomar {

Node* inactiveCopy(std::string_view path, std::string_view tag, std::string_view what, Node* parent) {
    try {
        Node& copy = TemplateLibrary::global().instantiate(path, parent);
        copy.setActive(false);
        return &copy;
    } catch (const std::exception& e) {
        Log::E(tag, std::string(what) + "模板加载失败......" + e.what(), false);
        return nullptr;
    }
}

} // namespace pellomar
