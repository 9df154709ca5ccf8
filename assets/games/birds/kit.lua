-- The shooting games' page: a meadow with a staff across it, monsters sitting on the notes coming from the right,
-- a cannon under the cursor and a row of numbered candy bullets to shoot them with.
local art = "games/birds/art/"
local parts = {}

local function bullets()
  local list = {}
  for n = 1, 7 do
    list[#list + 1] = image("Bullet" .. n) {
      x = 247 + (n - 1) * 140, y = -66, size = { 110, 110 }, sprite = sprite(art .. "bullet_" .. n),
      -- The note's letter, when the page names them: over the bullet, where the screen's foot cannot cut it.
      text "Text" { anchor = "top", y = 34, size = { 110, 40 }, text = "", fontSize = 28, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false, active = false },
    }
  end
  return list
end

local function pictures(suffix)
  local list = {}
  for n = 1, 8 do list[n] = sprite(art .. "bullet_" .. n .. suffix) end
  return list
end

-- The clock's badge at the left of the top bar: a picture, so that a material's own time field can take its place.
local function timeBadge()
  return image "TimeBG" {
    anchor = "left", x = 10, size = { 240, 88 }, sprite = sprite(art .. "time_badge"), raycastTarget = false,
    image "Clock" { anchor = "left", x = 16, size = { 56, 56 }, sprite = sprite(art .. "clock"), raycastTarget = false },
    text "TimeText" { anchor = "right", x = -14, size = { 140, 60 }, text = "00:00", fontSize = 40, bold = true,
                      align = "center", color = "#3B3355", raycastTarget = false },
  }
end

-- The page, with the layer's script type and the bullet grid's touch type as `layer` and `touch`.
parts.birdShootPage = part(function(name, fields)
  local layerType = take(fields, "layer", "BirdGameLayer")
  local touchType = take(fields, "touch", "BGTouch")
  -- The newer page can play the experience game: a monster shows its note's candy, a puff its colour.
  local experience = take(fields, "experience", false)
  return parts.birdStaffPage(name) {
    -- The staff's bottom line runs through the middle of the page; the cursor marks where monsters stop. The cannon
    -- and its bullets are the play's own too.
    backdrop = "meadow", y = 0, onScroll = call(layerType, "onScrollviewChanged"),
    lines = {
      image "Cursor" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, x = 667, y = -70,
                       size = { 70, 300 }, color = "#FFF6E580", raycastTarget = false },
    },
    staff = {
      panel "beatContentNode" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 } },
    },
    -- Where the bullet flies: the cursor on the bottom staff line.
    panel "Shot" {
      tag = "PlayOnly", anchorMin = { 0.5, 0.5 }, anchorMax = { 0.5, 0.5 }, pivot = { 0, 0 }, size = { 0, 0 },
      image "Bullet" { size = { 44, 44 }, sprite = sprite(art .. "candy"), raycastTarget = false, active = false },
      image "Effects" { size = { 140, 110 }, sprite = sprite(art .. "puff"), raycastTarget = false, active = false },
    },
    panel "cuebeatContentNode" { tag = "PlayOnly", anchor = "stretch" },
    panel "GunParent" {
      tag = "PlayOnly", anchor = "stretch",
      image "Gun" { anchor = "bottom", y = 210, size = { 150, 132 }, sprite = sprite(art .. "cannon"),
                    raycastTarget = false },
      image "FireEffect" { anchor = "bottom", y = 300, size = { 90, 90 }, sprite = sprite(art .. "flash"),
                           raycastTarget = false, color = "#FFFFFF00" },
      image "TipImage" { anchor = "bottom", x = 190, y = 250, size = { 120, 116 }, sprite = sprite(art .. "perfect"),
                         raycastTarget = false, color = "#FFFFFF00" },
      panel "BulletGrid" {
        anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, y = 150, size = { 0, 0 },
        bullets(),
        script(touchType) {},
      },
    },
    panel "CountPanel" {
      tag = "PlayOnly", anchor = "top", y = -70, size = { 560, 96 },
      timeBadge(),
      -- A picture too, so that a material's own score field can take its place.
      image "BirdBG" {
        anchor = "right", x = -10, size = { 240, 88 }, sprite = sprite(art .. "score_badge"), raycastTarget = false,
        image "Bird" { anchor = "left", x = 14, size = { 64, 62 }, sprite = sprite(art .. "monster"), raycastTarget = false },
        text "AllNum" { anchor = "right", x = -14, size = { 140, 60 }, text = "0/0", fontSize = 40, bold = true,
                        align = "center", color = "#3B3355", raycastTarget = false },
      },
    },
    script(layerType) {
      bulletNormal = pictures(""), bulletRight = pictures("_right"), bulletWrong = pictures("_wrong"),
      newGunSprite = sprite(art .. "cannon"),
      experienceGameSprArr = experience and pictures("") or nil,
      effectColorArr = experience and { "#FF7A6B", "#FFA94D", "#FFC845", "#7BD389", "#7CC8F2", "#9B7EDE", "#F783AC" }
                       or nil,
    },
  }
