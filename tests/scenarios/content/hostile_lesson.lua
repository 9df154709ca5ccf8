-- The lesson "小星星" opened while its record, then its files, come from a hostile server: every kind of bad answer
-- ends with the child told on the loading page and home again, no part of a file is left, nothing broken is kept
-- under a file's name, and the lesson opens whole once the server is well.
local hostile = require "steps.hostile"
local api = require "steps.api"

local player = "ZEZErizuz"

local function stored(name)
  for _, file in ipairs(dataFiles("lessons")) do if file:sub(-#name - 1) == "/" .. name then return true end end
  return false
end

for _, where in ipairs({ { "the lesson's record", "/v2/lessons/twinkle", hostile.kinds },
                         { "the lesson's files", "/files/lessons/twinkle/", hostile.fileKinds } }) do
  for _, kind in ipairs(where[3]) do
    step(("%s: %s"):format(where[1], kind))
    local opened, said = hostile.open("lessons", "twinkle", player, where[2], kind, { "lessons/twinkle" })
    log(("%s / %s: %s, %s"):format(where[1], kind, opened and "opened" or "home", said or "nothing said"))
    expect(not opened, "the lesson does not open on a bad answer")
    expect(said ~= nil and not said:find("完成", 1, true), "the child is told it failed: " .. tostring(said))
    if where[3] == hostile.kinds and kind ~= "retyped" and kind ~= "unreadable" then
      expect(said:find("失败", 1, true), "a record that cannot be read is told as a failure, not as a lesson without a video: " .. said)
    end
    expect(#hostile.partsLeft() == 0, "no part of a file is left: " .. table.concat(hostile.partsLeft(), ", "))
    expect(not stored("main.mp4") and not stored("main.mp4.source"), "no video, nor a record of one, is kept from a bad answer")
  end
end

step "the server answers well again: the lesson opens"
local opened = hostile.open("lessons", "twinkle", player, "/nothing/", "fail")
expect(opened, "the lesson opens")
expect(stored("main.mp4") and stored("main.srt"), "its video and captions are stored")
hostile.leave()
