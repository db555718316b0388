-- wrk: POST /api/jump with the bodies of VORLO_UPLOADS (one "data=..." per line), in turn.
local bodies = {}
for line in io.lines(os.getenv("VORLO_UPLOADS")) do
    bodies[#bodies + 1] = line
end
local next = 0
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
request = function()
    next = next % #bodies + 1
    return wrk.format(nil, "/api/jump", nil, bodies[next])
end
