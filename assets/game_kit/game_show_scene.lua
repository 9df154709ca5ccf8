-- The game show: the game fills the screen under a back button and a play/pause control, on a stage of its own.

-- The host's controls stay over the game, also over what a game sorts above its own pictures (nested sortings up
-- to order 4).
local function overGame() return script "Canvas" { overrideSorting = true, sortingOrder = kit.sorting.overGame } end
return kit.hostScreen "GameShowScene" { over = overGame, ground = "stage" }
