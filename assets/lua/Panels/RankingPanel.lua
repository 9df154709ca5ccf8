-- The rankings page of a song, over the song path: it hands the page's script its handlers, the song's name and
-- chords, and asks for the first page of the ranking. Its buttons close the page or go back to the song's steps.
local UIManager = require "UIManager"
local RankingPanel = { template = "practice/chords/ranking_panel.lua" }

function RankingPanel:OnCreate(root, data)
  local page = root:get("RankingScript")
  local function close() UIManager.ClosePanel("RankingPanel") end
  page.onReturnClick = function() close() end
  page.onExerciseClick = function() close() end
  page.onGameClick = function() close() end
  page.onMupaClick = function() close() end
  page:Init()
  page:SetSongName(data and data.title or "", data and data.singer or "")
  page:GetRankingList(data and data.scoreId or "", true)
  for i = 0, (data and data.chords or 0) - 1 do page:AddMupaItem(i) end
  page:SetPageCell()
  -- The page dots and arrows follow the preview as it turns.
  local pages = root:find("Rank&Preview/Preview/ScrollPanel")
  local pager = pages and pages:get("PageView")
  if pager then pager.OnPageChanged = function(index) page:pageChanged(index) end end
end

return RankingPanel
