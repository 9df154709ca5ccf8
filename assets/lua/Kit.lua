-- The look every panel shares: the kit's colours, and cards, buttons and labels built the same way.
local Kit = {
  paper = "#FFF6E5", ink = "#3B3355", sky = "#7CC8F2", grass = "#7BD389",
  sun = "#FFC845", coral = "#FF7A6B", berry = "#9B7EDE", white = "#FFFFFF",
}

function Kit.size() return UIKit.screenSize() end
function Kit.portrait() local s = UIKit.screenSize() return s[2] > s[1] end

-- A label centred in a box of `w` × `h`.
function Kit.label(name, parent, text, w, h, size, x, y)
  local node = UIKit.label(name, parent, text, { w, h }, size or 28)
  UIKit.place(node, x or 0, y or 0)
  return node
end

-- A button at least 88 high with a picture (an emoji) and a word on it.
function Kit.button(name, parent, icon, word, color, x, y, onTap, w)
  local node = UIKit.image(name, parent, { w or 150, 96 }, color)
  UIKit.place(node, x, y)
  Kit.label("Icon", node, icon, 60, 60, 40, 0, 14)
  Kit.label("Word", node, word, (w or 150) - 8, 30, 24, 0, -30)
  UIKit.onTap(node, function() onTap(node) end)
  return node
end

-- Makes `self` the behaviour of a node: its functions get `self` when the node's life events come.
function Kit.behaviour(node, self)
  local bound = {}
  for _, name in ipairs({ "Awake", "Start", "OnEnable", "OnDisable", "OnDestroy", "OnApplicationPause",
                          "OnApplicationFocus", "OnApplicationQuit" }) do
    if self[name] then bound[name] = function(...) return self[name](self, ...) end end
  end
  local behaviour = node:add("LuaBehaviour")
  behaviour:Init(bound)
  return behaviour
end

return Kit
