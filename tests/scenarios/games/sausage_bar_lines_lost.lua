-- options: --game 35
-- The sausage bar lines, lost: the first tune is divided, the second is left until its five minutes run out.
require("steps.barlines").lost "sausage"
