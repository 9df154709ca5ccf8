-- The black keys' groups: a piano along the bottom with some groups of black keys missing, loose groups above it to
-- drag into the gaps. Node names are the game's contract: "Bg", "GameArea/bottomKeyboard", "GameArea/TopKeyboard"
-- (every group, loose or in the strip, is a child of it, anchored at its top left), "GameArea/Success", the replay
-- button "AudioBtn" and the keyboard "GameArea/Keyboard". The playing field keeps its shape and shrinks to fit an
-- upright screen.
local art = function(name) return sprite("games/keys/art/" .. name) end

return panel "DragKeyboardGameLayer" {
  anchor = "stretch",
  image "Bg" { anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false },
  panel "GameArea" {
    size = { 1400, 750 },
    script "FitInParent" {},
    -- The piano's case is the play's: emptied at the end, it waits under the host's end card.
    image "bottomKeyboard" { tag = "PlayOnly", anchor = "bottom", y = 0, size = { 1400, 270 },
                             sprite = art "keyboard_case", raycastTarget = false },
    panel "TopKeyboard" {
      anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 300 },
      anchoredPosition = { 0, -360 },
      image "TopKeyPrefab" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, size = { 144, 200 },
                             sprite = art "two_keys", active = false, script "DropDrag" {} },
      script "DragKeyboard" {},
    },
    image "Success" { size = { 320, 300 }, y = 60, sprite = art "success", active = false },
    kit.pianoKeyboard "Keyboard" { anchor = "bottom", size = { 1334, 300 }, active = false },
  },
  -- The replay speaker is the play's: it waits under the host's end card.
  kit.button "AudioBtn" { tag = "PlayOnly", anchor = "topLeft", x = 110, y = -330, size = { 130, 130 },
                          icon = "speaker", label = "" },
  script "AudioSource" {},
  script "DragKeyboardGameLayer" {
    topKeyPrefab = node "GameArea/TopKeyboard/TopKeyPrefab",
    keyboardObj = node "GameArea/Keyboard",
    audioBtn = node "AudioBtn",
    threeKeySprite = art "three_keys",
    twoKeySprite = art "two_keys",
  },
}
