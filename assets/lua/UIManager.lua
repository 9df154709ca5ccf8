-- The UI manager: a stack of panels (each a module of Panels/ with its template), views shown beside them, and
-- toasts. It hands its functions to the app through PanelManager.
local UIManager = {}

local stack = {}   -- open panels, newest last: { name, module, root }
local views = {}   -- views by name
local toast = nil
local toastTime = 0

-- A panel or toast shown under a screen goes with that screen; what is gone is not destroyed again.
local function destroy(root)
  pcall(function() root:destroy() end)
end

local function layer()
  return UIKit.mainLayer()
end

-- Every panel, view and toast is drawn in front of all that was opened before it, and of the screen or game under
-- it, whose own sorted pieces (a staff's note heads, a strip with a canvas of its own) order themselves below this.
local FRONT_ORDER = 100
-- A toast is a word to the child over whatever is open, also over a panel that opens while it shows.
local TOAST_ORDER = 500

local function frontOrder()
  local top = FRONT_ORDER - 1
  local function see(panel)
    if panel and panel.order and UIKit.alive(panel.root) then top = math.max(top, panel.order) end
  end
  for _, panel in ipairs(stack) do see(panel) end
  for _, view in pairs(views) do see(view) end
  return top + 1
end

local function bringForward(panel)
  panel.order = UIKit.bringForward(panel.root, panel.name == "ToastPanel" and TOAST_ORDER or frontOrder())
end

local function open(name, parent, data)
  local module = require("Panels." .. name)
  local under = parent or layer()
  local root
  if module.template then
    root = UIKit.create(module.template, under)
    root.name = name
  else
    root = UIKit.node(name, under)
  end
  local panel = setmetatable({ name = name, root = root, data = data }, { __index = module })
  bringForward(panel)
  if panel.OnCreate then panel:OnCreate(root, data) end
  PanelManager.Instance():panelShown(name)
  return panel
end

-- A word shown over a screen speaks of that screen: a page opening over it takes it away, where it would cross
-- the page's own rows. A waiting toast stays, since what it waits for is still to come.
local function toastOverScreenGoes()
  if toast and toast.data and toast.data.overScreen and toast.data.type ~= 2 then UIManager.HideToast(true) end
end

function UIManager.ShowPanel(name, parent, data, showType)
  toastOverScreenGoes()
  local panel = open(name, parent, data)
  stack[#stack + 1] = panel
  return { gameObject = panel.root }
end

function UIManager.ClosePanel(name)
  for i = #stack, 1, -1 do
    if stack[i].name == name then
      local panel = table.remove(stack, i)
      if panel.OnClose then panel:OnClose() end
      destroy(panel.root)
      return
    end
  end
end

-- Closes the top panel (or the named one); false when there was none.
function UIManager.PopStackLayer(name)
  if name and name ~= "" then
    for i = #stack, 1, -1 do
      if stack[i].name == name then UIManager.ClosePanel(name) return true end
    end
    return false
  end
  if #stack == 0 then return false end
  UIManager.ClosePanel(stack[#stack].name)
  return true
end

-- Closes every panel above the named one.
function UIManager.JumpStackLayer(name, hideUp)
  while #stack > 0 and stack[#stack].name ~= name do UIManager.PopStackLayer() end
end

-- Closes every stacked panel; the home screen at the bottom is the screen itself, not a layer, and stays.
function UIManager.ClearAllStackLayer()
  while #stack > 0 and not (#stack == 1 and stack[1].name == "HomePanel") do UIManager.PopStackLayer() end
end

function UIManager.ShowView(name, parent, data)
  if views[name] then
    views[name].order = nil
    bringForward(views[name])
    views[name].root:setActive(true)
    return
  end
  views[name] = open(name, parent, data)
end

function UIManager.HideView(name)
  if views[name] then views[name].root:setActive(false) end
end

function UIManager.ShowToast(data, parent)
  UIManager.HideToast(true)
  data.overScreen = parent ~= nil
  toast = open("ToastPanel", parent, data)
  toastTime = data.time or 1.5
end

function UIManager.HideToast(isDestroy)
  if toast then destroy(toast.root) toast = nil end
end

function UIManager.Update()
  -- A toast's time runs from when it shows: over a screen it first finds its place.
  if toast and toast.Update then toast:Update() end
  if toast and toast.shownAt and UIKit.now() >= toast.shownAt + toastTime then UIManager.HideToast(true) end
  for _, panel in ipairs(stack) do
    if panel.Update then panel:Update() end
  end
end

-- Whether Update has anything to do: a toast, or an open panel that updates every frame.
function UIManager.WantsFrames()
  if toast then return true end
  for _, panel in ipairs(stack) do
    if panel.Update then return true end
  end
  return false
end

PanelManager.Instance():Init(UIManager)
return UIManager
