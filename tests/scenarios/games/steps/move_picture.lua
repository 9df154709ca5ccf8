-- Playing the picture strip as a child: each beat's picture runs from the right to the cursor; the child plays its
-- note on a piano the microphone hears, or taps its key on the screen keyboard, as the picture reaches the cursor.
local move = {}

--- The lesson's control over a practice that takes the screen, under the lesson player at `player`: its pause
--- button, or, paused, its play button.
function move.lessonControl(player)
  local ctrl = player .. "BaseGameCtrl/"
  return visible(ctrl .. "GamePause") and ctrl .. "GamePause" or ctrl .. "GamePlay"
end

--- The paths of a strip whose practice is `game` ("GameShowScene/Host/…(Clone)" under the games host).
function move.at(game)
  local m = { lessonControl = move.lessonControl }
  m.game = game:find("/", 1, true) and game or ("GameShowScene/Host/" .. game)
  m.layer = m.game .. "/MovePicturePlayGameLayer"
  m.video = m.game .. "/Video"
  m.beats = m.layer .. "/ContentPanel/ContentNode/BeatContentNode"
  m.cursor = m.layer .. "/Cursor"
  m.score = m.layer .. "/Bg/ScoreBg/ScoreText"
  m.switch = m.layer .. "/PianoSelectButton"
  m.mask = m.layer .. "/Mask"
  m.result = m.layer .. "/ResultPanel"
  local keys = m.layer .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
  m.key = {
    C4 = keys .. "40-C  -小字1组", D4 = keys .. "42-D -小字1组", E4 = keys .. "44-E  -小字1组",
    F4 = keys .. "45-F   -小字1组", G4 = keys .. "47-G  -小字1组", A4 = keys .. "49-A  -小字1组",
  }

  --- The picture of beat `k`.
  function m.picture(k) return m.beats .. "/ccNode-" .. k .. "/imageNode" end

  --- Waits for the count-down's number and checks that it shows whole on the screen, clear of the strip's first
  --- `pictures` pictures and of the piano drawn over the keys while a real piano is heard.
  function m.countDown(pictures)
    local number = m.layer .. "/CountDownPanel(Clone)/centerBg"
    waitUntil(function() return visible(number) end, 30, "the count-down's number")
    local r, size = find(number).rect, screenSize()
    expect(r[1] >= 0 and r[2] >= 0 and r[1] + r[3] <= size[1] and r[2] + r[4] <= size[2],
           "the count-down's number is whole on the screen")
    local function apart(o, what)
      if not o then return end
      expect(r[1] + r[3] <= o[1] or o[1] + o[3] <= r[1] or r[2] + r[4] <= o[2] or o[2] + o[4] <= r[2],
             "the count-down's number lies clear of " .. what)
    end
    for k = 1, pictures do
      if visible(m.picture(k)) then apart(find(m.picture(k)).rect, "picture " .. k) end
    end
    if visible(m.mask .. "/piano") then apart(find(m.mask .. "/piano").rect, "the heard piano") end
    return number
  end

  --- How far the picture of beat `k` still is from the cursor (negative once past it); nil while it is not drawn.
  function m.distance(k)
    local p, c = find(m.picture(k)), find(m.cursor)
    if not (p and p.visible and p.rect and c and c.rect) then return nil end
    return (p.rect[1] + p.rect[3] / 2) - (c.rect[1] + c.rect[3] / 2)
  end

  --- Waits until the picture of beat `k` has come within `near` (8) screen units of the cursor.
  function m.reach(k, seconds, near)
    waitUntil(function()
      local d = m.distance(k)
      return d ~= nil and d <= (near or 8)
    end, seconds or 20, "beat " .. k .. " at the cursor")
  end

  --- The picture of beat `k` shows a picture whose name holds `name`.
  function m.shows(k, name)
    local p = find(m.picture(k))
    return p and p.sprite and p.sprite:find(name, 1, true) ~= nil
  end

  --- Waits until the score reads `points`.
  function m.points(points, seconds, what)
    waitUntil(function() return text(m.score) == tostring(points) end, seconds or 5, what or ("the score " .. points))
  end

  --- Follows beats `from` to `to` of `tune` (beats from 1): each note played on a piano the microphone hears, or its
  --- key tapped on the screen keyboard when `onKeys`, as its picture reaches the cursor, and its points waited for
  --- (10 a beat, every beat before right at the first try but `unearned` of them).
  function m.follow(tune, from, to, onKeys, unearned)
    for i = from, to do
      m.reach(i, 30, 12)
      wait(0.3)
      local before = text(m.score)
      if onKeys then tap(m.key[tune[i]]) else play(tune[i] .. ":0.6") end
      local points = (i - (unearned or 0)) * 10
      if tostring(points) == before then
        -- A note that earns nothing still lets the strip go on.
        waitUntil(function()
          local d = m.distance(i)
          return d == nil or d < -20
        end, onKeys and 4 or 6, "the strip past note " .. i)
      else
        m.points(points, onKeys and 4 or 6, (onKeys and "key " or "note ") .. i .. (onKeys and "" or " heard"))
      end
    end
  end

  --- Plays the notes of `tune` on a piano the microphone hears, each as its beat reaches the cursor (beats from 1;
  --- "-" leaves a beat unplayed).
  function m.playAlong(tune, first)
    for i, note in ipairs(tune) do
      local k = (first or 1) + i - 1
      m.reach(k, 30)
      if note ~= "-" then play(note .. ":0.5") end
    end
  end
  return m
end

--- The lesson "walk-with-pictures" opened from the lessons shelf and played through its song's video, up to its
--- picture strip, whose paths are given once the strip shows with the piano heard. `player` is the lesson player.
function move.openLesson(player)
  local bottom = player .. "controlContentNode/bottomNode/"
  local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards"
  local card = shelf .. "/content/Card_walk-with-pictures"
  waitUntil(card, 15, "the lesson card")
  reveal(card, shelf)
  tap(card)
  -- The lesson's video is drawn: the pictures running past the cursor, a frame of it midway.
  waitUntil(function() return exists(bottom .. "playTime") and text(bottom .. "playTime") >= "00:04" end, 40,
            "the video midway")
  screenshot "walk-with-pictures-video.png"
  waitUntil(bottom .. "playButton", 20, "the lesson screen")
  waitUntil(function() return text(bottom .. "playTime") == "00:09" end, 40, "the end of the video")
  if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
  tap(bottom .. "playButton")
  waitUntil("MovePicturePlayGamePractice(Clone)", 40, "the picture strip")
  local m = move.at(find("MovePicturePlayGamePractice(Clone)").path)
  waitUntil(function() return visible(m.mask) end, 15, "the strip, the piano heard")
  return m
end

return move
