// Three vorlo-server instances on one PostgreSQL behind the example nginx site, as DESIGN has it for
// installations that outgrow one machine: all three start at once on an empty database, 64
// connections of uploads go through the proxy, and every instance answers alike afterwards.
//
// Environment: VORLO_SERVER (the server program), VORLO_SOURCE (the source tree), VORLO_SCRATCH
// (scratch folder, removed afterwards).
import {after, before, describe, it} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import https from "node:https";
import path from "node:path";
import {Nginx, findNginx} from "./Nginx.mjs";
import {Postgres, findPostgres} from "./Postgres.mjs";
import {VorloServer, gameData} from "./VorloServer.mjs";

const source = process.env.VORLO_SOURCE;
const binary = process.env.VORLO_SERVER;
const scratch = process.env.VORLO_SCRATCH;
assert.ok(source && binary && scratch, "VORLO_SOURCE, VORLO_SERVER and VORLO_SCRATCH must be set");
const nginx = findNginx();
const pgbin = findPostgres();
assert.ok(nginx && pgbin, "nginx and postgresql are listed in tools/deps.txt");

const PLAYERS = 192;
const JUMPS = 3;
const CONNECTIONS = 64;
const secret = (p) => `CROWDPLAYER-${String(p).padStart(10, "0")}-SHARED`;
const nickname = (p) => `Crowd${p}`;
const distance = (p, j) => 180 + ((p * 7 + j * 13) % 70);
const scoreAfter = (p, j) => {
    let score = 0;
    for (let k = 0; k <= j; k++) {
        // The game's 32-bit float arithmetic.
        score = Math.fround(score + Math.fround(Math.fround(1.2 * (distance(p, k) - 200)) + 120 + 45));
    }
    return score;
};

