/*
 * Restarts the hit effect on whichever of the two images is given, since either may be null.
 * Earlier tweens are killed first, so a quick second tap starts again from a full-size, opaque
 * star.
 */
#include "games/birds/rhythm_star.h"

#include "platform/anim/tween.h"
#include "platform/base/callback.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"

namespace pellomar {

void flashStar(Image* star, Image* flash, bool putBack) {
    if (star) {
        Node& s = star->node();
        tween::kill(s, true);
        tween::kill(*star, true);
        s.transform().setLocalScale({1, 1, 1});
        star->setColor(star->color().withAlpha(1));
        tween::scale(s, 2, 0.3f);
        Tween fade = tween::fade(*star, 0, 0.4f);
        if (putBack)
            fade.onComplete(detached([starNode = Ref<Node>(&s), starImage = Ref<Image>(star)] {
                if (starNode) starNode->transform().setLocalScale({0, 0, 0});
                if (starImage) starImage->setColor(starImage->color().withAlpha(1));
            }));
    }
    if (flash) {
        tween::kill(*flash, true);
        flash->setColor(flash->color().withAlpha(1));
        // The flash stays for 0.3 s and is gone at 0.4 s, together with the star's fade.
        tween::fade(*flash, 0, 0.1f).delay(0.3f);
    }
}

} // namespace pellomar
