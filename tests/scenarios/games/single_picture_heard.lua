-- One picture at a time (type 83) on a real piano: the microphone hears each note. A wrong note first (D for Mi)
-- scores nothing, and Mi found after it earns nothing either; then Do and Sol, one key of the pair and one of the
-- three (a listener hears one note of a chord: any of its keys answers it, in any octave), and Mi low with the left
-- hand.
local looks = require "steps.looks"
local single = require "steps.single_picture"
local endings = require "steps.endings"

step "open the game; the piano is heard"
single.open()
expect(visible(single.game .. "/Mask"), "the piano picture covers the keys")

local function heard(notes, points, what)
  play(notes)
  waitUntil(function() return text(single.score) == points end, 5, what)
end

step "a wrong note, then Mi, Do, Sol"
single.await("right_crotchet_mi", "Mi")
play "D4:0.6"
wait(1)
expectText(single.score, "0")
play "E4:0.6"
single.await("right_crotchet_do", "Do, after Mi was heard")
expectText(single.score, "0")
heard("C4:0.6", "10", "Do heard")
single.await("right_crotchet_soul", "Sol")
heard("G4:0.6", "20", "Sol heard")

step "the black keys"
single.await("right_two_cry", "the pair")
heard("D#4:0.6", "30", "a note for the pair")
single.await("right_three_cry", "the three")
heard("F#5:0.6", "40", "the three heard")

step "Mi low, with the left hand"
single.await("left_whole_mi", "Mi, left hand")
heard("E3:0.6", "50", "Mi low heard")
local sent = endings.check(83, "won", { score = "50" })
expect(sent:find('"completed_status":"0","game_id":"83"', 1, true), "the game's own report: " .. sent)
looks.check "single-picture-heard"
screenshot "single-picture-heard.png"