-- Asks before the camera films: begin now, or think again. Data: { onThinkAgainCall, onRecordBeginCall, show_type }.
local Kit = require "Kit"
local UIManager = require "UIManager"

local RecordTipPanel = {}

local ASK_SOUND = "mp3/Game/RecordTip/ready.mp3"
-- Seconds between askings while the question waits for an answer.
local ASK_AGAIN = 12

function RecordTipPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 480 }, Kit.paper)
  -- What is asked, drawn for a child who cannot read it: a child singing to a camera that films.
  local camera = Kit.picture("Camera", card, "kit/art/film_tip", 200, 0, 118)
  Kit.label("Title", card, "准备好了就开始录像吧", 580, 60, 36, 0, -10)
  local function answer(call)
    AudioManager.Instance():StopSaying()
    UIManager.ClosePanel("RecordTipPanel")
    if call then call() end
  end
  Kit.button("ThinkAgain", card, "help", "再想想", Kit.sky, -150, -160, function() answer(data.onThinkAgainCall) end, 240)
  local begin = Kit.button("Begin", card, "record", "开始录像", Kit.coral, 150, -160,
                           function() answer(data.onRecordBeginCall) end, 240)
  -- A child who cannot read hears the question, and while nobody answers it is asked again now and then, with the
  -- camera and the button to begin springing up. It is said as the game's prompt is: an answer, or leaving, stops it.
  local function ask()
    AudioManager.Instance():SayPackaged(ASK_SOUND)
    for _, node in ipairs({ camera, begin }) do if node then UIKit.pop(node, 0.4) end end
    UIKit.after(card, ASK_AGAIN, ask)
  end
  ask()
end

return RecordTipPanel
