-- options: --open ROZEriruZuzidUvaviv?mode=play&lessonId=blocks-bar-lines
waitUntil("GAnswer_DragBarLineGame(Clone)", 30, "the game")
local g = find("GAnswer_DragBarLineGame(Clone)").path
log("PATH " .. g)
wait(3)
screenshot "tmp-lesson.png"
for _, e in ipairs(trace("request")) do log("REQ " .. tostring(e.name)) end
