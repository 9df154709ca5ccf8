-- The result of the score-practice waterfall: the shared result record with its rank, on the scored practices'
-- card; its component does the work, so the panel only brings its template.
local ResultRankPanel = { template = "game_kit/results/new_result_rank_panel.lua" }

return ResultRankPanel
