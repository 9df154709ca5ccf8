/*
 * Pairs a view's pointer with a lifetime handle, so using a destroyed view throws instead of
 * following a dangling pointer.
 */
#include "lesson/model/lesson_records.h"

#include "lesson/model/resource_objects.h"

namespace pellomar::ZIR {

ResourceObjectRef::ResourceObjectRef(IBITResourceObject* view)
    : life_(view ? dynamic_cast<Trackable*>(view) : nullptr), view_(view) {}

IBITResourceObject* ResourceObjectRef::operator->() const {
    if (IBITResourceObject* v = get()) return v;
    // view_ isn't cleared when the view dies, which tells a lost view from one never set.
    detail::throwDeadReference(view_ ? "a destroyed resource view" : "no resource view");
}

} // namespace pellomar::ZIR
