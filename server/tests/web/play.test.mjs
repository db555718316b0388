// The game built for the browser, in a real headless Chromium against a real vorlo-server on
// loopback: the server hands out its files as a browser needs them, the splash draws, taps at the
// layout's places play a jump whose result the page writes to the console, the same record gives
// the same result in the native simulator, and a reload keeps the progress.
//
// Environment: VORLO_SERVER (the server program), VORLO_SIM (vorlo-sim), VORLO_PLAY (the browser
// build's folder), VORLO_SOURCE (the source tree), VORLO_SCRATCH (scratch folder).
import {after, before, describe, it} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {GameCanvas} from "./GameCanvas.mjs";
import {HEIGHT, PlaySession, WIDTH, openGame, playEnvironment} from "./PlaySession.mjs";

const env = playEnvironment(["VORLO_SERVER", "VORLO_SIM", "VORLO_PLAY", "VORLO_SOURCE", "VORLO_SCRATCH"]);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const JUMP_LINE = /^vorlo-jump \{/;

// The splash, the main page's SINGLE & HOT SEAT (touched, as on a phone), the classic page's JUMP, the
// new-jump page's tap to continue: the hill. Then the jump: the in-run started, the take-off held
// at the table's edge.
async function playOneJump(game) {
    await game.tap(240, 160);
    await game.touch(240, 198);
    await game.tap(240, 160);
    await game.tap(100, 250, 1500);
    const from = game.lines.length;
    await game.tap(240, 160, 5200);
    await game.hold(240, 160, 2300);
    return JSON.parse((await game.line(JUMP_LINE, 20000, from)).slice("vorlo-jump ".length));
}

// Opened on a tournament, the splash leads to the sign-up form: filled in field by field and sent, it
// leads to the tournaments.
async function signUp(game, fields) {
    await game.tap(240, 160, 2500);
    const rows = [244, 196, 148, 100, 52];
    for (const [i, text] of fields.entries()) {
        await game.tap(240, rows[i], 300);
        await game.type(text);
        await sleep(300);
    }
    await game.tap(454, 240, 4000);
}


describe("the game in the browser", () => {
    let session;
    let server;
    let browser;
    let page;
    let game;

    before(async () => {
        session = await PlaySession.start(env, "play");
        ({server, browser} = session);
        page = await browser.newPage();
        game = new GameCanvas(page, WIDTH, HEIGHT);
    });

    after(async () => {
        // Also what came after a test's last look (a sanitizer-checked build's reports).
        assert.deepEqual((await session?.stop()) ?? [], []);
    });

    it("is served with its content types, a gzip copy to those who accept it, and entity tags", async () => {
        const cases = [
            {file: "", type: "text/html; charset=utf-8"},
            {file: "vorlo.js", type: "text/javascript; charset=utf-8"},
            {file: "vorlo.wasm", type: "application/wasm"},
            {file: "vorlo.data", type: "application/octet-stream"},
        ];
        for (const {file, type} of cases) {
            const plain = fs.readFileSync(path.join(env.VORLO_PLAY, file || "index.html"));
            // fetch() would unpack the gzip copy itself; the raw bytes tell what was sent.
            const zipped = await fetch(server.base + "play/" + file, {headers: {"Accept-Encoding": "gzip"}});
            assert.equal(zipped.status, 200, file);
            assert.equal(zipped.headers.get("content-type"), type, file);
            assert.equal(zipped.headers.get("content-encoding"), "gzip", file);
            assert.equal(zipped.headers.get("cache-control"), "no-cache", file);
            const tag = zipped.headers.get("etag");
            assert.match(tag ?? "", /^"\d+-\d+"$/, file);
            const again = await fetch(server.base + "play/" + file,
                                      {headers: {"Accept-Encoding": "gzip", "If-None-Match": tag}});
            assert.equal(again.status, 304, file);
            assert.equal((await again.arrayBuffer()).byteLength, 0, file);
            const refused = await fetch(server.base + "play/" + file, {headers: {"Accept-Encoding": "gzip;q=0"}});
            assert.equal(refused.headers.get("content-encoding"), null, file);
            assert.ok(Buffer.from(await refused.arrayBuffer()).equals(plain), `${file} sent unpacked`);
            assert.notEqual(refused.headers.get("etag"), tag, `${file}: each copy its own tag`);
        }
        const raw = zlib.gunzipSync(fs.readFileSync(path.join(env.VORLO_PLAY, "vorlo.wasm.gz")));
        assert.ok(raw.equals(fs.readFileSync(path.join(env.VORLO_PLAY, "vorlo.wasm"))), "the gzip copy is the file's");
        const folder = await fetch(server.base + "play?t=3", {redirect: "manual"});
        assert.equal(folder.status, 302);
        assert.equal(folder.headers.get("location"), "/play/?t=3");
        const missing = await fetch(server.base + "play/../vorlo.db");
        assert.equal(missing.status, 404);
        const policy = zipped => zipped.headers.get("content-security-policy");
        assert.match(policy(await fetch(server.base + "play/")), /script-src 'self' 'wasm-unsafe-eval'/);
        assert.doesNotMatch(policy(await fetch(server.base + "web/")), /wasm-unsafe-eval/);
    });

    it("draws the splash", async () => {
        await openGame(page, server.base + "play/");
        await game.line(/settings: /, 20000);
        // A blank canvas has one colour; the splash has its logo, figures and texts.
        let colours = 0;
        for (let i = 0; i < 40 && colours < 200; ++i) {
            await sleep(250);
            colours = await game.colours();
        }
        assert.ok(colours >= 200, `the splash shows ${colours} colours`);
        assert.deepEqual(page.problems, []);
    });

    it("plays a jump from taps, and its record gives the same result in the native simulator", async () => {
        const jump = await playOneJump(game);
        assert.ok(jump.distance > 0, `a jump of ${jump.distance} m`);
        assert.equal(typeof jump.points, "number");
        const record = await game.file("/vorlo/replays/last.replay");
        assert.ok(record, "the jump's record is in the data folder");
        const file = path.join(env.VORLO_SCRATCH, "browser.replay");
        fs.writeFileSync(file, record);
        const native = JSON.parse(execFileSync(env.VORLO_SIM, ["--replay", file], {encoding: "utf8"}));
        assert.deepEqual(Object.keys(jump).sort(), Object.keys(native).sort());
        assert.equal(jump.distance, native.distance);
        assert.equal(jump.points, native.points);
        assert.deepEqual(jump, native, "the whole jump, events and state hash included, is the same");
        assert.deepEqual(page.problems, []);
    });

    it("keeps the progress over a reload and a closed tab", async () => {
        await page.waitFor(`Module.vorloPersisting() === false`, 10000);
        const before = await game.file("/vorlo/settings.dat");
        assert.ok(before && before.length > 0, "the progress was saved");
        const from = game.lines.length;
        // The progress is read before the first frame: once the game runs, it has read it.
        await openGame(page, server.base + "play/");
        const afterReload = await game.file("/vorlo/settings.dat");
        assert.ok(afterReload && afterReload.equals(before), "the same progress after the reload");
        assert.equal(game.lines.slice(from).some((l) => /no settings file/.test(l)), false,
                     "the game found its progress");
        assert.ok(await game.file("/vorlo/replays/last.replay"), "the jump's record is kept too");
        // A tab closed and a new one opened: the same progress again.
        await page.send("Page.close");
        page = await browser.newPage();
        game = new GameCanvas(page, WIDTH, HEIGHT);
        await openGame(page, server.base + "play/");
        const afterClose = await game.file("/vorlo/settings.dat");
        assert.ok(afterClose && afterClose.equals(before), "the same progress after the tab was closed");
        assert.equal(game.lines.some((l) => /no settings file/.test(l)), false);
    });

    it("follows the page's size", async () => {
        await page.send("Emulation.setDeviceMetricsOverride", {width: 600, height: 800, deviceScaleFactor: 1,
                                                               mobile: false});
        await page.waitFor(`canvas.width === 600 && canvas.height === 800`, 5000);
        await sleep(500);
        assert.ok(await game.colours() >= 200, "the game draws in the new size");
        assert.deepEqual(page.problems, []);
    });
});

describe("a tournament played in the browser", () => {
    let session;
    let server;
    let browser;
    let page;
    let game;
    let tournament;
    let counted;

    before(async () => {
        session = await PlaySession.start(env, "tournament");
        ({server, browser} = session);
        const now = Math.floor(Date.now() / 1000);
        // The server plays every uploaded record again before it counts the jump.
        const add = (title, sort) => Number(server.admin("tournament", "add", "--title", title, "--type", "3",
                                                         "--start", String(now - 3600), "--end", String(now + 86400),
                                                         "--body", "Three jumps.", "--url", "", "--sort", String(sort),
                                                         "--verify", "required"));
        // Listed first, so that only the page's ?t= makes the game choose the other.
        add("Other Cup", 1);
        tournament = add("Browser Cup", 2);
        page = await browser.newPage();
        game = new GameCanvas(page, WIDTH, HEIGHT);
    });

    after(async () => {
        // Also what came after a test's last look (a sanitizer-checked build's reports).
        assert.deepEqual((await session?.stop()) ?? [], []);
    });

    it("opened on a tournament, signs up and counts a jump there whose record the server checked", async () => {
        // As the tournament page's PLAY opens it.
        await openGame(page, `${server.base}play/?t=${tournament}`);
        await sleep(2000);
        await signUp(game, ["Mia", "Berg", "mia@example.org", "MiaB", "SLOVENIA"]);
        // The tournament's panel: JUMP 1/3, then the in-run and the take-off as in a classic game.
        await game.tap(405, 40, 2000);
        const from = game.lines.length;
        await game.tap(240, 160, 5200);
        await game.hold(240, 160, 2300);
        counted = JSON.parse((await game.line(JUMP_LINE, 20000, from)).slice("vorlo-jump ".length));
        assert.ok(counted.events.some((e) => e.name === "EVENT_JUMP_END_FOR_TOURNAMENT"), "a counted jump");
        let answer = null;
        for (let i = 0; i < 100; ++i) {
            answer = await (await fetch(`${server.base}api/web/tournament?t=${tournament}&u=MiaB`)).json();
            if (answer.standings.length > 0) {
                break;
            }
            await sleep(200);
        }
        assert.equal(answer.standings.length, 1, "the jump reached the standings");
        const [row] = answer.standings;
        assert.deepEqual({username: row.username, jumps: row.jumps, checked: row.checked, replay: row.replay},
                         {username: "MIAB", jumps: 1, checked: true, replay: true});
        assert.equal(Math.fround(answer.you.results[0].distance), Math.fround(counted.distance));
        assert.equal(Math.fround(row.score), Math.fround(counted.points));
        assert.deepEqual(page.problems, []);
    });

    it("plays the best counted jump again on the tournament page", async () => {
        const web = await browser.newPage();
        const viewer = new GameCanvas(web, WIDTH, HEIGHT);
        await web.goto(`${server.base}web/#!/tournament_details?u=MiaB&t=${tournament}`);
        await web.waitFor(`document.querySelector("table.standings button.watch") !== null`, 10000);
        const play = await web.evaluate(`document.querySelector(".view.details p.play a").href`);
        assert.equal(play, `${server.base}play/?t=${tournament}`);
        await web.click("table.standings button.watch");
        await web.waitFor(`document.querySelector(".watching iframe.game") !== null`);
        const watched = JSON.parse((await viewer.line(JUMP_LINE, 30000)).slice("vorlo-jump ".length));
        assert.deepEqual(watched, counted, "the page plays the counted jump itself");
        const src = await web.evaluate(`document.querySelector(".watching iframe.game").src`);
        assert.equal(new URL(src).searchParams.get("replay"), `/api/web/replay?t=${tournament}&u=MIAB`);
        await web.click(".watching button.close");
        assert.equal(await web.evaluate(`document.querySelector(".watching")`), null);
        assert.deepEqual(web.problems, []);
    });

    it("plays it at a quarter of the speed while the mouse button, Space or a finger is held, to the same result",
       async () => {
        const web = await browser.newPage();
        const viewer = new GameCanvas(web, WIDTH, HEIGHT);
        await web.goto(`${server.base}web/#!/tournament_details?u=MiaB&t=${tournament}`);
        await web.waitFor(`document.querySelector("table.standings button.watch") !== null`, 10000);
        await web.click("table.standings button.watch");
        // The record's own line comes just before its first round starts.
        await viewer.line(JUMP_LINE, 30000);
        const from = viewer.lines.length;
        const at = await web.evaluate(`(() => {
            const r = document.querySelector(".watching iframe.game").getBoundingClientRect();
            return {x: r.left + r.width / 2, y: r.top + r.height / 2};
        })()`);
        // Held one way after the other, each for the same few seconds: the whole of it, in seconds.
        let held = 0;
        const hold = async (down, up, ms) => {
            const started = Date.now();
            await down();
            await sleep(ms);
            await up();
            held += (Date.now() - started) / 1000;
            await sleep(500);
        };
        await sleep(2000);
        await web.send("Input.dispatchMouseEvent", {type: "mouseMoved", ...at});
        const mouse = (type) => web.send("Input.dispatchMouseEvent", {type, ...at, button: "left", clickCount: 1});
        await hold(() => mouse("mousePressed"), () => mouse("mouseReleased"), 3000);
        const space = {key: " ", code: "Space", windowsVirtualKeyCode: 32};
        await hold(() => web.send("Input.dispatchKeyEvent", {type: "keyDown", ...space, text: " "}),
                   () => web.send("Input.dispatchKeyEvent", {type: "keyUp", ...space}), 3000);
        await hold(() => web.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [at]}),
                   () => web.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []}), 3000);
        const round = JSON.parse((await viewer.line(/^vorlo-replay \{/, 60000, from)).slice("vorlo-replay ".length));
        // The same jump to its end, however it was shown.
        assert.equal(round.steps, counted.frames);
        assert.equal(Math.fround(round.distance), Math.fround(counted.distance));
        assert.equal(Math.fround(round.points), Math.fround(counted.points));
        // The game's frames while held came to about the time held, all holds together (a loaded
        // machine's late frames may count for less; any one hold lost fails), and played a quarter
        // of the steps a second of the others.
        assert.ok(round.slowSeconds > 0.8 * held && round.slowSeconds < 1.2 * held,
                  `held ${held} s, slow motion for ${round.slowSeconds} s`);
        const normal = (round.steps - round.slowSteps) / (round.seconds - round.slowSeconds);
        const slow = round.slowSteps / round.slowSeconds;
        assert.ok(normal / slow > 3.2 && normal / slow < 4.8, `${normal} steps a second, held ${slow}`);
        assert.deepEqual(web.problems, []);
    });
});
