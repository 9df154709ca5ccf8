-- Body percussion (type 21): stars fall towards three buttons, a foot, the legs and two hands; the child stomps,
-- slaps the legs or claps (presses the button) as a star reaches it, and the dancer on the stage dances along.
local art = function(name) return sprite("games/percussion/art/" .. name) end
local sound = function(name) return audio("games/percussion/sounds/" .. name) end
-- The buttons' judge height above the bottom; a star is placed this much above its beat, and half its height.
local lineY, lift, half = 170, 50, 50

return panel "BodyPercussionPanel" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false },
  kit.button "BackBtn" { anchor = "topLeft", x = 90, y = -70, icon = "back", color = "sky", active = false },
  -- The listen-again button is the play's: it waits under the end card.
  kit.button "VoiceTips" { tag = "PlayOnly", anchor = "left", x = 100, y = 40, icon = "speaker", color = "sun",
                           onClick = call("BodyPercussionController", "OnVoiceTipsClick") },
  -- The dancer's stage on the right; the light shines on her after each hit.
  panel "GrilPos" { anchor = "bottomRight", x = -250, y = 90, size = { 360, 420 },
    -- The stage comes first so that its light falls behind the dancer.
    panel "Stage" { y = 20, size = { 360, 110 },
      image "LightImage" { y = 190, size = { 360, 420 }, sprite = art "stage_light", raycastTarget = false,
                           active = false },
      image "StageFloor" { size = { 360, 110 }, sprite = art "stage", raycastTarget = false },
    },
    -- Her moves: after a stomp frames 5 and 6, after the legs frame 3, after a clap frame 1; the idle pose last.
    image "Dancer" { y = 200, size = { 240, 320 }, sprite = art "dancer_idle", raycastTarget = false,
      script "BodyPercussionSpriteAnimation" {
        _spritesList = { art "dancer_idle", art "dancer_clap", art "dancer_idle", art "dancer_legs", art "dancer_idle",
                         art "dancer_stomp", art "dancer_stomp", art "dancer_idle" },
        _nowFrameIndex = 7,
      },
    },
    panel "FlowerPos" { tag = "PlayOnly", y = -150, size = { 0, 0 } },
  },
  -- The line and the move buttons belong to the play: they wait under the end card.
  image "JudgeLine" { tag = "PlayOnly", anchor = "bottom", x = -170, y = lineY, size = { 760, 24 }, sprite = art "judge_line",
                      raycastTarget = false },
  panel "Buttons" { tag = "PlayOnly", anchor = "stretch",
    kit.noteLane "Button0" { lane = "BodyPercussionButtonOnTrigger", x = -420, y = lineY - 30, size = { 170, 170 },
                             picture = "button_foot", trigger = { 130, 60 }, triggerAt = { 0, 30 } },
    kit.noteLane "Button1" { lane = "BodyPercussionButtonOnTrigger", x = -170, y = lineY - 30, size = { 170, 170 },
                             picture = "button_legs", trigger = { 130, 60 }, triggerAt = { 0, 30 } },
    kit.noteLane "Button2" { lane = "BodyPercussionButtonOnTrigger", x = 80, y = lineY - 30, size = { 170, 170 },
                             picture = "button_clap", trigger = { 130, 60 }, triggerAt = { 0, 30 } },
  },
  panel "BeatOriPos" { anchor = "bottom", y = lineY - lift - half, size = { 0, 0 } },
  panel "BeatEffectOriPos" { anchor = "bottom", y = lineY, size = { 0, 0 } },
  kit.fallingNote "BodyPercussionBeatNote" { size = 100, picture = "beat_note", radius = 36 },
  kit.noteBurst "BlowEffect" {},
  image "BlowFlowerEffect" { size = { 140, 140 }, sprite = art "flower", raycastTarget = false, active = false },
  kit.noteSources "Sources" {},
  script "BodyPercussionController" {
    laneMarks = node "Buttons", laneButtons = node "Buttons",
    noteParent = node "BeatOriPos", effectParent = node "BeatEffectOriPos",
    noteTemplate = node "BodyPercussionBeatNote", effectTemplate = node "BlowEffect",
    accompaniment = node "Sources/Music", hitSource = node "Sources/Hits",
    laneSounds = { sound "stomp", sound "shootmLegs", sound "clap" },
    wrongSound = sound "wrong", resultSound = sound "result", tipSound = sound "body_tip",
    judgeLine = node "JudgeLine",
    _spriteAnim = node "GrilPos/Dancer",
    stageLight = node "GrilPos/Stage/LightImage",
    flowerTemplate = node "BlowFlowerEffect", flowerParent = node "GrilPos/FlowerPos",
  },
}
