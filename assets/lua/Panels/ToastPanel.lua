-- A toast: a short message on a pill. Over a game or another screen it belongs just under the band at the top, where
-- games keep their back and pause buttons, clock and score, so that it hides none of them; on the main layer near the
-- top (upright, below the title band). Type 2 is a waiting indicator.
local Kit = require "Kit"

local ToastPanel = {}

function ToastPanel:OnCreate(root, data)
  local size = Kit.size()
  local text = (data and data.data) or ""
  -- A waiting toast shows the kit's clock before its words.
  local waiting = data and data.type == 2
  local clock = waiting and ToastPanel.clock + 10 or 0
  local width = math.min(size[1] - 40, math.max(360, ToastPanel.width(text) + clock))
  local fromTop = Kit.portrait() and 170 or (data and data.overScreen and ToastPanel.underTopBand or 60)
  -- A screen whose top shows what no toast may hide (a teacher playing) asks for it near the bottom edge instead.
  local x, y = 0, (data and data.fromBottom) and (data.fromBottom - size[2] / 2) or (size[2] / 2 - fromTop)
  -- A paper rim round the ink pill keeps it apart from a ground as dark as itself (a night stage, say); the rim is
  -- the toast's edge, so the toast covers no more than it did without one.
  local rim = UIKit.image("Rim", root, { width, ToastPanel.height }, Kit.paper)
  local pill = UIKit.image("Pill", root, { width - 2 * ToastPanel.rim, ToastPanel.height - 2 * ToastPanel.rim }, Kit.ink)
  local label = UIKit.label("Text", pill, text, { width - 20 - clock, 60 }, 30)
  UIKit.place(label, clock / 2, 0)
  local function place(at)
    UIKit.place(rim, at[1], at[2])
    UIKit.place(pill, at[1], at[2])
  end
  local function show(at)
    place(at)
    UIKit.setColor(rim, Kit.paper)
    UIKit.setColor(pill, Kit.ink)
    UIKit.setColor(label, Kit.paper)
    if waiting then Kit.picture("Clock", pill, "clock", ToastPanel.clock, -width / 2 + 14 + ToastPanel.clock / 2, 0) end
    self.shownAt = UIKit.now()
  end
  if data and data.fromBottom then return show({ x, y }) end
  -- Elsewhere it stands as near that place as it can while hiding nothing of the screen under it (a game's first
  -- animals, a slot machine's reel, a title). A screen that opens with it is laid out in a later frame and its
  -- pieces may still grow or fly in, so the toast shows once the place it finds has held for a few frames.
  for _, part in ipairs({ rim, pill, label }) do UIKit.setColor(part, ToastPanel.unseen) end
  -- A look over the screen walks all of it, so it is taken again only once what is drawn has changed since the last
  -- (while it seeks, anywhere; once it shows, under it): a still screen leaves the place found where it was, and so
  -- does a video or a camera's picture playing on under it.
  local lookedAt
  local function changed(count)
    if count ~= nil and count == lookedAt then return false end
    lookedAt = count
    return true
  end
  local frames, held, last = 0, 0, nil
  local function seek()
    frames = frames + 1
    -- The screen under a toast made in this frame is not laid out yet: its first look waits a frame.
    if frames == 1 then return end
    local fresh = changed(UIKit.screenChanges(root))
    local at = (last and not fresh) and last or UIKit.freePlace(root, width, ToastPanel.height, x, y)
    held = (last and at[1] == last[1] and at[2] == last[2]) and held + 1 or 0
    last = at
    if held >= ToastPanel.settled or frames >= ToastPanel.longestWait then
      show(at)
      -- What comes under it while it shows (a dialog opening, the screen beneath coming back) it moves off at once;
      -- where no place was wholly free it looks again only when it hides more than it did.
      local hides = function(where) return UIKit.hidesAt(root, width, ToastPanel.height, where[1], where[2]) end
      local harm = hides(last)
      self.seek = function()
        if not changed(UIKit.changesUnder(root, width, ToastPanel.height, last[1], last[2])) or hides(last) <= harm then
          return
        end
        last = UIKit.freePlace(root, width, ToastPanel.height, x, y)
        harm = hides(last)
        place(last)
      end
    end
  end
  self.seek = seek
end

-- Every frame: the toast looks for its place, and once shown keeps an eye on what comes under it, each time what is
-- drawn there has changed.
function ToastPanel:Update()
  if not self.seek then return end
  -- The screen it was shown over may have gone meanwhile, and the toast with it: its time is up.
  if not UIKit.alive(self.root) then
    self.seek = nil
    self.shownAt = -math.huge
    return
  end
  self.seek()
end

-- The top band's buttons and boxes end 165 units down; the pill sits just under them.
ToastPanel.height = 80
ToastPanel.rim = 4
ToastPanel.clock = 56
ToastPanel.unseen = "#FFFFFF00"
-- Frames the toast's place must hold before it shows, and the most it waits for that (at 60 a second).
ToastPanel.settled = 8
ToastPanel.longestWait = 36
ToastPanel.underTopBand = 168 + ToastPanel.height / 2

-- About how wide the text is at its size: a Chinese character is a square, a Latin letter about half one.
function ToastPanel.width(text)
  local width = 80
  for _, code in utf8.codes(text) do width = width + (code >= 0x2E80 and 30 or 16) end
  return width
end

return ToastPanel
