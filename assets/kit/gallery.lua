-- Every control and kit part on one page, for looking at and for tests that press them.
local songs = {
  { "note", "Mary Had a Little Lamb" }, { "star", "Twinkle, Twinkle, Little Star" }, { "notes", "London Bridge" },
  { "home", "Old MacDonald" }, { "notes", "Row, Row, Row Your Boat" }, { "clock", "Hickory Dickory Dock" },
  { "celebrate", "Happy Birthday" }, { "star", "小星星" }, { "note", "两只老虎" }, { "notes", "小蜜蜂" },
  { "bird", "Five Little Ducks" }, { "bell", "Jingle Bells" },
}

local function append(list, items)
  for _, item in ipairs(items) do list[#list + 1] = item end
  return list
end

local function heading(words)
  return kit.label "heading" { text = words, anchor = "top", y = -18, size = { 280, 44 }, fontSize = 30, bold = true }
end

local function column_of(items)
  local c = { anchor = "stretch", padding = { 12, 12, 74, 12 }, spacing = 14, childAlignment = 1,
              childForceExpandWidth = false, childForceExpandHeight = false }
  for _, item in ipairs(items) do c[#c + 1] = item end
  return column "items" (c)
end

return canvas "Gallery" {
  kit.backdrop "meadow",
  kit.title "title" { text = "Pellomar 画廊", icon = "note", anchor = "top", y = -24 },
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -8, onClick = call("SceneBack", "back") },
  kit.mascot "mascot" { anchor = "topLeft", x = 150, y = -6, size = { 96, 104 } },
  kit.label "counter" { text = "0", icon = "tap", anchor = "topRight", x = -30, y = -30, size = { 160, 60 }, fontSize = 40 },
  grid "cards" {
    anchor = "stretch", padding = { 20, 20, 110, 20 }, cellSize = { 310, 560 }, cellSpacing = { 12, 12 },
    childAlignment = 1,
    kit.card "buttons" {
      heading "Buttons",
      column_of {
        kit.button "play" { icon = "play", label = "Play", color = "grass", onClick = call("Gallery", "tapped") },
        kit.button "again" { icon = "again", color = "sky", onClick = call("Gallery", "tapped") },
        kit.button "open" { label = "Dialog", color = "coral", onClick = call("Gallery", "openDialog") },
        kit.toggle "sound" { label = "Sound 声音", on = true },
      },
    },
    kit.card "choices" {
      heading "Choices",
      column_of {
        kit.slider "volume" { value = 0.6, size = { 280, 88 } },
        kit.bar "progress" { value = 0.7, size = { 280, 36 } },
        kit.dropdown "note" { choices = { "Do 哆", "Re 来", "Mi 咪", "Fa 发", "Sol 唆" }, size = { 280, 96 } },
        kit.input "name" { hint = "名字 Name", size = { 280, 96 } },
        kit.toggle "metronome" { label = "Tick 节拍", on = false },
      },
    },
    kit.card "words" {
      heading "Words",
      column_of {
        text "chinese" { size = { 280, 100 }, text = "我们一起唱歌吧！\n<color=#FF7A6B>红</color><color=#7BD389>绿</color><color=#7CC8F2>蓝</color> <b>粗体</b> <i>斜体</i>",
                         fontSize = 30, align = "center", color = "#3B3355" },
        row "icons" { size = { 280, 64 }, spacing = 6, childAlignment = 4, childForceExpandWidth = false,
                      childControlWidth = false,
          kit.icon "bird" { icon = "bird", size = { 52, 52 } }, kit.icon "piano" { icon = "piano", size = { 52, 52 } },
          kit.icon "drum" { icon = "drum", size = { 52, 52 } }, kit.icon "guitar" { icon = "guitar", size = { 52, 52 } },
          kit.icon "notes" { icon = "notes", size = { 52, 52 } },
        },
        text "music" { size = { 280, 110 }, text = "\u{E085} \u{E0EA}\u{E0E9}\u{E0E8} \u{E013}\u{E021}", font = "Emmentaler", fontSize = 64,
                       align = "center", color = "#3B3355" },
        text "fit" { size = { 280, 70 }, text = "A long sentence that shrinks to fit its box", fontSize = 40,
                     bestFit = true, align = "center", color = "#3B3355" },
      },
    },
    kit.card "songs" {
      heading "Songs",
      kit.scroll "list" (append({ anchor = "stretch", x = -12, size = { -48, -100 }, y = -38, itemWidth = 250,
                                  verticalScrollbar = node "songBar" },
        each(songs, function(song, i)
          return kit.button("song" .. i) { icon = song[1], label = song[2], color = "white", size = { 250, 96 },
                                            fontSize = 24,
                                            onClick = call("Gallery", "tapped") }
        end))),
      scrollbar "songBar" { anchor = "stretchY", x = 136, size = { 16, -120 }, y = -38, color = "#3B335522",
                            direction = 2,
        panel "track" { anchor = "stretch",
          box "handle" { size = { 0, 0 }, color = "#9B7EDE", radius = 8 },
        },
      },
    },
  },
  kit.dialog "dialog" {
    active = false, title = "Well done! 真棒！", text = "You tapped every button.",
    kit.button "close" { label = "OK", color = "grass", y = -130, onClick = call("Gallery", "closeDialog") },
  },
  script "Gallery" { dialog = node "dialog", counter = node "counter" },
  script "SceneBack" {},
}
