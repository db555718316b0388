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
import {Browser, findChromium} from "./Browser.mjs";
import {GameCanvas} from "./GameCanvas.mjs";
import {VorloServer} from "./VorloServer.mjs";

const env = {};
for (const name of ["VORLO_SERVER", "VORLO_PLAY", "VORLO_SOURCE", "VORLO_SCRATCH"]) {
    env[name] = process.env[name];
    assert.ok(env[name], `${name} must be set`);
}
const chromium = findChromium();
assert.ok(chromium, "chromium is not installed (tools/deps.txt lists it)");

const WIDTH = 960;
const HEIGHT = 640;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openGame(page, url) {
    await page.goto(url);
    await page.waitFor(`typeof Module === "object" && Module.calledRun === true`, 30000);
}

// From the main page: SINGLE & HOT SEAT, the classic page's JUMP, the new-jump page's tap to
// continue: the hill, before the in-run.
async function mainToHill(game) {
    await game.touch(240, 198);
    await game.tap(240, 160);
    await game.tap(100, 250, 1500);
}

describe("the game's sound in the browser", () => {
    let server;
    let browser;
    let page;
    let game;
    let tap;

    before(async () => {
        server = await VorloServer.start({binary: env.VORLO_SERVER, webRoot: path.join(env.VORLO_SOURCE, "server/web"),
                                          folder: path.join(env.VORLO_SCRATCH, "sound"), playRoot: env.VORLO_PLAY});
        // No flag that lets pages play without a gesture: the page must wait for the player's.
        browser = await Browser.launch({executable: chromium, width: WIDTH, height: HEIGHT});
        page = await browser.newPage();
        tap = await AudioTap.install(page);
        game = new GameCanvas(page, WIDTH, HEIGHT);
    });

    after(async () => {
        await browser?.close();
        await server?.stop();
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