end)

-- The staff pages of the bird games: the meadow (with its wires unless `backdrop` names another), the staff's lines
-- ("stringContentNode", with the page's own `lines` on them) and the scroller its birds sit in, the bar lines first
-- and then the page's own `staff` rows, the staff's bottom line `y` below the middle of the page; `onScroll` hears
-- the scroller move. The page's children stand over them. The staff and the birds on it are the play's own: they
-- stand aside under the end card, which the staff runs wider than.
parts.birdStaffPage = part(function(name, fields)
  local y = take(fields, "y", -60)
  local content = {
    anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, pivot = { 0, 0 }, y = y, size = { 1334, 160 },
    panel "measureContentNode" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 } },
  }
  for _, row in ipairs(take(fields, "staff", {})) do content[#content + 1] = row end
  local lines = {
    tag = "PlayOnly", anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, pivot = { 0, 0 }, y = y, size = { 1334, 160 },
  }
  for _, line in ipairs(take(fields, "lines", {})) do lines[#lines + 1] = line end
  local root = {
    size = { 1334, 750 },
    image "bg" { anchor = "stretch", sprite = sprite(art .. take(fields, "backdrop", "meadow_wires")),
                 raycastTarget = false },
    panel "stringContentNode" (lines),
    scrollView "Scroll View" {
      tag = "PlayOnly", anchor = "stretch", color = "#00000000", raycastTarget = false, horizontal = false,
      vertical = false,
      movementType = 0, inertia = false, content = node "Scroll View/contentNode", onValueChanged = take(fields, "onScroll"),
      panel "contentNode" (content),
    },
  }
  for _, v in ipairs(fields) do root[#root + 1] = v end
  return panel(name)(root)
end)

-- The singing games' page: a group of birds sits on the staff's lines; the pitch line beside the current bird shows
-- where the child's voice is, and a bird whose note is sung flies off.
parts.birdSingPage = part(function(name, fields)
  local mode = take(fields, "mode", "twoBirdGame")
  local hint = take(fields, "hint", "唱出小鸟的音，它就飞走啦！")
  return parts.birdStaffPage(name) {
    staff = {
      panel "adStringContentNode" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 } },
      panel "tipPanelContentNode" {
        anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 },
        panel "TipPanel" {
          anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 0, 0 },
          image "BirdTip1" { size = { 1, 1 }, color = "#FFFFFF00", raycastTarget = false },
          image "BirdTip2" { size = { 1, 1 }, color = "#FFFFFF00", raycastTarget = false },
          image "VoiceLine" {
            anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, size = { 130, 8 },
            sprite = sprite(art .. "tipline"), color = "#FFFFFF00", raycastTarget = false,
            image "Circle" { anchor = "left", x = -14, size = { 28, 28 }, sprite = sprite(art .. "ring"),
                             color = "#FFFFFF00", raycastTarget = false },
            text "TipText" { anchor = "right", x = 40, size = { 64, 56 }, text = "", fontSize = 44, bold = true,
                             align = "center", color = "#3B335500", raycastTarget = false },
            -- Which way the voice should go, for a child who cannot read the word: down from too high, up from
            -- too low; nothing when it is right.
            image "TipArrow" { anchor = "right", x = 100, size = { 44, 52 }, sprite = sprite(art .. "arrow_down"),
                               color = "#FFFFFF00", raycastTarget = false },
          },
        },
      },
      panel "twoBirdbeatContentNode" {
        anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 },
        script "TouchBird" { gameType = mode },
      },
    },
    panel "cuebeatContentNode" {
      tag = "PlayOnly", anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, pivot = { 0, 0 }, y = -60, size = { 1334, 160 },
    },
    panel "VoiceGameCount" {
      tag = "PlayOnly", anchor = "top", y = -70, size = { 560, 96 },
      timeBadge(),
      box "BirdNumBG" {
        anchor = "right", x = -10, size = { 240, 88 }, color = "#FFD43B", radius = 30,
        image "Bird" { anchor = "left", x = 14, size = { 66, 61 }, sprite = sprite(art .. "bird_fly"), raycastTarget = false },
        text "ResuceText" { anchor = "right", x = -14, size = { 140, 60 }, text = "0/0", fontSize = 40, bold = true,
                            align = "center", color = "#3B3355", raycastTarget = false },
      },
    },
    panel "MicrophoneIma" {
      tag = "PlayOnly", anchor = "bottomLeft", x = 110, y = 110, size = { 96, 104 },
      image "quiet" { anchor = "stretch", sprite = sprite(art .. "mic_quiet"), raycastTarget = false },
      image "MicrophoneIma" { anchor = "stretch", sprite = sprite(art .. "mic"), filled = "vertical", fillAmount = 0,
                              raycastTarget = false },
    },
    kit.label "hint" { tag = "PlayOnly", text = hint, anchor = "bottom", y = 90, size = { 640, 48 }, color = "#3B3355" },
    box "TextTipBG" {
      anchor = "bottom", y = 180, size = { 420, 72 }, color = "#FFF6E5", radius = 24, active = false,
      text "TextTip" { anchor = "stretch", text = "", fontSize = 32, align = "center", color = "#3B3355",
                       raycastTarget = false },
    },
    script "BirdGameLayer" {
      gameType = mode,
      List_Audio_H = { audio "mp3/birds/tooHigh1", audio "mp3/birds/tooHigh2" },
      List_Audio_L = { audio "mp3/birds/tooLow1", audio "mp3/birds/tooLow2" },
    },
  }
