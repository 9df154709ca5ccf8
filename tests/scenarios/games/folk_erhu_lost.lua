-- The erhu (type 69), lost: the child never draws the bow and the clock runs out. The run is reported as every run
-- is, and the end card does not cheer a silent erhu: it asks the child to play it.
local endings = require "steps.endings"
local folk = require "steps.folk_instrument"

step "open the erhu and leave it silent"
folk.open("folk-erhu", "erhu", "00:30")
wait(5)
folk.shot "folk-erhu-silent"

step "the clock runs out"
folk.sent("instruments-69")
folk.endCard "这次二胡没有响"
endings.check(69, "lost")
folk.shot "folk-erhu-lost"
