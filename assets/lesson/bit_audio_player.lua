-- A sound of the lesson: a card with a speaker; its strip of buttons plays and pauses it.
local c = kit.colors
return panel "BITAudioPlayer" {
  size = { 260, 200 },
  kit.card "card" { anchor = "stretch", size = { 0, 0 }, color = "white",
    kit.icon "speaker" { icon = "speaker", size = { 130, 130 } },
  },
  script "BITAudioPlayer" {},
}
