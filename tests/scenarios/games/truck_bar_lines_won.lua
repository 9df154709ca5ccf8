-- options: --game 104
-- The truck bar lines, won: two folk tunes, each divided into its four measures by dragging three bar lines.
require("steps.barlines").won "truck"
