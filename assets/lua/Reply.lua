-- Reading what a server sent: each reader takes a member in the form it needs and drops anything else with a log
-- line, so that a number where text is due, a list, a flag or a missing member never reaches a label, a toast or the
-- app's own records.
--
--   local title = Reply.text(card.title, "", "card title")
local Reply = {}

local function dropped(what, value)
  print(("a reply's %s was dropped: %s where another kind was due"):format(what or "member", type(value)))
end

-- Text, or the text of a number; `fallback` for anything else.
function Reply.text(value, fallback, what)
  if type(value) == "string" then return value end
  if math.type(value) == "integer" then return string.format("%d", value) end
  if type(value) == "number" then return tostring(value) end
  if value ~= nil then dropped(what, value) end
  return fallback
end

-- A whole number, or one written as text; `fallback` for anything else.
function Reply.int(value, fallback, what)
  local n = math.tointeger(type(value) == "string" and tonumber(value) or value)
  if n then return n end
  if value ~= nil then dropped(what, value) end
  return fallback
end

-- A table (a list or a record), or an empty one.
function Reply.table(value, what)
  if type(value) == "table" then return value end
  if value ~= nil then dropped(what, value) end
  return {}
end

-- The items of a list that are records themselves.
function Reply.records(value, what)
  local out = {}
  for _, item in ipairs(Reply.table(value, what)) do
    if type(item) == "table" then out[#out + 1] = item else dropped(what, item) end
  end
  return out
end

-- Whether a reply said yes: its `error` is 0.
function Reply.succeeded(reply)
  return type(reply) == "table" and Reply.int(reply.error, nil, "error") == 0
end

return Reply
