// The server's web pages in a real headless Chromium against a real vorlo-server: what the database
// holds shows up, the game's hash routes work on load and on change, the lost-profile form sends its
// mail, and the same pages work through the example TLS proxy under a path prefix.
//
// Environment: VORLO_SERVER (the server program), VORLO_SOURCE (the source tree), VORLO_WEB_SHOTS
// (folder for the review screenshots), VORLO_SCRATCH (scratch folder, removed afterwards).
import {after, before, describe, it} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import https from "node:https";
import path from "node:path";
import {Browser, findChromium} from "./Browser.mjs";
import {Nginx, findNginx} from "./Nginx.mjs";
import {VorloServer, gameData} from "./VorloServer.mjs";
import {annasRecord, players, seed} from "./Seed.mjs";

const source = process.env.VORLO_SOURCE;
const binary = process.env.VORLO_SERVER;
const shots = process.env.VORLO_WEB_SHOTS;
const scratch = process.env.VORLO_SCRATCH;
for (const [name, value] of Object.entries({VORLO_SOURCE: source, VORLO_SERVER: binary, VORLO_WEB_SHOTS: shots,
                                            VORLO_SCRATCH: scratch})) {
    assert.ok(value, `${name} must be set`);
}
const webRoot = path.join(source, "server/web");
const chromium = findChromium();
assert.ok(chromium, "chromium is not installed (tools/deps.txt lists it)");
fs.mkdirSync(shots, {recursive: true});

const bojan = players[1];

// What a view shows, read from the page as a person reads it.
const readList = `[...document.querySelectorAll(".view.list .tournament")].map((li) => ({
    id: Number(li.dataset.id),
    title: li.querySelector(".title").textContent,
    status: li.querySelector(".status").textContent,
    dates: li.querySelector(".dates").textContent,
    facts: li.querySelector(".facts").textContent,
    href: li.querySelector("a").getAttribute("href"),
}))`;

const readDetails = `(() => {
    const view = document.querySelector(".view.details");
    if (!view) return null;
    const rows = (selector) => [...view.querySelectorAll(selector)].map((tr) =>
        [...tr.cells].map((td) => td.textContent).concat(tr.className ? [tr.className] : []));
    return {
        id: Number(view.dataset.id),
        title: view.querySelector("h1").textContent,
        status: view.querySelector(".meta .status").textContent,
        dates: view.querySelector(".meta .dates").textContent,
        facts: view.querySelector(".meta .facts").textContent,
        body: view.querySelector(".body").textContent,
        link: view.querySelector(".link a") ? view.querySelector(".link a").href : null,
        position: view.querySelector(".you .position") ? view.querySelector(".you .position").textContent : null,
        results: rows("table.results tbody tr"),
        standings: rows("table.standings tbody tr"),
        empty: view.querySelector(".empty") ? view.querySelector(".empty").textContent : null,
    };
})()`;

const shownText = `document.querySelector("#view").innerText`;

// Dates as the pages write them; the browser runs in UTC so that they can be computed here.
function utc(seconds) {
    const d = new Date(seconds * 1000);
    const two = (n) => String(n).padStart(2, "0");
    return `${d.getUTCDate()}.${d.getUTCMonth() + 1}.${d.getUTCFullYear()} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}`;
}
const period = (t) => `${utc(t.start)} to ${utc(t.end)}`;

async function newUtcPage(browser) {
    const page = await browser.newPage();
    await page.send("Emulation.setTimezoneOverride", {timezoneId: "UTC"});
    return page;
}

// Answers a test asks for on purpose (a 404, a 429) are logged by the browser too; they are allowed.
function assertNoProblems(page, allowed = null) {
    const problems = page.problems.filter((p) => !(allowed && allowed.test(p)));
    page.problems = [];
    assert.deepEqual(problems, [], "the page reported script errors or failed loads");
}

async function lostProfile(page, base, address) {
    await page.goto(`${base}lost-profile`);
    await page.type("#email", address);
    await page.click("#lost-profile button");
    return page.waitFor(`(() => {
        const answer = document.querySelector("#answer");
        return !answer.hidden && !answer.classList.contains("busy") && answer.textContent;
    })()`);
}

const SENT = "If a profile is registered with this address, a service code is on its way. " +
             "The code works once, within 24 hours.";
const BAD_ADDRESS = "That does not look like an e-mail address. Please check it and try again.";

