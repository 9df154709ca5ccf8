-- The multiple-choice game, old look: a question on an easel at the left, its options as cards at the right, and an
-- answer slot under the easel that the child drags a card onto. Node names and child orders are the game's contract:
-- the sprite table is the root's first child (looks 0 to 7), "BgImg/BGArea" holds the reactions as children 1 to 4,
-- "BgImg/ResponseArea/Response" is the drop target, and a question ("templates/ChoicePre") holds its topic at 0, its
-- four option layouts at 1 (four, three, two side by side, two one above the other) and its next button at 2.
local ink = "#3B3355"
local art = "games/choice/art/old/"

local function look(name, file)
  return image(name) { size = { 10, 10 }, sprite = sprite(art .. file), raycastTarget = false }
end

local function speaker(name, fields)
  local t = { size = { 96, 96 }, sprite = sprite "games/choice/art/speaker", preserveAspect = true, active = false }
  for k, v in pairs(fields or {}) do t[k] = v end
  return image(name) (t)
end

-- An option: its card takes the drag; inside it words, a picture, a voice mark and its letter.
local function option(letter)
  return image "OptionAnswer" {
    size = { 200, 150 }, sprite = sprite(art .. "option_rest"),
    text "Text" { anchor = "stretch", size = { -24, -20 }, text = "", fontSize = 36, bold = true, align = "center",
                  color = ink, active = false, raycastTarget = false },
    image "Picture" { size = { 150, 110 }, preserveAspect = true, active = false, raycastTarget = false },
    image "Voice" { size = { 84, 84 }, sprite = sprite "games/choice/art/speaker", preserveAspect = true,
                    active = false, raycastTarget = false },
    text "Label" { anchor = "topLeft", x = 26, y = -24, size = { 40, 40 }, text = letter, fontSize = 28, bold = true,
                   align = "center", color = "#9B7EDE", raycastTarget = false },
    script "ChoiceGameDrag" {},
  }
end

local function slot(name, x, y, letter)
  return panel(name) { x = x, y = y, size = { 200, 150 }, option(letter) }
end

return panel "ChoiceGameOld" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the game is open.
  script "LandscapeWhileOpen" {},
  group "looks" {
    active = false,
    look("0", "option_lifted"), look("1", "slot_wrong"), look("2", "slot_right"), look("3", "option_marked"),
    look("4", "option_rest"), look("5", "slot_empty"), look("6", "button_iknow"), look("7", "button_nextone"),
  },
  kit.backdrop "room",
  image "BgImg" {
    anchor = "stretch", color = "#00000000", raycastTarget = false,
    panel "BGArea" {
      tag = "PlayOnly", anchor = "stretch",
      image "board" { x = -330, y = 20, size = { 560, 400 }, sprite = sprite(art .. "board"), raycastTarget = false },
      kit.mascot "WrongUI" { x = -565, y = -268, size = { 150, 164 }, sprite = sprite "kit/art/mascot_try",
                             active = false },
      kit.mascot "RightUI" { x = -565, y = -268, size = { 150, 164 }, sprite = sprite "kit/art/mascot_cheer",
                             active = false },
      image "RightImg" { x = -108, y = -262, size = { 96, 96 }, sprite = sprite(art .. "notes"), raycastTarget = false },
      image "LeftImg" { x = -560, y = -268, size = { 130, 130 }, sprite = sprite(art .. "bird"), raycastTarget = false },
    },
    panel "ResponseArea" {
      tag = "PlayOnly", anchor = "stretch",
      -- The drop target takes hits only while a card is carried.
      image "Response" {
        x = -330, y = -268, size = { 250, 170 }, color = "#00000000", raycastTarget = false,
        image "slot" {
          size = { 220, 150 }, sprite = sprite(art .. "slot_empty"), raycastTarget = false,
          text "Text" { y = -22, size = { 200, 70 }, text = "？", fontSize = 48, bold = true, align = "center",
                        color = "#9B7EDE", raycastTarget = false },
        },
      },
    },
  },
  group "templates" {
    active = false,
    panel "ChoicePre" {
      anchor = "stretch",
      panel "Topic" {
        anchor = "stretch",
        panel "Card" {
          anchor = "stretch",
          panel "Request" {
            anchor = "stretch",
            text "Text" { x = -330, y = 150, size = { 500, 70 }, text = "", fontSize = 30, bold = true,
                          align = "center", color = ink, active = false, raycastTarget = false },
            image "Picture" { x = -330, y = 150, size = { 420, 70 }, preserveAspect = true, active = false,
                              raycastTarget = false },
          },
          panel "VoiceRow" { anchor = "stretch", speaker("Topic_Voice", { x = -535, y = -105, size = { 88, 88 }, script "choiceGameAud" {} }) },
          panel "Main" {
            anchor = "stretch",
            text "Text" { x = -330, y = 10, size = { 480, 200 }, text = "", fontSize = 44, bold = true,
                          align = "center", color = ink, active = false, raycastTarget = false },
            image "Picture" { x = -310, y = 30, size = { 320, 190 }, preserveAspect = true, active = false,
                              raycastTarget = false },
            speaker("Voice", { x = -310, y = 30, size = { 150, 150 }, script "ChoiceGameAudioPlay" {} }),
          },
          speaker("Topic_Main_Voice", { x = -125, y = -115, size = { 88, 88 }, script "choiceGameAud" {} }),
        },
      },
      panel "Options" {
        anchor = "stretch",
        panel "Four" { anchor = "stretch", active = false,
          slot("Slot1", 190, 30, "A"), slot("Slot2", 440, 30, "B"), slot("Slot3", 190, -150, "C"),
          slot("Slot4", 440, -150, "D") },
        panel "Three" { anchor = "stretch", active = false,
          slot("Slot1", 315, 30, "A"), slot("Slot2", 190, -150, "B"), slot("Slot3", 440, -150, "C") },
        panel "Two" { x = 315, y = -60, size = { 520, 160 }, active = false,
          slot("Slot1", -130, 0, "A"), slot("Slot2", 130, 0, "B") },
        panel "TwoDown" { x = 315, y = 330, size = { 220, 560 }, active = false,
          slot("Slot1", 0, -300, "A"), slot("Slot2", 0, -500, "B") },
      },
      image "Next" { x = 440, y = -300, size = { 240, 100 }, sprite = sprite(art .. "button_nextone"), active = false,
                     script "ChoiceGameNextCustom" {} },
      script "ChoiceGameState" {},
    },
  },
  kit.button "Guide" { icon = "video", x = 610, y = 60, size = { 96, 96 }, active = false,
                       onClick = call("ChoiceGameCtrl", "VideoRePlay") },
  script "AudioSource" {},
  script "ChoiceGameCtrl" {
    btn = node "Guide",
    rightClip = audio "mp3/Right", wrongClip = audio "mp3/Wrong",
    onechanceClip = audio "games/choice/sounds/onechance", twochanceClip = audio "games/choice/sounds/twochance",
  },
}
