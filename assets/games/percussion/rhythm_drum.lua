-- Rhythm drum (type 18): bubbles fall along five lanes towards a line over five drums; a tap on a drum while its
-- bubble crosses the line bursts the bubble with that drum's sound: high at the sides, low in the middle.
local art = function(name) return sprite("games/percussion/art/" .. name) end
local sound = function(name) return audio("games/percussion/sounds/" .. name) end
-- The judge line's height above the bottom; a bubble is placed this much above its beat, and half its height.
local lineY, lift, half = 200, 10, 50
local laneX = { -400, -200, 0, 200, 400 }

local marks, drums = {}, {}
for i, x in ipairs(laneX) do
  marks[#marks + 1] = panel("VerLine" .. (i - 1)) { x = x, size = { 4, 4 } }
  drums[#drums + 1] = kit.noteLane("Lane" .. (i - 1)) { lane = "BeatNoteController", x = x, y = 100,
                                                         size = { 180, 142 }, picture = "drum_pad",
                                                         trigger = { 120, 50 }, triggerAt = { 0, lineY - 100 } }
end

return panel "GRhythm_RhythmDrumGamePrefab" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_beach", raycastTarget = false },
  -- The judge line runs wider than the end card, and the djembe answers each hit: both wait under the card.
  image "HorLine" { tag = "PlayOnly", anchor = "bottom", y = lineY, size = { 1000, 24 }, sprite = art "judge_line",
                    raycastTarget = false,
    panel "VerLineGroups" { size = { 0, 0 }, marks },
  },
  panel "Drums" { tag = "PlayOnly", anchor = "stretch", drums },
  image "Drum" { tag = "PlayOnly", anchor = "bottomRight", x = -66, y = 260, size = { 100, 143 }, sprite = art "djembe",
                 raycastTarget = false },
  panel "NoteContent" { anchor = "bottom", y = lineY - lift - half, size = { 0, 0 } },
  panel "EffectContent" { anchor = "bottom", y = lineY, size = { 0, 0 } },
  kit.fallingNote "ZqGameBeatNote" { size = 100, picture = "bubble", radius = 36 },
  kit.noteBurst "BlowEffect" {},
  kit.noteSources "Sources" {},
  script "GRhythm_RhythmDrumGame" {
    laneMarks = node "HorLine/VerLineGroups", laneButtons = node "Drums",
    noteParent = node "NoteContent", effectParent = node "EffectContent",
    noteTemplate = node "ZqGameBeatNote", effectTemplate = node "BlowEffect",
    accompaniment = node "Sources/Music", hitSource = node "Sources/Hits",
    laneSounds = { sound "drum_low", sound "drum_middle", sound "drum_high" },
    wrongSound = sound "wrong", resultSound = sound "result",
    judgeLine = node "HorLine",
    drum = node "Drum", ball = art "bubble", missBall = art "bubble_miss",
  },
}
