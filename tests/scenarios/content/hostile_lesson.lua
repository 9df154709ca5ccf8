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

for _, where in ipairs({ { "the lesson's record", "lessons/twinkle", hostile.kinds },
                         { "the lesson's files", "/files/lessons/twinkle/", hostile.fileKinds } }) do
  for _, kind in ipairs(where[3]) do
    step(("%s: %s"):format(where[1], kind))
    local opened, said = hostile.open("lessons", "twinkle", player, where[2], kind, { "lessons/twinkle" })
    log(("%s / %s: %s, %s"):format(where[1], kind, opened and "opened" or "home", said or "nothing said"))
    expect(not opened, "the lesson does not open on a bad answer")
    expect(said ~= nil and not said:find("完成", 1, true), "the child is told it failed: " .. tostring(said))
    if where[3] == hostile.kinds and kind ~= "retyped" and kind ~= "unreadable" then
      expect(said:find("失败", 1, true) or said:find("请求报错", 1, true),
        "a record that cannot be read is told as a failure, not as a lesson without a video: " .. said)
    end
    expect(#hostile.partsLeft() == 0, "no part of a file is left: " .. table.concat(hostile.partsLeft(), ", "))
    expect(not stored("main.mp4") and not stored("main.mp4.source"), "no video, nor a record of one, is kept from a bad answer")
  end
end

-- A combined lesson and a lesson of video blocks are asked for by routes of their own.
for _, other in ipairs({ { "sing-walk", "ZEZErizuz", "lessons/lesson_info" },
                         { "walk-the-scale", "ROZEriruZuzidUvaviv", "lessons/walk-the-scale" } }) do
  for _, kind in ipairs(hostile.kinds) do
    -- A record whose members are of other types may still open a lesson whose player asks again for what it
    -- needs (the lesson of video blocks does): those are the first lesson's cases.
    if kind == "retyped" or kind == "unreadable" then goto next end
    step(("%s's record: %s"):format(other[1], kind))
    local opened, said = hostile.open("lessons", other[1], other[2], other[3], kind, { "lessons/" .. other[1] })
    log(("%s's record / %s: %s, %s"):format(other[1], kind, opened and "opened" or "home", said or "nothing said"))
    expect(not opened, "the lesson does not open on a bad answer")
    expect(said ~= nil, "the child is told")
    ::next::
  end
end

step "the server answers well again: the lesson opens"
local opened = hostile.open("lessons", "twinkle", player, "/nothing/", "fail")
expect(opened, "the lesson opens")
expect(stored("main.mp4") and stored("main.srt"), "its video and captions are stored")
hostile.leave()
