-- The seconds each child's run of a row took in a timed walk (real seconds), by which steps/children.lua shares the
-- rows out among the programs of a walk. A row missing here counts as an ordinary run; the figures need only keep
-- their proportions, and are timed again when they drift far (each run's `CHILD` line logs its real seconds).
-- All three children were timed as their walks, one program at a time, on the sanitizers' build beside other work
-- (load 60-100 on 15 cores), where a run that waits out its ten minutes with the camera filming (82, 84, 87 for the
-- restless child) costs most. One row a line: the idle, the restless and the wrong-first child's seconds (nil where
-- that child does not play the row).
local children = { "idle", "restless", "wrongFirst" }
local rows = {
  ["1"] = { 3, 3, 3 }, ["2"] = { 3, 5, 14 }, ["3"] = { 2, 7, 8 },
  ["4"] = { 2, 3, 5 }, ["6"] = { 2, 21, 4 }, ["7"] = { 5, 19, 3 },
  ["8"] = { 2, 13, 5 }, ["9"] = { 4, 12, 10 }, ["10"] = { 4, 8, 5 },
  ["11"] = { 3, 6, 8 }, ["12"] = { 12, 17, 9 }, ["13"] = { 5, 17, 4 },
  ["14"] = { 6, 5, 5 }, ["15"] = { 4, 8, 4 }, ["16"] = { 6, 2, 8 },
  ["17"] = { 12, 5, 7 }, ["18"] = { 1, 1, 1 }, ["19"] = { 3, 14, 5 },
  ["20"] = { 6, 17, 9 }, ["21"] = { 1, 4, 1 }, ["22"] = { 1, 3, nil },
  ["23"] = { 2, 2, nil }, ["24"] = { 2, 4, nil }, ["25"] = { 2, 4, 4 },
  ["26"] = { 2, 12, nil }, ["27"] = { 3, 3, 2 }, ["28"] = { 3, 3, nil },
  ["29"] = { 4, 4, 2 }, ["30"] = { 2, 1, 2 }, ["31"] = { 2, 12, 6 },
  ["32"] = { 1, 1, nil }, ["33"] = { 2, 4, 2 }, ["34"] = { 2, 3, 7 },
  ["35"] = { 3, 8, 18 }, ["36"] = { 1, 4, 2 }, ["37"] = { 1, 2, 2 },
  ["38"] = { 1, 2, 1 }, ["40"] = { 1, 2, nil }, ["42"] = { 2, 1, 1 },
  ["43"] = { 1, 3, 2 }, ["44"] = { 1, 3, nil }, ["45"] = { 1, 1, 3 },
  ["46"] = { 2, 3, nil }, ["47"] = { 6, 52, 12 }, ["48"] = { 1, 2, 5 },
  ["49"] = { 1, 2, 1 }, ["53"] = { 2, 5, 3 }, ["54"] = { 8, 6, nil },
  ["55"] = { 2, 3, 2 }, ["56"] = { 1, 12, nil }, ["58"] = { 2, 4, 2 },
  ["59"] = { 1, 1, 1 }, ["60"] = { 6, 4, 6 }, ["61"] = { 6, 2, 6 },
  ["62"] = { 8, 1, 2 }, ["63"] = { 2, 4, 7 }, ["64"] = { 2, 5, 3 },
  ["65"] = { 3, 2, nil }, ["66"] = { 2, 6, 3 }, ["67"] = { 4, 8, nil },
  ["68"] = { 2, 3, 2 }, ["69"] = { 1, 3, nil }, ["70"] = { 1, 5, 2 },
  ["71"] = { 26, 2, nil }, ["72"] = { 1, 3, nil }, ["73"] = { 4, 1, 2 },
  ["74"] = { 2, 2, 7 }, ["75"] = { 1, 7, 5 }, ["76"] = { 5, 5, 3 },
  ["78"] = { 1, 8, 2 }, ["79"] = { 1, 3, 1 }, ["80"] = { 8, 4, nil },
  ["81"] = { 1, 2, 1 }, ["82"] = { 4, 65, 16 }, ["83"] = { 3, 13, 4 },
  ["84"] = { 19, 81, 12 }, ["85"] = { 3, 7, 4 }, ["86"] = { 3, 4, 4 },
  ["87"] = { 20, 67, 8 }, ["88"] = { 6, 34, 59 }, ["89"] = { 4, 6, 9 },
  ["90"] = { 2, 8, nil }, ["91"] = { 2, 3, 3 }, ["92"] = { 1, 3, 4 },
  ["93"] = { 2, 5, 3 }, ["94"] = { 2, 7, 2 }, ["95"] = { 1, 3, 1 },
  ["96"] = { 6, 3, 3 }, ["97"] = { 1, 2, 3 }, ["99"] = { 3, 1, 1 },
  ["100"] = { 1, 2, nil }, ["101"] = { 4, 10, 5 }, ["102"] = { 2, 3, 3 },
  ["103"] = { 4, 3, 2 }, ["104"] = { 3, 12, 8 }, ["105"] = { 4, 2, nil },
  ["106"] = { 5, 2, 1 }, ["107"] = { 1, 3, 3 }, ["108"] = { 6, 2, nil },
  ["109"] = { 3, 32, 8 }, ["110"] = { 2, 3, 2 }, ["111"] = { 23, 23, 116 },
  ["112"] = { 1, 1, 2 }, ["113"] = { 2, 41, 5 }, ["114"] = { 5, 26, 6 },
  ["115"] = { 3, 5, 5 }, ["116"] = { 2, 8, 8 }, ["119"] = { 2, 6, 3 },
  ["djembe practice"] = { 4, 2, 4 },
  ["djembe score"] = { 4, 24, 2 },
  ["drum practice"] = { 5, 8, 3 },
}

local times = {}
for i, child in ipairs(children) do
  times[child] = {}
  for row, seconds in pairs(rows) do times[child][row] = seconds[i] end
end
return times