end)

-- The touch field of the rhythm pages that are tapped anywhere: a ring where the finger lands, stars that fly off.
local function touchField()
  return image "TouchImg" {
    anchor = "stretch", color = "#FFFFFF00",
    image "TouchEffect" { size = { 150, 150 }, sprite = sprite(art .. "ring"), color = "#FFC845", raycastTarget = false },
    image "Star1" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star2" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star3" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star4" { size = { 56, 56 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    script "RhythmTouch" {
      starImg1 = node "TouchImg/Star1", starImg2 = node "TouchImg/Star2", starImg3 = node "TouchImg/Star3",
      starImg4 = node "TouchImg/Star4",
    },
  }
end

-- The new rhythm bird game's play: a gem hangs under every pulse, a puff and a star mark a catch under the cursor,
-- and one badge counts the gems caught out of all.
local function gemsPlay()
  return {
    panel "Animations" {
      anchor = "top", y = -480, size = { 1300, 200 },
      image "Effects" { anchor = "left", x = 360, size = { 140, 110 }, sprite = sprite(art .. "puff"),
                        raycastTarget = false },
      image "StarEffect" { anchor = "left", x = 380, size = { 100, 98 }, sprite = sprite(art .. "perfect"),
                           raycastTarget = false },
    },
    touchField(),
    panel "CountPanel" {
      tag = "PlayOnly", anchor = "top", y = -70, size = { 260, 96 },
      box "BirdNumBG" {
        anchor = "stretch", color = "#FFD43B", radius = 30,
        image "TipImg" { anchor = "left", x = 20, size = { 44, 74 }, sprite = sprite(art .. "diamond"),
                         raycastTarget = false },
        text "ResuceText" { anchor = "right", x = -14, size = { 160, 60 }, text = "0/0", fontSize = 40, bold = true,
                            align = "center", color = "#3B3355", raycastTarget = false },
      },
    },
    -- On a paper card of its own: the road under it is dark and striped.
    kit.card "hintCard" { tag = "PlayOnly", anchor = "bottom", y = 64, size = { 420, 72 }, color = "paper", radius = 36,
      kit.label "hint" { text = "跟着节拍拍一拍！", size = { 400, 48 }, color = "#3B3355" },
    },
    script "NewRhythmBirdGameLayer" {
      monsterSprite = sprite(art .. "monster"), bannerSprite = sprite(art .. "banana"),
      diamondSprite = sprite(art .. "diamond"), eightSprite = sprite(art .. "eight"),
    },
  }
end

