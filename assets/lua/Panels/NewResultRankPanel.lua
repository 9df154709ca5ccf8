-- The result of a scored practice. It reads the shared result record and calls the actions the practice left in it;
-- its component does the work, so the panel only brings its template.
local NewResultRankPanel = { template = "game_kit/results/new_result_rank_panel.lua" }

return NewResultRankPanel
