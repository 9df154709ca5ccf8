-- options: --developer
-- The MIDI pages and the score-file test, from the developer panel: the trumpet score plays and stops, a track is
-- switched off and on, the toolbox sounds a note, a chord, an arpeggio, a drum and the typed violin pitch, a word in
-- the speed field makes no call; the second page plays its folk song; the score test shows the score's title and
-- its time as it plays; each is heard.
local looks = require "steps.looks"
local panel = require "steps.panel"
local calls = require "steps.calls"
local scroll = require "steps.scroll"

local function pageOf(scene)
  local page = scene .. "/Gui/Page"
  local function at(words) return page .. "/content/" .. words end
  return at, function(words)
    reveal(at(words), page, scroll.toward(at(words)))
    tap(at(words))
  end
end

step "the first page plays the trumpet score"
panel.open()
panel.tap("MIDI 播放")
local at, press = pageOf("MidiPlayerDemo")
waitUntil(function() return visible(at("Play")) end, 10, "the MIDI page")
wait(0.3)
local starts = calls.count("MidiPlayer.start")
outputPeak()
press "Play"
expect(calls.count("MidiPlayer.start") == starts + 1, "the player started")
wait(3.5) -- the page parses the score with one lead-in bar (2.5 s at 96 a minute), silent while the metronome is off
local played = tonumber((text("MidiPlayerDemo/Gui/Said") or ""):match("播放到 ([%d%.]+) 秒"))
expect(played and played > 0.5, "the score plays: " .. (text("MidiPlayerDemo/Gui/Said") or ""))
local heard = outputPeak()
expect(heard > 0.01, ("the score is heard: peak %.4f"):format(heard))
looks.check "midi-player-demo"
screenshot "midi-player-demo.png"
press "Stop"
expect(calls.count("MidiPlayer.stop") >= 1, "the player stopped")

step "a track off and on, and a word in the field makes no call"
local offs = #calls.texts("MidiPlayer.turnOffTrack")
tap(at("Text"))
for _ = 1, 4 do pressKey "backspace" end
typeText "0"
press "关闭轨道"
local texts = calls.texts("MidiPlayer.turnOffTrack")
expect(#texts == offs + 1 and texts[#texts] == "0", "track 0 switched off")
press "打开轨道"
tap(at("Text"))
for _ = 1, 4 do pressKey "backspace" end
typeText "x"
press "关闭轨道"
expect(#calls.texts("MidiPlayer.turnOffTrack") == offs + 1, "no call for a word")
expect((text("MidiPlayerDemo/Gui/Said") or ""):find("不是数字", 1, true), "the word refused")

step "the toolbox sounds notes, a chord, an arpeggio, a drum and the violin"
wait(1)
outputPeak()
press "play1Node"
wait(0.5)
heard = outputPeak()
expect(heard > 0.01, ("the toolbox's note is heard: peak %.4f"):format(heard))
press "play3Node"
press "play3Arpeggio"
press "playNode(38)"
reveal(at("Text2"), "MidiPlayerDemo/Gui/Page", scroll.toward(at("Text2")))
tap(at("Text2"))
for _ = 1, 4 do pressKey "backspace" end
typeText "67"
press "ViolinPlay"
local notes = calls.texts("MidiToolbox.playArpeggio")
expect(#notes >= 5, "five toolbox calls")
expect(notes[#notes - 4] == "60" and notes[#notes - 3] == "60 62 64" and notes[#notes - 1] == "38"
       and notes[#notes] == "67", "the notes as pressed")
screenshot "midi-player-demo-toolbox.png"
tap "MidiPlayerDemo/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")

step "the second page plays its folk song"
panel.tap("MIDI 测试二")
at, press = pageOf("MidiPlayerTest2")
waitUntil(function() return visible(at("Play")) end, 10, "the second page")
expectText(at("Play") .. "/label", "_playMIDI()")
outputPeak()
press "Play"
wait(3)
expect((text("MidiPlayerTest2/Gui/Said") or ""):find("2 条轨道", 1, true), "two tracks")
heard = outputPeak()
expect(heard > 0.01, ("the folk song is heard: peak %.4f"):format(heard))
screenshot "midi-player-test2.png"
tap "MidiPlayerTest2/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")

step "the score test shows the title and plays"
panel.tap("曲谱文件")
waitUntil(function() return (text("QvtTest/Card/Name") or "") ~= "" end, 10, "the title")
expectText("QvtTest/Card/Name", "小星星 Twinkle")
outputPeak()
tap "QvtTest/Card/Play"
wait(3)
local t = tonumber(text("QvtTest/Card/Text"))
expect(t and t > 0.5, "the time runs: " .. (text("QvtTest/Card/Text") or ""))
heard = outputPeak()
expect(heard > 0.01, ("the score is heard: peak %.4f"):format(heard))
looks.check "qvt-test"
screenshot "qvt-test.png"
tap "QvtTest/Card/Stop"
