-- options: --open ControlsGallery
-- The controls played with a finger: the parent gate opens only the right way round, the calendar crosses a leap
-- February, the pager snaps to a card, and the list refreshes when pulled.
local g = "ControlsGallery/"
local gate = g .. "gateCard/gateHolder/gate"
local cal = g .. "calendarHolder/calendar/Bg/"

step "open the controls gallery"
waitUntil(gate, 10, "the parent gate")
screenshot "controls-gallery-start.png"

step "the wrong way round the gate asks again"
arc(gate, 57.8, 178, -150, 1.2)
expect(#toasts("请重试") >= 1, "the gate says try again")
expectText(g .. "gateCard/state", "")
expectIcon(g .. "gateCard/state/icon", "lock")

step "one turn anticlockwise opens it"
arc(gate, 57.8, 186, 500, 1.6)
expectText(g .. "gateCard/state", "家长你好 Hi!")
expectIcon(g .. "gateCard/state/icon", "unlock")
expect(#toasts("你是家长") >= 1, "the gate says a grown-up is here")
screenshot "controls-gallery-gate.png"

step "back to February 2024, a leap month"
-- The calendar opens on today's month, so the way back is counted from what it shows.
local year, month = (text(cal .. "TitleBg/Month/infoText") or ""):match("^(%d+)年 (%d+)月$")
expect(year, "the calendar shows a month")
local back = (tonumber(year) * 12 + tonumber(month)) - (2024 * 12 + 2)
for _ = 1, back // 12 do tap(cal .. "TitleBg/Year/up") end
for _ = 1, back % 12 do tap(cal .. "TitleBg/Month/up") end
expectText(cal .. "TitleBg/Month/infoText", "2024年 2月")
expectText(cal .. "DayGrid/d03", "01")
expectText(cal .. "DayGrid/d31", "29")
tap(cal .. "DayGrid/d31")
tap(g .. "calendarHolder/calendar/OkBtn")
expectText(g .. "picked", "2024-02-29")
screenshot "controls-gallery-leap.png"

step "a year on, the 29th becomes the 28th"
tap(cal .. "TitleBg/Year/down")
expectText(cal .. "TitleBg/Month/infoText", "2025年 2月")
tap(g .. "calendarHolder/calendar/OkBtn")
expectText(g .. "picked", "2025-02-28")

step "the pager snaps to the next card"
drag(g .. "pagerCard/pager", { by = { -120, 0 } }, 0.3)
wait(0.5)
expectText(g .. "pagerCard/page", "2")

step "pulling the list down refreshes it and it springs back"
drag(g .. "pullCard/list", { by = { 0, -560 } }, 0.4)
waitUntil(function() return (text(g .. "pullCard/state") or ""):find("刷新中", 1, true) end, 3, "the refresh")
screenshot "controls-gallery-pull.png"
waitUntil(function() return (text(g .. "pullCard/state") or ""):find("1 次", 1, true) end, 3, "the new rows")

step "the web page opens over the screen, goes full screen and closes through its own links"
tap(g .. "webButton")
waitUntil("Pagora/page/button0", 5, "the page")
expect((text("Pagora/page/address") or ""):find("PagoraTestHtml.html", 1, true), "the shipped page is shown")
screenshot "controls-gallery-web.png"
tap("Pagora/page/button0") -- "screen?full_screen=1"
expect(visible(g .. "webHolder/page"), "the panel stays")
tap("Pagora/page/button2") -- "close", by the other scheme
waitUntil(function() return not visible(g .. "webHolder/page") end, 3, "the panel closed")
expect(not visible("Pagora/page/button0"), "and the page with it")

step "touching the dimmed background closes it too"
tap(g .. "webButton")
waitUntil("Pagora/page/button0", 5, "the page")
tap({ 40, 40 })
waitUntil(function() return not visible(g .. "webHolder/page") end, 3, "the panel closed")

step "the back button leads home"
tap "ControlsGallery/back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
