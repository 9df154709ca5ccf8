// Rectangles as script values: {x, y, width, height}.
#pragma once

#include "platform/script/codec.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

template <>
struct Codec<Rect> {
    static Value to(const Rect& r) { return Value(ValueList{r.x, r.y, r.width, r.height}); }
    static Rect from(const Value& v) {
        const ValueList& l = v.asList();
        Rect r;
        float* out[4] = {&r.x, &r.y, &r.width, &r.height};
        // Stops at four or at the list's end: {10, 20} sets only x and y, and values past the
        // fourth are ignored.
        for (std::size_t i = 0; i < 4 && i < l.size(); ++i) *out[i] = static_cast<float>(l[i].asNumber());
        return r;
    }
};

} // namespace pellomar
