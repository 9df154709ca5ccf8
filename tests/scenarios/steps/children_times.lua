-- The seconds each child's run of a row took in a timed walk (real seconds, on a machine loaded about three times
-- over its cores), by which steps/children.lua shares the rows out among the programs of a walk. A row missing here
-- counts as an ordinary run; the figures need only keep their proportions, and are timed again when they drift far.
-- The idle and restless children were timed as one program each over every row, on the sanitizers' build, where a
-- run that waits out its ten minutes (82, 84, 87 for the restless child) costs most; the wrong-first child as its
-- sixteen programs, two at a time, on a machine loaded about four times over. One row a line: the idle, the
-- restless and the wrong-first child's seconds (nil where that child was not timed on the row).
local children = { "idle", "restless", "wrongFirst" }
local rows = {
  ["1"] = { 2, 2, 2 }, ["2"] = { 2, 4, 6 }, ["3"] = { 1, 7, 6 },
  ["4"] = { 1, 2, 3 }, ["6"] = { 1, 7, 5 }, ["7"] = { 4, 8, 3 },
  ["8"] = { 2, 8, 5 }, ["9"] = { 3, 5, 12 }, ["10"] = { 2, 3, 5 },
  ["11"] = { 2, 3, 3 }, ["12"] = { 4, 6, 8 }, ["13"] = { 5, 6, 3 },
  ["14"] = { 2, 2, 3 }, ["15"] = { 3, 3, 3 }, ["16"] = { 2, 1, 3 },
  ["17"] = { 4, 2, 4 }, ["18"] = { 1, 1, 1 }, ["19"] = { 2, 8, 5 },
  ["20"] = { 8, 3, 3 }, ["21"] = { 1, 1, 1 }, ["22"] = { 1, 1, nil },
  ["23"] = { 1, 2, nil }, ["24"] = { 1, 1, nil }, ["25"] = { 2, 1, 2 },
  ["26"] = { 1, 15, nil }, ["27"] = { 1, 1, 2 }, ["28"] = { 2, 2, nil },
  ["29"] = { 5, 1, 2 }, ["30"] = { 2, 1, 2 }, ["31"] = { 2, 6, 5 },
  ["32"] = { 1, 1, nil }, ["33"] = { 2, 1, 1 }, ["34"] = { 2, 2, 4 },
  ["35"] = { 5, 4, 7 }, ["36"] = { 1, 1, 1 }, ["37"] = { 1, 1, 1 },
  ["38"] = { 1, 1, 1 }, ["40"] = { 1, 1, nil }, ["42"] = { 2, 1, 1 },
  ["43"] = { 1, 1, 1 }, ["44"] = { 2, 3, nil }, ["45"] = { 1, 2, 1 },
  ["46"] = { 1, 1, nil }, ["47"] = { 6, 81, 8 }, ["48"] = { 1, 1, 1 },
  ["49"] = { 1, 1, 1 }, ["53"] = { 1, 2, 3 }, ["54"] = { 4, 2, nil },
  ["55"] = { 1, 1, 2 }, ["56"] = { 1, 13, nil }, ["58"] = { 1, 2, 2 },
  ["59"] = { 1, 1, 1 }, ["60"] = { 4, 2, 3 }, ["61"] = { 6, 2, 3 },
  ["62"] = { 1, 2, 1 }, ["63"] = { 2, 3, 2 }, ["64"] = { 2, 2, 2 },
  ["65"] = { 1, 3, nil }, ["66"] = { 2, 1, 2 }, ["67"] = { 5, 7, nil },
  ["68"] = { 2, 2, 2 }, ["69"] = { 1, 1, nil }, ["70"] = { 2, 2, 2 },
  ["71"] = { 4, 1, nil }, ["72"] = { 1, 1, nil }, ["73"] = { 3, 1, 1 },
  ["74"] = { 2, 2, 4 }, ["75"] = { 1, 5, 3 }, ["76"] = { 4, 3, 4 },
  ["78"] = { 1, 8, 1 }, ["79"] = { 1, 1, 1 }, ["80"] = { 4, 4, nil },
  ["81"] = { 1, 1, 1 }, ["82"] = { 4, 91, 16 }, ["83"] = { 3, 10, 5 },
  ["84"] = { 19, 94, 9 }, ["85"] = { 4, 5, 6 }, ["86"] = { 2, 3, 3 },
  ["87"] = { 36, 96, 15 }, ["88"] = { 6, 64, 46 }, ["89"] = { 9, 53, 19 },
  ["90"] = { 3, 11, nil }, ["91"] = { 2, 2, 2 }, ["92"] = { 1, 2, 1 },
  ["93"] = { 3, 3, 4 }, ["94"] = { 2, 2, 3 }, ["95"] = { 4, 4, 2 },
  ["96"] = { 2, 2, 2 }, ["97"] = { 1, 1, 1 }, ["99"] = { 4, 1, 1 },
  ["100"] = { 1, 2, nil }, ["101"] = { 5, 6, 1 }, ["102"] = { 2, 2, 2 },
  ["103"] = { 2, 3, 3 }, ["104"] = { 5, 6, 6 }, ["105"] = { 4, 2, nil },
  ["106"] = { 8, 1, 1 }, ["107"] = { 2, 4, 3 }, ["108"] = { 5, 3, nil },
  ["109"] = { 3, 15, 4 }, ["110"] = { 2, 5, 3 }, ["111"] = { 33, 24, 109 },
  ["112"] = { 1, 1, 1 }, ["113"] = { 3, 9, 2 }, ["114"] = { 6, 15, 6 },
  ["115"] = { 3, 8, 5 }, ["116"] = { 2, 3, 3 }, ["119"] = { 3, 4, 3 },
  ["djembe practice"] = { 6, 3, 2 }, ["djembe score"] = { 6, 13, 2 }, ["drum practice"] = { 5, 3, 3 },
}

local times = {}
for i, child in ipairs(children) do
  times[child] = {}
  for row, seconds in pairs(rows) do times[child][row] = seconds[i] end
end
return times
