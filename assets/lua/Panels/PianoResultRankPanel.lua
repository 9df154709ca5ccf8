-- The short result of a piano game: the score and the right shares of rhythm and pitch, and its buttons. Data
-- (string keys): score (or noScore: the card shows no number), stars (0 to 3; else from the score),
-- rhythmRightPercent, pitchRightPercent, isShowShare, isShowPlayBgMusic, reviewUnder (the game reviews its score in
-- the band under the card: the band stays out of the shade),
-- BtnOnClickCallBack(index: 0 share, 1 play the recording back, 2 again, 3 next), OnShowResultComplete.
local Kit = require "Kit"
local UIManager = require "UIManager"

local PianoResultRankPanel = {}

local BUTTON_WIDTH, BUTTON_GAP, CARD_MARGIN = 240, 20, 30
local CARD_HEIGHT, ROW_STEP = 440, 116
local REVIEW_ROOM = 30

local function percent(v) return tostring(math.floor((tonumber(v) or 0) * 100 + 0.5)) .. "%" end

function PianoResultRankPanel:OnCreate(root, data)
  data = data or {}
  local function choose(index)
    UIManager.ClosePanel("PianoResultRankPanel")
    if data.BtnOnClickCallBack then data.BtnOnClickCallBack(index) end
  end
  -- Hear the recording (when there is one), again, next, share (when there is a video to share).
  local buttons = {}
  if data.isShowPlayBgMusic then buttons[#buttons + 1] = { "PlayBack", "headphones", "听录音", Kit.sun, 1 } end
  buttons[#buttons + 1] = { "Again", "again", "再来一次", Kit.sky, 2 }
  buttons[#buttons + 1] = { "Next", "next", "继续", Kit.grass, 3 }
  if data.isShowShare then buttons[#buttons + 1] = { "Share", "share", "分享", Kit.berry, 0 } end
  -- Wide buttons, the word beside the picture as large as the other words on the card: all in one row across,
  -- two a row when upright.
  local perRow = Kit.portrait() and 2 or #buttons
  local rows = math.ceil(#buttons / perRow)
  local cardWidth = math.max(700, perRow * BUTTON_WIDTH + (perRow - 1) * BUTTON_GAP + 2 * CARD_MARGIN)
  local cardHeight = CARD_HEIGHT + (rows - 1) * ROW_STEP
  -- The card keeps the band along the screen's foot free: a game may review its score there, under the card, and
  -- then it stands higher still, so that a clef rising over the review's staff has room below the card's foot.
  local cardY = 10 + (rows - 1) * ROW_STEP / 2 + (data.reviewUnder and REVIEW_ROOM or 0)
  local shade = { 0.23, 0.2, 0.33, 0.55 }
  if data.reviewUnder then
    -- The shade stops at the card's foot; it runs past the screen's sides and top, so that its rounded corners
    -- never show.
    local screen = UIKit.screenSize()
    local foot, over = cardY - cardHeight / 2, 200
    local dimmer = UIKit.image("Dimmer", root, { screen[1] + 2 * over, screen[2] / 2 + over - foot }, shade)
    UIKit.place(dimmer, 0, (foot + screen[2] / 2 + over) / 2)
  else
    UIKit.image("Dimmer", root, nil, shade)
  end
  local card = UIKit.image("Card", root, { cardWidth, cardHeight }, Kit.paper)
  UIKit.place(card, 0, cardY)
  local top = cardHeight / 2
  local score = tonumber(data.score) or 0
  -- A take that scored nothing earns no star.
  local earned = tonumber(data.stars) or (score >= 90 and 3 or score >= 60 and 2 or score > 0 and 1 or 0)
  -- Three stars always stand in the row, as on the host's end card: those earned lit, the others empty outlines.
  local stars = UIKit.node("Stars", card, { 3 * 88, 88 })
  UIKit.place(stars, 0, top - 70)
  for i = 1, 3 do
    Kit.picture("Star" .. i, stars, i <= earned and "game_kit/art/star_on" or "game_kit/art/star_off", 88,
                (i - 2) * 88, 0)
  end
  if not data.noScore then Kit.label("Score", card, tostring(score) .. " 分", 400, 70, 52, 0, top - 160) end
  Kit.iconLabel("Rhythm", card, "drum", percent(data.rhythmRightPercent), 300, 50, 32, -150, top - 240)
  Kit.iconLabel("Pitch", card, "note", percent(data.pitchRightPercent), 300, 50, 32, 150, top - 240)
  for i, b in ipairs(buttons) do
    local row, column = (i - 1) // perRow, (i - 1) % perRow
    local inRow = math.min(perRow, #buttons - row * perRow)
    local x = (column - (inRow - 1) / 2) * (BUTTON_WIDTH + BUTTON_GAP)
    Kit.button(b[1], card, b[2], b[3], b[4], x, top - 370 - row * ROW_STEP, function() choose(b[5]) end, BUTTON_WIDTH)
  end
  if data.OnShowResultComplete then data.OnShowResultComplete() end
end

return PianoResultRankPanel
