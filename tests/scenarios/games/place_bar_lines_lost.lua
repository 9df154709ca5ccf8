-- options: --game 16
-- The picture bar lines, lost: the first tune is divided, the second is left until its three minutes run out.
require("steps.barlines").lost "plain"
