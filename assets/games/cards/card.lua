-- One card of the card game. Child 0 is the front face, whose own picture is the card's background, with its three
-- sections: 0 the topic (sound, picture, words), 1 the proposed answer and 2 the correct answer (words, picture,
-- sound), the correct answer folded away until a wrong judgement shows it. Child 1 is the back face.
local art = function(name) return sprite("games/cards/art/" .. name) end
local ink = "#3B3355"

local function sound(y)
  return button "sound" {
    y = y, size = { 130, 130 }, sprite = sprite "kit/art/icon_speaker", preserveAspect = true, active = false,
    script "AudioSource" {},
    script "CardGameAudioPlay" {},
  }
end
local function picture(y)
  return image "picture" { y = y, size = { 270, 160 }, preserveAspect = true, active = false, raycastTarget = false }
end
local function words(y)
  return text "text" { y = y, size = { 280, 160 }, text = "", fontSize = 48, bold = true, align = "center",
                       color = ink, active = false, raycastTarget = false }
end

return panel "card" {
  size = { 340, 430 },
  image "front" {
    anchor = "stretch", sprite = art "card_nm",
    panel "topic" { y = 100, size = { 300, 180 }, sound(0), picture(0), words(0) },
    panel "answer" { y = -105, size = { 300, 180 }, words(0), picture(0), sound(0) },
    panel "respondence" { y = -105, size = { 300, 180 }, scale = { 0, 0, 1 }, words(0), picture(0), sound(0) },
  },
  image "back" { anchor = "stretch", sprite = art "card_back", raycastTarget = false },
  script "CardTurnOver" { mFront = node "front", mBack = node "back" },
}
