-- Bounce-off-master (type 48): the strings of a guitar run across the beach, a guard at the left end of each;
-- crab monsters come out of the sea on the strings of their notes, their fret on their backs. The orange group is
-- the one to play: its note or its chord sends the guards' shells flying along the same strings.
local art = function(name) return sprite("games/bounce/art/" .. name) end
local sound = function(name) return audio("games/bounce/sounds/" .. name) end

return panel "BounceOffMasterPrefab" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_beach", raycastTarget = false },
  kit.bounceSea "EnvironmentGroups" {},
  kit.bounceBadge "TimeAndMicroPhone" {},
  kit.bounceStave "StaveLayer" {},
  kit.bouncePieces "Pieces" {},
  -- The host's end card tells the child how the run went; the game only arranges these.
  panel "ResultPanel" { anchor = "stretch",
    panel "Content" { anchor = "stretch",
      panel "Top" { panel "PassTitle" {}, panel "OverTitle" {} },
      panel "Middle" { panel "PassedImg" {}, panel "FailedImg" {} },
      panel "Bottom" { panel "ContinueBtn" {} },
    },
    panel "BlowFlower" {},
  },
  group "Sounds" {
    group "Fire" { script "AudioSource" { clip = sound "fire", playOnAwake = false } },
    group "Hurt" { script "AudioSource" { clip = sound "hurt", playOnAwake = false } },
  },
  script "BounceOffMasterMain" {
    lineContentObj = node "StaveLayer/LineContent", guardContentObj = node "StaveLayer/GuardContent",
    masterContentObj = node "StaveLayer/MasterContent", bulletContentObj = node "StaveLayer/BulletContent",
    deadMasterContentObj = node "StaveLayer/DeadMasterEffectContent",
    seaWaveObj = node "EnvironmentGroups/RightSea",
    staveLineObj = node "Pieces/BounceOffMasterLine", gameGuardObj = node "Pieces/GuardObj",
    gameMastersObj = node "Pieces/BounceOffMasterPar", gameBulletsObj = node "Pieces/BounceOffBulletPar",
    gameMasterObj = node "Pieces/BounceOffMaster", gameBulletObj = node "Pieces/BounceOffBullet",
    deadMasterObj = node "Pieces/BounceOffDeadMaster",
    timeTxt = node "TimeAndMicroPhone/Time/Text", microPhoneImg = node "TimeAndMicroPhone/MicrPhone/Image",
    microPhoneNormalSpr = art "mic_quiet", microPhoneSpeakSpr = art "mic_speak",
    fireAudioSource = node "Sounds/Fire", hurtAudioSource = node "Sounds/Hurt",
    resultPanelObj = node "ResultPanel",
  },
}
