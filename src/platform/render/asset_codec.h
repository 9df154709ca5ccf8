// Pictures as script values: templates hand over sprite and texture assets, which the graphics then share.
#pragma once

#include "platform/render/texture.h"
#include "platform/script/codec.h"

namespace pellomar {

template <class T>
struct SharedAssetCodec {
    static Value to(const std::shared_ptr<T>& p) { return Value(Ref<Object>(p.get())); }
    static std::shared_ptr<T> from(const Value& v) {
        Object* o = v.asObject();
        if (!o) return nullptr;
        auto* t = dynamic_cast<T*>(o);
        if (!t) throw ScriptError("expected a " + std::string(T::kindName) + ", got " + o->typeName());
        // Shared when someone shares it; otherwise its owner (the asset store) keeps it.
        if (auto shared = t->weak_from_this().lock()) return shared;
        return std::shared_ptr<T>(std::shared_ptr<T>(), t);
    }
};

template <>
struct Codec<std::shared_ptr<Sprite>> : SharedAssetCodec<Sprite> {};
template <>
struct Codec<std::shared_ptr<Texture>> : SharedAssetCodec<Texture> {};

} // namespace pellomar