-- The runner's and the drum's play: a runner on the street, or a drum under the cursor, and two badges, the hits and
-- the pulses judged out of all.
local function runnerPlay(drum)
  local own = {
    panel "Animations" {
      anchor = "bottom", y = 200, size = { 1334, 200 },
      image "Effects" { anchor = "left", x = drum and 600 or 400, size = { 140, 110 }, sprite = sprite(art .. "puff"),
                        raycastTarget = false },
      image "StarEffect" { anchor = "left", x = drum and 620 or 420, size = { 100, 98 }, sprite = sprite(art .. "perfect"),
                           raycastTarget = false },
      image "Runs" { anchor = "left", x = 220, y = -20, size = { 150, 190 }, sprite = sprite(art .. "runner_1"),
                     raycastTarget = false, active = not drum },
    },
    panel "CountPanel" {
      tag = "PlayOnly", anchor = "top", y = -70, size = { 560, 96 },
      box "BirdNumBG" {
        anchor = "left", x = 10, size = { 240, 88 }, color = "#FFD43B", radius = 30,
        image "Badge" { anchor = "left", x = 14, size = { 56, 64 }, sprite = sprite(art .. (drum and "drum_up" or "diamond")),
                        raycastTarget = false },
        text "ResuceText" { anchor = "right", x = -14, size = { 140, 60 }, text = "0", fontSize = 40, bold = true,
                            align = "center", color = "#3B3355", raycastTarget = false },
      },
      box "AllNumBG" {
        anchor = "right", x = -10, size = { 240, 88 }, color = "#FFF6E5", radius = 30,
        image "Note" { anchor = "left", x = 14, size = { 42, 70 }, sprite = sprite(art .. "eight"), raycastTarget = false },
        text "AllNum" { anchor = "right", x = -14, size = { 140, 60 }, text = "0/0", fontSize = 40, bold = true,
                        align = "center", color = "#3B3355", raycastTarget = false },
      },
    },
  }
  if drum then
    -- The points and stars that fly off a hit come from the page's pool.
    own[#own + 1] = script "GameObjectPool" {}
    own[#own + 1] = panel "CheckContentNode" {
      anchor = "stretch",
      panel "Cursor" {
        tag = "PlayOnly", anchor = "bottom", y = 120, size = { 0, 0 },
        image "Touch" {
          size = { 200, 190 }, sprite = sprite(art .. "drum_up"),
          image "Ring" { size = { 240, 240 }, sprite = sprite(art .. "ring"), color = "#FFC845", raycastTarget = false },
          script "PlayDrumTouch" { touchImg = node "CheckContentNode/Cursor/Touch",
                                   ringEffectImg = node "CheckContentNode/Cursor/Touch/Ring" },
        },
      },
    }
  else
    -- The light that says when to run stands in the top bar, clear of the staff's time signature.
    own[#own + 1] = panel "StreetLight" {
      anchor = "topLeft", x = 290, y = -115, size = { 64, 80 },
      image "Lights" { anchor = "stretch", sprite = sprite(art .. "lamp_red"), raycastTarget = false },
    }
    own[#own + 1] = touchField()
  end
  own[#own + 1] = script(drum and "PlayDrumGameLayer" or "RhythmBirdGameLayer") {
    monsterSprite = sprite(art .. "monster"), bananaSprite = sprite(art .. "banana"), dianodSprite = sprite(art .. "diamond"),
    runSprite1 = sprite(art .. "runner_1"), runSprite2 = sprite(art .. "runner_2"), punchSprite = sprite(art .. "runner_punch"),
  }
  return own
end

-- The rhythm staffs' page: the score runs along the top of a street or a stage. In the rhythm bird game a runner
-- runs down the street and a picture stands under every pulse; in the new one (`gems`) a gem hangs under every pulse
-- and the child taps anywhere in time; in the play-drum game (`drum`) a drum waits under the cursor.
parts.birdRhythmPage = part(function(name, fields)
  local drum = take(fields, "drum", false)
  local gems = take(fields, "gems", false)
  local root = {
    size = { 1334, 750 },
    image "Bg" { anchor = "stretch", sprite = sprite(art .. (drum and "drum_stage" or "street")), raycastTarget = false },
  }
  if not gems then root[#root + 1] = image "newBg" { anchor = "stretch", raycastTarget = false, active = false } end
  -- The score band runs wider than the end card: it goes with the play. It reaches high enough to hold the clef
  -- that rises over the staff's top line.
  root[#root + 1] = box "staffCard" { tag = "PlayOnly", anchor = "top", y = -214, size = { 1300, 240 },
                                      color = "#FFF6E5F2", radius = 28, raycastTarget = false }
  root[#root + 1] = panel "mnPractice" {
    tag = "PlayOnly", anchor = "stretch",
    -- The clef and the time stay at the staff's left while the notes scroll under the cursor.
    panel "mnLayer" { anchor = "top", y = -130, size = { 1300, 460 },
                      script "MusicalNotationGameLayer" { signaturesStay = true } },
    script "MusicalNotationGamePractice" { mnLayer = node "mnPractice/mnLayer" },
  }
  for _, v in ipairs(gems and gemsPlay() or runnerPlay(drum)) do root[#root + 1] = v end
  return panel(name)(root)
end)

return parts
