-- The little player (type 97, the sand eggs), lost: the eggs ride past and the child taps none. The run is posted
-- not passed with nothing right, and the card says no instrument got on the train.
local endings = require "steps.endings"
local rt = require "steps.rhythm_train"

step "open the eggs and tap none"
rt.open("instrument-eggs", 4)
wait(6)
rt.shot "rhythm-eggs-missed"

step "the lost run is posted and said"
rt.sent("instruments-97", 1, 0, 0)
rt.endCard "再试一次吧"
endings.check(97, "lost")
wait(1)
rt.shot "rhythm-eggs-lost"
