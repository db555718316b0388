// The game built for the browser and what it reaches of the machine, in a real headless Chromium
// against a real vorlo-server on loopback: the loudspeakers (only after the player's first tap, as
// browsers allow), a download of the share card, the page's fullscreen and a gamepad.
//
// Environment: VORLO_SERVER (the server program), VORLO_PLAY (the browser build's folder),
// VORLO_SOURCE (the source tree), VORLO_SCRATCH (scratch folder).
import {after, before, describe, it} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {AudioTap} from "./AudioTap.mjs";
import {GameCanvas} from "./GameCanvas.mjs";
import {A, B, GamepadStandIn} from "./GamepadStandIn.mjs";
import {HEIGHT, PlaySession, WIDTH, openGame, playEnvironment} from "./PlaySession.mjs";

const env = playEnvironment(["VORLO_SERVER", "VORLO_PLAY", "VORLO_SOURCE", "VORLO_SCRATCH"]);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// From the main page: SINGLE & HOT SEAT, the classic page's JUMP, the new-jump page's tap to
// continue: the hill, before the in-run.
async function mainToHill(game) {
    await game.touch(240, 198);
    await game.tap(240, 160);
    await game.tap(100, 250, 1500);
}

describe("the game's sound in the browser", () => {
    let session;
    let server;
    let browser;
    let page;
    let game;
    let tap;

    before(async () => {
        session = await PlaySession.start(env, "sound");
        ({server, browser} = session);
        page = await browser.newPage();
        tap = await AudioTap.install(page);
        game = new GameCanvas(page, WIDTH, HEIGHT);
    });

    after(async () => {
        // Also what came after a test's last look (a sanitizer-checked build's reports).
        assert.deepEqual((await session?.stop()) ?? [], []);
    });

    it("plays nothing before the first tap, then the fanfare and the in-run", async () => {
        await openGame(page, server.base + "play/");
        await game.line(/settings: /, 20000);
        // The game opens its sound device and starts its fanfare as it starts.
        await page.waitFor(`window.vorloHeard.contexts.length > 0`, 10000);
        await sleep(1500);
        let heard = await tap.heard();
        assert.deepEqual(heard.contexts, ["suspended"], "no sound before the player's first gesture");
        assert.equal(heard.frames, 0);
        // The splash's tap: the held-back fanfare is heard.
        await game.tap(240, 160, 0);
        await page.waitFor(`window.vorloHeard.loud > 1000`, 5000);
        heard = await tap.heard();
        assert.deepEqual(heard.contexts, ["running"]);
        await mainToHill(game);
        await tap.reset();
        await game.tap(240, 160, 2500);
        heard = await tap.heard();
        assert.ok(heard.frames > 0 && heard.loud > 1000, `the in-run is heard: ${JSON.stringify(heard)}`);
        assert.deepEqual(page.problems, []);
    });

    it("is silent with the sound switched off", async () => {
        await openGame(page, server.base + "play/");
        await page.waitFor(`window.vorloHeard.contexts.length > 0`, 10000);
        await sleep(1000);
        await game.tap(240, 160);
        // The main page's sound switch, while the fanfare still sounds.
        await game.tap(408, 122, 300);
        await tap.reset();
        await mainToHill(game);
        await game.tap(240, 160, 2500);
        const heard = await tap.heard();
        assert.deepEqual(heard.contexts, ["running"]);
        // A few seconds of output went out, all of it silence.
        assert.ok(heard.frames > 48000, `sound went out: ${JSON.stringify(heard)}`);
        assert.equal(heard.loud, 0, `nothing heard: ${JSON.stringify(heard)}`);
        assert.ok(heard.peak < 0.001, `nothing heard: ${JSON.stringify(heard)}`);
        assert.deepEqual(page.problems, []);
    });
});