describe("web pages on a real server", () => {
    let server;
    let browser;
    let page;
    let t;

    before(async () => {
        server = await VorloServer.start({binary, webRoot, folder: path.join(scratch, "direct")});
        t = await seed(server);
        browser = await Browser.launch({executable: chromium});
        page = await newUtcPage(browser);
    });

    after(async () => {
        await browser?.close();
        await server?.stop();
    });

    it("lists every tournament of the database with its state, dates, jumps and players", async () => {
        await page.goto(`${server.base}web/#!/tournaments_list?u=${bojan.username}`);
        await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
        const nick = encodeURIComponent(bojan.username);
        assert.deepEqual(await page.evaluate(readList), [
            {id: t.winter.id, title: "Winter Cup", status: "ACTIVE", dates: period(t.winter),
             facts: "3 jumps · 3 players", href: `#!/tournament_details?u=${nick}&t=${t.winter.id}`},
            {id: t.spring.id, title: "Spring <Flight> & Co", status: "SOON", dates: period(t.spring),
             facts: "5 jumps · 0 players", href: `#!/tournament_details?u=${nick}&t=${t.spring.id}`},
            {id: t.autumn.id, title: "Autumn Open", status: "CLOSED", dates: period(t.autumn),
             facts: "1 jump · 0 players", href: `#!/tournament_details?u=${nick}&t=${t.autumn.id}`},
        ]);
        // A title that looks like markup stays text.
        assert.equal(await page.evaluate(`document.querySelectorAll(".tournament .title *").length`), 0);
        assert.match(await page.evaluate(shownText), /Jumper: Bojan/);
        assertNoProblems(page);
        await page.screenshot(path.join(shots, "tournaments_list.png"));
    });

    it("opens a tournament's details from the address the game builds", async () => {
        await page.goto(`${server.base}web/#!/tournament_details?u=${bojan.username}&t=${t.winter.id}&j=1`);
        await page.waitFor(`document.querySelector(".view.details")`);
        assert.deepEqual(await page.evaluate(readDetails), {
            id: t.winter.id,
            title: "Winter Cup",
            status: "ACTIVE",
            dates: period(t.winter),
            facts: "3 jumps · 3 players",
            body: "Three jumps on the big hill.\nThe best total wins.",
            link: "https://example.org/winter-cup",
            position: "Place 2 with 357.50 pts",
            results: [["Jump 1", "210.0 m", "182.00 pts"], ["Jump 2", "205.0 m", "357.50 pts", "current"]],
            standings: [["1.", "ANNA", "2", "393.00 pts", "watch ▶ best jump ▾ not replay-checked"],
                        ["2.", "Bojan", "2", "357.50 pts", "not replay-checked", "mine"],
                        ["3.", "ŽIGA", "1", "136.00 pts", "not replay-checked"]],
            empty: null,
        });
        // The link downloads ANNA's record as it was uploaded.
        const record = await page.evaluate(`(async () => {
            const a = document.querySelector("table.standings td.record a");
            const response = await fetch(a.href);
            return {status: response.status, text: await response.text(), download: a.hasAttribute("download"),
                    disposition: response.headers.get("Content-Disposition")};
        })()`);
        assert.deepEqual(record, {status: 200, text: annasRecord, download: true,
                                  disposition: "attachment; filename=\"tournament-" + t.winter.id + "-ANNA-jump-2-220.0m.replay\""});
        // PLAY opens the game in the browser on this tournament.
        const play = await page.evaluate(`document.querySelector(".view.details p.play a").href`);
        assert.equal(play, `${server.base}play/?t=${t.winter.id}`);
        assertNoProblems(page);
        await page.screenshotFullPage(path.join(shots, "tournament_details.png"));
    });

    it("shows the details of tournaments without results, for any nickname", async () => {
        const cases = [
            // The game puts the nickname into the address unencoded, letters like Ž included.
            {route: `u=ŽIGA&t=${t.winter.id}&j=0`, id: t.winter.id, position: "Place 3 with 136.00 pts",
             results: [["Jump 1", "180.0 m", "136.00 pts", "current"]], link: "https://example.org/winter-cup",
             empty: null},
            // The case of a nickname does not matter to the server.
            {route: `u=bojan&t=${t.winter.id}&j=0`, id: t.winter.id, position: "Place 2 with 357.50 pts",
             results: [["Jump 1", "210.0 m", "182.00 pts", "current"], ["Jump 2", "205.0 m", "357.50 pts"]],
             link: "https://example.org/winter-cup", empty: null},
            // Only web addresses become links.
            {route: `u=ANNA&t=${t.autumn.id}&j=0`, id: t.autumn.id, position: "No jumps yet for ANNA.", results: [],
             link: null, empty: "No results yet."},
            {route: `t=${t.spring.id}`, id: t.spring.id, position: null, results: [], link: null,
             empty: "No results yet."},
        ];
        for (const c of cases) {
            await page.goto(`${server.base}web/#!/tournament_details?${c.route}`);
            await page.waitFor(`document.querySelector(".view.details")`);
            const shown = await page.evaluate(readDetails);
            assert.deepEqual({id: shown.id, position: shown.position, results: shown.results, link: shown.link,
                              empty: shown.empty},
                             {id: c.id, position: c.position, results: c.results, link: c.link, empty: c.empty},
                             c.route);
        }
        await page.goto(`${server.base}web/#!/tournament_details?t=${t.spring.id}`);
        await page.waitFor(`document.querySelector(".view.details")`);
        const spring = await page.evaluate(readDetails);
        assert.equal(spring.title, "Spring <Flight> & Co");
        assert.equal(spring.body, "<b>Not bold</b>");
        assert.equal(await page.evaluate(`document.querySelectorAll(".view.details h1 *, .body *").length`), 0);
        assertNoProblems(page);
    });

    it("follows hash changes without reloading, back and forth, and says when a tournament does not exist",
       async () => {
           await page.goto(`${server.base}web/#!/tournaments_list?u=${bojan.username}`);
           await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
           await page.evaluate(`window.sameDocument = true`);

           await page.click(`.tournament[data-id="${t.winter.id}"] a`);
           await page.waitFor(`document.querySelector(".view.details")?.dataset.id === "${t.winter.id}"`);
           assert.equal((await page.evaluate(readDetails)).position, "Place 2 with 357.50 pts");

           await page.click(".back a");
           await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
           assert.match(await page.evaluate(shownText), /Jumper: Bojan/);

           await page.evaluate(`history.back()`);
           await page.waitFor(`document.querySelector(".view.details")?.dataset.id === "${t.winter.id}"`);

           for (const query of [`t=999999`, `t=abc`, `t=`, `t=1%20OR%201=1`]) {
               await page.evaluate(`location.hash = "#!/tournament_details?u=Bojan&t=${t.winter.id}"`);
               await page.waitFor(`document.querySelector(".view.details")`);
               await page.evaluate(`location.hash = "#!/tournament_details?u=Bojan&${query}"`);
               await page.waitFor(`document.querySelector("#view").innerText.includes("This tournament does not exist.")`);
           }
           await page.evaluate(`location.hash = "#!/no_such_page"`);
           await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);

           assert.equal(await page.evaluate(`window.sameDocument`), true, "a route change reloaded the page");
           assertNoProblems(page, /status of 404 \(Not Found\) .*\/api\/web\/tournament\?/);
       });

    it("never lets a late answer paint over the page the player has moved on to", async () => {
        await page.goto(`${server.base}web/#!/tournaments_list?u=${bojan.username}`);
        await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
        const release = await page.holdNextRequest("*/api/web/tournament\\?*");
        await page.evaluate(`location.hash = "#!/tournament_details?u=Bojan&t=${t.winter.id}"`);
        await page.waitFor(`document.querySelector("#view").innerText.includes("Loading")`);
        await page.evaluate(`location.hash = "#!/tournaments_list?u=Bojan"`);
        await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
        await release();
        // Once the browser has the held answer, the page gets a moment to misuse it.
        await page.waitFor(`performance.getEntriesByType("resource").some((e) => e.name.includes("/api/web/tournament?"))`);
        await new Promise((resolve) => setTimeout(resolve, 200));
        assert.equal(await page.evaluate(`document.querySelector(".view.details")`), null);
        assert.equal(await page.evaluate(`document.querySelectorAll(".view.list .tournament").length`), 3);
        assertNoProblems(page);
    });

    it("sends a working service code to a registered address and answers the same for an unknown one",
       async () => {
           const before = server.mails().length;
           // Addresses are matched without regard to case.
           assert.equal(await lostProfile(page, server.base, "Bojan@Example.org"), SENT);
           await page.screenshot(path.join(shots, "lost_profile_sent.png"));
           const mails = server.mails();
           assert.equal(mails.length, before + 1);
           const mail = mails[mails.length - 1];
           assert.match(mail, /^To: bojan@example\.org\r$/m);
           const code = /service code: (\S+)/.exec(mail)?.[1];
           assert.ok(code, `no service code in the mail:\n${mail}`);

           // The code from the mail restores the profile, as the game's service page would send it.
           const restored = await server.post("api/service", gameData({key: code.toUpperCase()}));
           assert.equal(restored.status, 200);
           const answer = JSON.parse(restored.text);
           assert.equal(answer.type, 1);
           assert.equal(answer.data.username, bojan.username);
           assert.equal(answer.data.user_secret, bojan.user_secret);

           assert.equal(await lostProfile(page, server.base, "nobody@example.org"), SENT);
           assert.equal(server.mails().length, before + 1, "a mail went to an address without a profile");
           assertNoProblems(page);
       });

    it("refuses a malformed address and says so when the server holds back", async () => {
        const before = server.mails().length;
        // The first is refused by the form itself, the second by the server (no top-level domain).
        for (const address of ["not an address", "bojan@example"]) {
            assert.equal(await lostProfile(page, server.base, address), BAD_ADDRESS, address);
            assert.equal(await page.evaluate(`document.querySelector("#answer").className`), "message error");
        }
        await page.screenshot(path.join(shots, "lost_profile_error.png"));
        // Repeated asks from one address are rate-limited; the page must not report that as sent.
        let last = null;
        for (let attempt = 0; attempt < 10 && last !== "Too many attempts. Please wait a while before you try again.";
             attempt++) {
            last = await lostProfile(page, server.base, "nobody@example.org");
        }
        assert.equal(last, "Too many attempts. Please wait a while before you try again.");
        assert.equal(server.mails().length, before);
        assertNoProblems(page, /status of (400|429) .*\/api\/lost-profile$/);
    });
});

