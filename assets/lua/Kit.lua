-- The look every panel shares: the kit's colours, and cards, buttons and labels built the same way.
local Kit = {
  paper = "#FFF6E5", ink = "#3B3355", sky = "#7CC8F2", grass = "#7BD389",
  sun = "#FFC845", coral = "#FF7A6B", berry = "#9B7EDE", white = "#FFFFFF",
}

-- The picture a panel's button wears for its word, so that a child who cannot read sees what it does; a word the
-- kit does not know wears `otherwise`.
local buttonPictures = { ["退出"] = "home", ["下一关"] = "next", ["再玩一次"] = "again", ["再来一次"] = "again",
                         ["再弹一次"] = "again" }
function Kit.buttonPicture(word, otherwise) return buttonPictures[word] or otherwise end

function Kit.size() return UIKit.screenSize() end
function Kit.portrait() local s = UIKit.screenSize() return s[2] > s[1] end

-- A label centred in a box of `w` × `h`.
function Kit.label(name, parent, text, w, h, size, x, y)
  local node = UIKit.label(name, parent, text, { w, h }, size or 28)
  UIKit.place(node, x or 0, y or 0)
  return node
end

-- One of the kit's drawn icons ("again", "star", "piano"...), or a drawn picture by its path
-- ("kit/art/mascot_cheer"), `size` across, centred at x, y.
function Kit.picture(name, parent, icon, size, x, y)
  local node = UIKit.icon(name, parent, icon, { size, size })
  UIKit.place(node, x or 0, y or 0)
  return node
end

-- A label of `w` × `h` with a drawn icon before its words. The icon stands left of the words' box, so it never draws
-- over them, whatever the text is set to later.
function Kit.iconLabel(name, parent, icon, text, w, h, size, x, y)
  local side = math.floor((size or 28) * 1.4 + 0.5)
  local room = side + 10
  local node = Kit.label(name, parent, text, w - room, h, size, (x or 0) + room / 2, y)
  local picture = Kit.picture("Icon", node, icon, side, -(w - room) / 2 - 10 - side / 2, 0)
  picture:add("IconBesideText")
  return node
end

-- `count` of the kit's stars in a row, each `size` across, centred at x, y.
function Kit.stars(name, parent, count, size, x, y)
  local row = UIKit.node(name, parent, { count * size, size })
  UIKit.place(row, x or 0, y or 0)
  for i = 1, count do Kit.picture("Star" .. i, row, "star", size, (i - (count + 1) / 2) * size, 0) end
  return row
end

-- Buttons this wide and more have room for the picture at their left and the word beside it, as large as a label's;
-- narrower ones stack a smaller word under the picture.
local WIDE_BUTTON = 240

-- A button at least 88 high with a drawn icon (a name in the kit's set) and its word.
function Kit.button(name, parent, icon, word, color, x, y, onTap, w)
  w = w or 150
  local node = UIKit.image(name, parent, { w, 96 }, color)
  UIKit.place(node, x, y)
  if w >= WIDE_BUTTON and word ~= "" then
    local margin, side, gap = 16, 56, 8
    local room = w - margin - side - gap - 12
    Kit.picture("Icon", node, icon, side, -w / 2 + margin + side / 2, 0)
    Kit.label("Word", node, word, room, 84, 30, -w / 2 + margin + side + gap + room / 2, 0)
  else
    Kit.picture("Icon", node, icon, 52, 0, 16)
    Kit.label("Word", node, word, w - 8, 30, 24, 0, -30)
  end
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
