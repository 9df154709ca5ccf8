-- options: --game 35
-- The sausage bar lines, won: two folk tunes, each divided into its four measures by dragging three bar lines.
require("steps.barlines").won "sausage"