describe("the share card in the browser", () => {
    let session;
    let server;
    let browser;
    let page;
    let game;
    let downloads;

    before(async () => {
        session = await PlaySession.start(env, "share");
        ({server, browser} = session);
        downloads = fs.mkdtempSync(path.join(env.VORLO_SCRATCH, "downloads-"));
        await browser.send("Browser.setDownloadBehavior", {behavior: "allowAndName", downloadPath: downloads,
                                                           eventsEnabled: true});
        page = await browser.newPage();
        game = new GameCanvas(page, WIDTH, HEIGHT);
    });

    after(async () => {
        // Also what came after a test's last look (a sanitizer-checked build's reports).
        assert.deepEqual((await session?.stop()) ?? [], []);
    });

    it("is offered as a download of the card the game drew after a jump", async () => {
        await openGame(page, server.base + "play/");
        await game.line(/settings: /, 20000);
        await game.tap(240, 160);
        await mainToHill(game);
        const from = game.lines.length;
        await game.tap(240, 160, 5200);
        await game.hold(240, 160, 2300);
        const jump = JSON.parse((await game.line(/^vorlo-jump \{/, 20000, from)).slice("vorlo-jump ".length));
        // The standings, a tap to continue, then the next-jump page's share button.
        await sleep(5000);
        await game.tap(240, 160, 1500);
        const events = [];
        const stop = browser.watch((message) => {
            if (message.method === "Browser.downloadWillBegin" || message.method === "Browser.downloadProgress") {
                events.push(message);
            }
        });
        await game.tap(454, 160, 0);
        const deadline = Date.now() + 10000;
        while (!events.some((e) => e.params.state === "completed" || e.params.state === "canceled") &&
               Date.now() < deadline) {
            await sleep(100);
        }
        stop();
        const begun = events.find((e) => e.method === "Browser.downloadWillBegin");
        assert.ok(begun, "a download began");
        // The card's name tells the distance flown.
        assert.match(begun.params.suggestedFilename, new RegExp(`_${jump.distance.toFixed(1)}m\\.png$`));
        const done = events.find((e) => e.params.state === "completed");
        assert.ok(done, `the download completed: ${JSON.stringify(events.map((e) => e.params.state))}`);
        const bytes = fs.readFileSync(path.join(downloads, begun.params.guid));
        assert.equal(done.params.totalBytes, bytes.length);
        assert.ok(bytes.equals(await game.file("/vorlo/screenShot.png")), "the card the game drew, byte for byte");
        // A PNG the browser decodes, of the card's size: the page's 480 x 320 points at the art's 2.4
        // pixels a point.
        assert.ok(bytes.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])), "a PNG signature");
        const size = await page.evaluate(`(async () => {
            const image = new Image();
            image.src = "data:image/png;base64,${bytes.toString("base64")}";
            await image.decode();
            return {width: image.naturalWidth, height: image.naturalHeight};
        })()`);
        assert.deepEqual(size, {width: 1152, height: 768});
        assert.deepEqual({width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)}, size);
        assert.deepEqual(page.problems, []);
    });
});

describe("the fullscreen key and a gamepad in the browser", () => {
    let session;
    let server;
    let browser;
    let page;
    let game;
    let pad;

    before(async () => {
        session = await PlaySession.start(env, "devices");
        ({server, browser} = session);
        page = await browser.newPage();
        pad = await GamepadStandIn.install(page);
        game = new GameCanvas(page, WIDTH, HEIGHT);
        await openGame(page, server.base + "play/");
        await game.line(/settings: /, 20000);
        await game.tap(240, 160);
    });

    after(async () => {
        // Also what came after a test's last look (a sanitizer-checked build's reports).
        assert.deepEqual((await session?.stop()) ?? [], []);
    });

    // Pressed for a moment, as a person presses it: the game asks for the screen in the frame after
    // the key went down, and the browser grants it in the handling of the key's release.
    const f11 = async () => {
        for (const type of ["keyDown", "keyUp"]) {
            await page.send("Input.dispatchKeyEvent", {type, key: "F11", code: "F11", windowsVirtualKeyCode: 122,
                                                       nativeVirtualKeyCode: 122});
            await sleep(100);
        }
    };
    const fullscreen = `document.fullscreenElement === canvas`;
    const windowed = `document.fullscreenElement === null && canvas.width === ${WIDTH}`;

    it("F11 puts the game on the whole screen and back, also after the browser left it", async () => {
        await f11();
        await page.waitFor(fullscreen);
        // The game draws in the screen's size.
        await page.waitFor(`canvas.width === screen.width && canvas.height === screen.height`);
        await f11();
        await page.waitFor(windowed);
        await f11();
        await page.waitFor(fullscreen);
        // As Esc in a browser does.
        await page.evaluate(`document.exitFullscreen().then(() => true)`);
        await page.waitFor(windowed);
        await f11();
        await page.waitFor(fullscreen);
        await f11();
        await page.waitFor(windowed);
        assert.deepEqual(page.problems, []);
    });

    it("a gamepad pauses the game on the hill, resumes it and plays a jump", async () => {
        await pad.plugIn();
        await mainToHill(game);
        // The pause's light veil over the hill, B as Esc, A as Space (its RESUME).
        const veil = `Math.min(r, g, b) >= 205 && Math.max(r, g, b) - Math.min(r, g, b) <= 16`;
        const onHill = await game.share(veil);
        await pad.press(B);
        await sleep(800);
        const paused = await game.share(veil);
        await pad.press(A);
        await sleep(800);
        const resumed = await game.share(veil);
        // Runs gave about 0.4 to 0.6 on the hill and 0.7 to 0.9 under the veil.
        assert.ok(paused > onHill + 0.2, `B pauses: ${onHill} of the hill light, ${paused} paused`);
        assert.ok(resumed < paused - 0.2, `A resumes: ${paused} paused, ${resumed} after A`);
        // A for the finger: the in-run, then held from the take-off.
        const from = game.lines.length;
        await pad.press(A, 50);
        await sleep(5200);
        await pad.press(A, 2300);
        const jump = JSON.parse((await game.line(/^vorlo-jump \{/, 20000, from)).slice("vorlo-jump ".length));
        assert.ok(jump.distance > 0, `a jump of ${jump.distance} m`);
        assert.deepEqual(page.problems, []);
    });
});
