-- options: --game 104
-- The truck bar lines, lost: the first tune is divided, the second is left until its five minutes run out.
require("steps.barlines").lost "truck"
