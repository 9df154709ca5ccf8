/*
 * Answers the gallery's buttons: describe registers the methods and the two node references by
 * name, tapped counts and shows presses, and the other two show and hide the dialog.
 */
#include "platform/ui/gallery.h"

#include "platform/anim/tween.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

void Gallery::describe(Type<Gallery>& type) {
    type.field("dialog", &Gallery::dialog)
        .field("counter", &Gallery::counter)
        .method("tapped", &Gallery::tapped)
        .method("openDialog", &Gallery::openDialog)
        .method("closeDialog", &Gallery::closeDialog);
}

void Gallery::tapped() {
    ++taps;
    // The count goes on even when no counter text is set.
    if (Text* t = counter.get()) {
        t->setText(fmt::format("{}", taps));
        tween::punchScale(t->node(), {0.3f, 0.3f, 0}, 0.3f);
    }
}

void Gallery::openDialog() {
    if (Node* d = dialog.get()) {
        d->setActive(true);
        if (Node* w = d->find("window")) {
            // Set on each opening, so the window grows from 0.6 again however the last opening
            // left it.
            w->transform().setLocalScale({0.6f, 0.6f, 1});
            tween::scale(*w, 1, 0.25f).ease(Ease::OutBack);
        }
    }
}

void Gallery::closeDialog() {
    if (Node* d = dialog.get()) d->setActive(false);
}

} // namespace pellomar