const nginx = findNginx();

describe("web pages behind the example TLS proxy under a prefix", {skip: !nginx && "nginx is not installed"}, () => {
    let server;
    let proxy;
    let browser;
    let page;
    let t;
    let base;

    before(async () => {
        server = await VorloServer.start({binary, webRoot, folder: path.join(scratch, "proxied")});
        t = await seed(server);
        proxy = await Nginx.start({executable: nginx, site: path.join(source, "server/deploy/nginx-vorlo-server.conf"),
                                   folder: path.join(scratch, "nginx"), upstreamPorts: [server.port]});
        base = `https://127.0.0.1:${proxy.httpsPort}/vorlo/`;
        browser = await Browser.launch({executable: chromium, extraArgs: ["--ignore-certificate-errors"]});
        page = await newUtcPage(browser);
    });

    after(async () => {
        await browser?.close();
        await proxy?.stop();
        await server?.stop();
    });

    it("opens the list at the base URL and a tournament from it", async () => {
        await page.goto(base);
        await page.waitFor(`document.querySelectorAll(".view.list .tournament").length === 3`);
        assert.equal(await page.evaluate(`location.pathname`), "/vorlo/web/");
        await page.click(`.tournament[data-id="${t.winter.id}"] a`);
        await page.waitFor(`document.querySelector(".view.details")?.dataset.id === "${t.winter.id}"`);
        assert.equal((await page.evaluate(readDetails)).standings.length, 3);
        assertNoProblems(page);
    });

    it("sends the lost-profile mail", async () => {
        assert.equal(await lostProfile(page, base, bojan.mail), SENT);
        assert.equal(server.mails().length, 1);
        assertNoProblems(page);
    });

    it("passes the game's raw Base64 query through and keeps secrets and addresses out of its log", async () => {
        // The standings request as the game formats it, spaces included. The game's secrets are letters,
        // digits and "-", which never give "+" or "/" in Base64; this asker's "~" and "?" do (it has no
        // profile, so it gets the standings without a place).
        let encoded = null;
        for (let i = 0; i < 9 && !encoded; i++) {
            const secret = `${"Q".repeat(i % 3)}~${"Q".repeat(Math.floor(i / 3))}?QQQQ`;
            const text = `{"tournament_id" : ${t.winter.id}, "jump_number" : 0, "user_secret" : "${secret}"}`;
            const candidate = Buffer.from(text).toString("base64");
            encoded = candidate.includes("+") && candidate.includes("/") ? candidate : null;
        }
        assert.ok(encoded, "no asker gives both + and / in Base64");
        const answer = await new Promise((resolve, reject) => {
            https.get(`${base}api/standings?data=${encoded}`, {ca: proxy.certificate()}, (response) => {
                let body = "";
                response.on("data", (chunk) => (body += chunk));
                response.on("end", () => resolve({status: response.statusCode, body}));
            }).on("error", reject);
        });
        assert.equal(answer.status, 200, answer.body);
        const standings = JSON.parse(answer.body);
        assert.deepEqual(standings, {standings: [{score: 393, username: "ANNA"}, {score: 357.5, username: "Bojan"},
                                                 {score: 136, username: "ŽIGA"}],
                                     total: 3, place: -1, jumps: 0, score: 0, tournament_id: t.winter.id});

        // nginx writes the line just after the answer has gone out.
        let log = proxy.accessLog();
        for (let i = 0; i < 100 && !log.includes("/vorlo/api/standings"); i++) {
            await new Promise((resolve) => setTimeout(resolve, 50));
            log = proxy.accessLog();
        }
        assert.match(log, /"GET \/vorlo\/api\/standings" 200 /);
        for (const secret of [encoded, "data=", bojan.mail, "?"]) {
            assert.ok(!log.includes(secret), `the proxy's access log holds ${secret}:\n${log}`);
        }
    });
});
