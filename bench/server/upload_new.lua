-- wrk: POST /api/jump of new jumps, each written once: 20,000 of the players seed_db.py wrote
-- (VORLO_PLAYERS of them, each holding jump 0 of tournament VORLO_TOURNAMENT), spread over the
-- tournament, upload jumps 1, 2, ... up to VORLO_JUMPS - 1 in turn, each a plausible jump on the
-- score before it. Each of the VORLO_THREADS wrk threads takes its own share of the players, so no
-- jump is sent twice while new ones are left (past the last one, the last is sent again).
local players = tonumber(os.getenv("VORLO_PLAYERS"))
local tournament = tonumber(os.getenv("VORLO_TOURNAMENT"))
local jumps = tonumber(os.getenv("VORLO_JUMPS") or "50")
local threads = tonumber(os.getenv("VORLO_THREADS") or "4")
local chosen = math.min(players, 20000)

local started = 0
function setup(thread)
    thread:set("id", started)
    started = started + 1
end

local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local function base64(s)
    local out = {}
    for i = 1, #s, 3 do
        local a, b, c = s:byte(i, i + 2)
        local n = a * 65536 + (b or 0) * 256 + (c or 0)
        local function digit(shift)
            local d = math.floor(n / 2 ^ shift) % 64
            return alphabet:sub(d + 1, d + 1)
        end
        out[#out + 1] = digit(18) .. digit(12) .. (b and digit(6) or "=") .. (c and digit(0) or "=")
    end
    return table.concat(out)
end

-- What seed_db.py stored as jump 0, and the distance and points of jump k.
local function score0(p) return 1.2 * ((180.0 + (p * 7) % 70) - 200.0) + 120.0 + (p % 61) end
local function distance(p, k) return 190.0 + (p * 13 + k * 7) % 60 end
local function points(p, k) return 1.2 * (distance(p, k) - 200.0) + 120.0 + (p + k) % 61 end

local mine, scores = {}, {}
local slot, jump = 0, 1

function init(args)
    for i = id, chosen - 1, threads do
        -- A step coprime to the sizes used spreads the chosen players over the whole tournament.
        local p = (i * 7919) % players
        mine[#mine + 1] = p
        scores[#scores + 1] = score0(p) + points(p, 1)
    end
end

wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function request()
    slot = slot + 1
    if slot > #mine then
        slot = 1
        if jump < jumps - 1 then
            jump = jump + 1
            for s = 1, #mine do
                scores[s] = scores[s] + points(mine[s], jump)
            end
        end
    end
    local p = mine[slot]
    local body = string.format('[{"user_secret":"BENCHPLAYER-%010d-LOADTEST","tournament_id":%d,' ..
        '"jump_number":%d,"score":%.17g,"distance":%.17g,"country":"SLOVENIA","helmet":50}]',
        p, tournament, jump, scores[slot], distance(p, jump))
    return wrk.format(nil, "/api/jump", nil, "data=" .. base64(body))
end
