-- A hostile server met from the home screen: every request of a route answers with one kind of fault, a card is
-- opened, and the child must be told plainly and come home, with nothing broken kept as good and nothing that says
-- it went well.
local api = require "steps.api"

local hostile = {}

local home = "MainCanvas/PanelLayer/HomePanel"

--- The kinds a content route meets here: what a bad network, a proxy or a broken server release hands an app. A
--- stall, a drip and a body without end are met by scenarios and tests of their own, at the cost of their time.
hostile.kinds = { "fail", "cut", "garbled", "retyped", "unreadable", "oversized", "empty", "truncated", "errorbody",
  "nulldata", "401", "403", "503", "redirectloop", "redirectaway", "redirectfile" }
--- The kinds a file meets: a record's own faults ("retyped", "unreadable", "nulldata") change JSON replies only.
hostile.fileKinds = { "fail", "cut", "garbled", "oversized", "empty", "truncated", "errorbody", "401", "403", "503",
  "redirectloop", "redirectaway", "redirectfile" }

--- Files below the data folder whose names say they were never finished.
function hostile.partsLeft()
  local left = {}
  for _, folder in ipairs({ "lessons", "games", "qvt", "audio", "questionBank" }) do
    for _, file in ipairs(dataFiles(folder)) do
      if file:find("%.tmp$") or file:find("%.temp$") or file:find("%.part$") then left[#left + 1] = file end
    end
  end
  return left
end

--- The last words a toast showed since then, a wait's "正在…" aside.
local function toastSince(count)
  local all, said = trace("toast"), nil
  for i = count + 1, #all do
    if all[i].name ~= "2" and all[i].name ~= "status" then said = all[i].text end
  end
  return said
end

local function sceneSince(count, name)
  local all = trace("scene")
  for i = count + 1, #all do if all[i].name == name then return true end end
  return false
end

--- Opens the card `id` of `shelf` while every request under `prefix` meets `kind`, and waits for the end: the
--- target `scene` opened (by its name as the scene stack tells it), or the child told and home again. Says which, with the words shown. The data folder's
--- paths in `forget` are removed first. A `prefix` that starts with "/" is a path of the server's ("/files/..."), any
--- other an API route ("lessons/twinkle"), under every edition's base.
function hostile.open(shelf, id, scene, prefix, kind, forget)
  -- What an earlier case stored would be taken as it is, and never meet the fault.
  for _, path in ipairs(forget or {}) do removeDataFile(path) end
  serverFaultsClear()
  if prefix:sub(1, 1) == "/" then serverFault(prefix, kind, -1) else api.fault(prefix, kind, -1) end
  local toasts, scenes = #trace("toast"), #trace("scene")
  openCard(shelf, id)
  local opened, status = false, nil
  waitUntil(function()
    opened = sceneSince(scenes, scene)
    -- The loading page tells some failures on its status line, and goes back a moment later.
    local line = exists("Canvas/loadingText") and text("Canvas/loadingText") or ""
    if line ~= "" then status = line end
    local said = toastSince(toasts) or status
    return opened or (said ~= nil and not exists("Canvas/board") and visible(home))
  end, 90, ("%s under %s: told and home, or %s"):format(kind, prefix, scene))
  serverFaultsClear()
  return opened, toastSince(toasts) or status
end

--- Leaves what opened for the home screen as a child would: by what shows it leads back (calling up a lesson's bars
--- with a tap on the video first), answering a question before leaving.
function hostile.leave()
  for _ = 1, 4 do
    if visible(home) and not exists("Canvas/board") then return end
    if exists("LeaveButton") and visible("LeaveButton") then
      tap "LeaveButton"
    else
      local way
      for _, t in ipairs(measured().targets) do
        if t.reachable and looksLikeBack(t.path:match("[^/]+$")) then way = t.path break end
      end
      if way then tap(way) else tap({ 300, 420 }) end
    end
    frames(20)
  end
  waitUntil(function() return visible(home) and not exists("Canvas/board") end, 20, "the home screen again")
end

return hostile
