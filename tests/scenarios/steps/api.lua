-- The API's routes as a scenario sees them: each edition asks the server under a base of its own ("/v1/" the main
-- edition's, "/v2/" the school's, "/v8/" and "/v9/" the nursery's and the organisation's), so a route is counted, or
-- made to fail, under all of them, and the same scenario holds in every edition.
local api = {}

api.bases = { "/v1/", "/v2/", "/v8/", "/v9/" }

--- How many times the route ("students/study_time") was asked, under any edition's base.
function api.hits(route)
  local n = 0
  for _, base in ipairs(api.bases) do n = n + serverHits(base .. route) end
  return n
end

--- Makes the route meet `kind` (as `serverFault`) under every edition's base.
function api.fault(route, kind, n, seconds)
  for _, base in ipairs(api.bases) do serverFault(base .. route, kind, n, seconds) end
end

return api
