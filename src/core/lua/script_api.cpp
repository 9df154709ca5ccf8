#include "core/lua/script_api.h"

#include "core/net/api_sender.h"
#include "platform/base/fault.h"
#include "platform/data/json.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

Value jsonToValue(const JsonNode& node) {
    switch (node.kind()) {
    case JsonNode::Kind::Bool: return Value(node.asBool());
    case JsonNode::Kind::Number: return Value(node.asDouble());
    case JsonNode::Kind::Text: return Value(node.asString());
    case JsonNode::Kind::Array: {
        ValueList list;
        for (auto& item : node.items()) list.push_back(jsonToValue(item));
        return Value(std::move(list));
    }
    case JsonNode::Kind::Object: {
        ValueEntries entries;
        for (auto& key : node.keys()) entries.emplace_back(key, jsonToValue(node[key]));
        return Value(std::move(entries));
    }
    default: return Value();
    }
}

Value ScriptApi::parseJson(const std::string& text) { return jsonToValue(JsonNode::parse(text)); }

void ScriptApi::request(const std::string& method, const std::string& path, const Value& fields, const Value& callback) {
    ApiFields list;
    if (fields.kind() == Value::Kind::Table)
        for (auto& [name, value] : fields.asTable())
            list.emplace_back(name, value.kind() == Value::Kind::Text ? value.asText() : value.toString());
    std::shared_ptr<const Invocable> fn = callback.kind() == Value::Kind::Function ? callback.asFunction() : nullptr;
    const HttpMethod m = method == "POST" ? HttpMethod::Post : HttpMethod::Get;
    ApiSender::send(m, "", path, list, detached([fn](bool ok, const std::string& text) {
                        if (!fn) return;
                        JsonNode parsed = JsonNode::parse(text);
                        Value reply = parsed.exists() ? jsonToValue(parsed) : Value(text);
                        guard("script request reply", [&] { invokeWith(*fn, ok, reply); });
                    }));
}

Ref<Object> UIKit::create(const std::string& templatePath, const Value& parent) {
    Node* under = dynamic_cast<Node*>(parent.asObject());
    return Ref<Object>(&TemplateLibrary::global().instantiate(templatePath, under));
}

Ref<Object> UIKit::node(const std::string& name, const Value& parent, const Value& size) {
    Node* under = dynamic_cast<Node*>(parent.asObject());
    Node& n = under ? under->addChild(name) : createNode(name);
    RectTransform& rect = n.add<RectTransform>();
    if (size.kind() == Value::Kind::List) rect.setSizeDelta(Codec<glm::vec2>::from(size));
    else rect.setAnchors({0, 0}, {1, 1}), rect.stretch();
    return Ref<Object>(&n);
}

Ref<Object> UIKit::mainLayer() {
    Scene* scene = Engine::current().scenes().active();
    if (!scene || scene->roots().empty()) return {};
    Node& root = *scene->roots().front();
    Node* layer = root.find("PanelLayer");
    return Ref<Object>(layer ? layer : &root);
}

double UIKit::now() { return Time::unscaledNow(); }

void ScriptApi::describe(Type<ScriptApi>& type) {
    type.staticMethod("request", &ScriptApi::request).staticMethod("parseJson", &ScriptApi::parseJson);
}

void UIKit::describe(Type<UIKit>& type) {
    type.staticMethod("create", &UIKit::create).staticMethod("mainLayer", &UIKit::mainLayer).staticMethod("node", &UIKit::node).staticMethod("now", &UIKit::now);
}

} // namespace pellomar
