-- What reached the native libraries, from the trace: how many calls of a name, and the texts they carried.
local calls = {}

function calls.count(name) return traced("call", name) end

function calls.texts(name)
  local out = {}
  for _, e in ipairs(trace("call")) do if e.name == name then out[#out + 1] = e.text or "" end end
  return out
end

function calls.sounded(part)
  for _, e in ipairs(trace("sound")) do
    if ((e.name or "") .. " " .. (e.text or "")):find(part, 1, true) then return true end
  end
  return false
end

return calls
