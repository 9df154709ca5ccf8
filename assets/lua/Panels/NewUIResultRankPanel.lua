-- The result of a scored practice in the newer look: the same panel as NewResultRankPanel, by the name the picture
-- strip practice opens it under.
local NewUIResultRankPanel = { template = "game_kit/results/new_result_rank_panel.lua" }

return NewUIResultRankPanel