describe("three servers on one PostgreSQL behind nginx", () => {
    let pg;
    let servers;
    let proxy;
    let agent;
    let tournament;

    // A request through the proxy on one of the agent's kept connections.
    const viaProxy = (method, route, body = "", headers = {}) =>
        new Promise((resolve, reject) => {
            const request = https.request(`https://127.0.0.1:${proxy.httpsPort}/vorlo/${route}`,
                                          {method, agent, headers: {"Content-Type": "application/x-www-form-urlencoded",
                                                                    ...headers}},
                                          (response) => {
                                              let text = "";
                                              response.on("data", (chunk) => (text += chunk));
                                              response.on("end", () => resolve({status: response.statusCode, text}));
                                          });
            request.on("error", reject);
            request.end(body);
        });
    const standings = async (server, p) => {
        const query = Buffer.from(`{"tournament_id" : ${tournament}, "jump_number" : 0, "user_secret" : "${secret(p)}"}`)
            .toString("base64");
        const response = await fetch(`${server.base}api/standings?data=${query}`);
        return response.text();
    };

    before(async () => {
        pg = Postgres.start({bin: pgbin, folder: path.join(scratch, "pg")});
        const db = pg.createDatabase("vorlo");
        // All three migrate the empty database at the same moment.
        servers = await Promise.all([0, 1, 2].map((i) => VorloServer.start({binary, webRoot: path.join(source, "server/web"),
                                                                            folder: path.join(scratch, `server${i}`), db})));
        proxy = await Nginx.start({executable: nginx, site: path.join(source, "server/deploy/nginx-vorlo-server.conf"),
                                   folder: path.join(scratch, "nginx"), upstreamPorts: servers.map((s) => s.port)});
        agent = new https.Agent({keepAlive: true, maxSockets: CONNECTIONS, ca: proxy.certificate()});
        tournament = Number(servers[0].admin("tournament", "add", "--title", "Crowd Cup", "--type", String(JUMPS),
                                             "--start", "now-1h", "--end", "now+1d", "--verify", "plausible"));
    });

    after(async () => {
        agent?.destroy();
        await proxy?.stop();
        await Promise.all((servers ?? []).map((s) => s.stop()));
        pg?.stop();
    });

    it("migrated the database once", () => {
        assert.equal(pg.query("vorlo", "SELECT count(*) FROM schema_version"), "1");
    });

    it("stores every acknowledged upload exactly once and answers alike on every instance", async () => {
        for (let p = 0; p < PLAYERS; p++) {
            const answer = await viaProxy("POST", "api/signup", gameData({
                user_secret: secret(p), firstname: "CROWD", lastname: "PLAYER", username: nickname(p),
                mail: "crowd@example.org", country: "SLOVENIA"}));
            assert.equal(answer.status, 200, answer.text);
        }
        const acknowledged = new Set();
        let next = 0;
        const connection = async () => {
            while (next < PLAYERS * JUMPS) {
                const n = next++;
                const p = n % PLAYERS;
                const j = Math.floor(n / PLAYERS);
                const answer = await viaProxy("POST", "api/jump", gameData([{
                    user_secret: secret(p), tournament_id: tournament, jump_number: j, score: scoreAfter(p, j),
                    distance: distance(p, j), country: "SLOVENIA", helmet: 50}]));
                assert.equal(answer.status, 200, answer.text);
                acknowledged.add(`${p}/${j}`);
            }
        };
        await Promise.all(Array.from({length: CONNECTIONS}, connection));
        assert.equal(acknowledged.size, PLAYERS * JUMPS);
        const stored = pg.query("vorlo", `SELECT player_id, jump_number, count(*) FROM results WHERE tournament_id = ${tournament}
                                          GROUP BY player_id, jump_number HAVING count(*) > 1`);
        assert.equal(stored, "", "a result stored twice");
        assert.equal(pg.query("vorlo", `SELECT count(*) FROM results WHERE tournament_id = ${tournament}`),
                     String(PLAYERS * JUMPS));
        // Every instance served some of them, and all three rank alike within a second.
        const served = servers.map((s) => (s.stdout.match(/POST \/api\/jump 200/g) ?? []).length);
        assert.ok(served.every((n) => n > 0), `uploads per instance: ${served}`);
        let answers = [];
        for (let i = 0; i < 50; i++) {
            answers = await Promise.all(servers.map((s) => standings(s, 7)));
            if (answers[1] === answers[0] && answers[2] === answers[0]) {
                break;
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        assert.equal(answers[1], answers[0]);
        assert.equal(answers[2], answers[0]);
        const ranked = JSON.parse(answers[0]);
        assert.equal(ranked.total, PLAYERS);
        const best = [...Array(PLAYERS).keys()].sort((a, b) => scoreAfter(b, JUMPS - 1) - scoreAfter(a, JUMPS - 1))[0];
        assert.equal(ranked.standings[0].score, scoreAfter(best, JUMPS - 1));
    });

    it("uses a service code up on every instance and counts rate limits across them", async () => {
        // Five lost-profile requests from one client, spread over the instances, then the sixth is refused.
        const client = {"X-Forwarded-For": "203.0.113.7"};
        for (let i = 0; i < 5; i++) {
            const response = await fetch(`${servers[i % 3].base}api/lost-profile`, {
                method: "POST", body: "email=crowd%40example.org",
                headers: {"Content-Type": "application/x-www-form-urlencoded", ...client}});
            assert.equal(response.status, 200, await response.text());
        }
        const refused = await fetch(`${servers[2].base}api/lost-profile`, {
            method: "POST", body: "email=crowd%40example.org",
            headers: {"Content-Type": "application/x-www-form-urlencoded", ...client}});
        assert.equal(refused.status, 429);
        // A code one instance mailed restores the profile once, wherever it is used.
        const code = servers[0].admin("service-code", nickname(3));
        const redeem = async (server) => {
            const response = await fetch(`${server.base}api/service`, {
                method: "POST", body: gameData({key: code}),
                headers: {"Content-Type": "application/x-www-form-urlencoded"}});
            return JSON.parse(await response.text());
        };
        const first = await redeem(servers[1]);
        assert.equal(first.type, 1);
        assert.equal(first.data.user_secret, secret(3));
        assert.equal((await redeem(servers[2])).type, 0);
        assert.equal((await redeem(servers[0])).type, 0);
    });
});
