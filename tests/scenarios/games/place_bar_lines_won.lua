-- options: --game 16
-- The picture bar lines, won: three folk tunes, each divided into its four measures by dragging three bar lines.
require("steps.barlines").won "plain"
