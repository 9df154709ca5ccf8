// What the scripts reach besides the described classes: requests to the app's server with the reply read as a
// table, and panels made from templates.
//
//   ScriptApi.request("POST", "user/login", { account = "sample" }, function(ok, reply) ... end)
//   local root = UIKit.create("core/panels/home.lua", parent)
#pragma once

#include "platform/scene/object.h"
#include "platform/script/value.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class JsonNode;

/// A JSON tree as a script value: objects become tables, arrays lists.
Value jsonToValue(const JsonNode& node);

class ScriptApi : public Object {
public:
    static void describe(Type<ScriptApi>& type);
    /// Calls `callback(ok, reply)` on the main thread; the reply is the parsed JSON, or the text when it is none.
    static void request(const std::string& method, const std::string& path, const Value& fields, const Value& callback);
    static Value parseJson(const std::string& text);
};

class UIKit : public Object {
public:
    static void describe(Type<UIKit>& type);
    /// A copy of a template under a parent node.
    static Ref<Object> create(const std::string& templatePath, const Value& parent);
    /// A new, empty UI node under a parent, filling it unless a size is given.
    static Ref<Object> node(const std::string& name, const Value& parent, const Value& size);
    /// The layer panels go on by default: "PanelLayer" of the active scene's first root, or that root.
    static Ref<Object> mainLayer();
    /// Seconds of unscaled time since start.
    static double now();
};

} // namespace pellomar
