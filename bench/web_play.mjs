// The browser build's sizes and times, printed as figures against their aims:
//  - the download: what a first visit to /play/ fetches, gzip-compressed as the server sends it
//    (aim: at most 12 MB);
//  - the start-up: from the navigation to /play/ in headless Chromium to the game's second frame
//    presented (the first is the wait screen, the second the splash), against the desktop's
//    headless start-up from its spawn to "startup: ready" (aim: a ratio of at most 3);
//  - a frame in flight: the work of each main-loop frame of a jump's flight in a 1280 x 800 page
//    (aim: within the 16.7 ms of a frame at 60 frames a second), and the page's frame interval.
//
// Environment: VORLO_SERVER, VORLO_GAME (the desktop vorlo), VORLO_ASSETS, VORLO_PLAY, VORLO_SOURCE,
// VORLO_SCRATCH; RUNS (default 5).
import {spawn} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {Browser, findChromium} from "../server/tests/web/Browser.mjs";
import {GameCanvas} from "../server/tests/web/GameCanvas.mjs";
import {VorloServer} from "../server/tests/web/VorloServer.mjs";

const env = process.env;
const runs = Number(env.RUNS || 5);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];

// Wraps the page's Module as play.js makes it: every main-loop frame's start and end, timed.
const FRAME_HOOK = `(() => {
    window.vorloFrames = [];
    let module;
    Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set: (m) => {
            module = m;
            let start = 0;
            m.preMainLoop = () => { start = performance.now(); };
            m.postMainLoop = () => { window.vorloFrames.push([start, performance.now()]); };
        },
    });
})()`;

// The desktop game offline, as the splash needs no server: VORLO_SERVER here names the server program.
const gameEnv = {...env, VORLO_STARTUP_TIMES: "1"};
delete gameEnv.VORLO_SERVER;

function desktopStartup() {
    return new Promise((resolve, reject) => {
        const data = fs.mkdtempSync(path.join(env.VORLO_SCRATCH, "desktop-"));
        const started = process.hrtime.bigint();
        const child = spawn(env.VORLO_GAME, ["--headless", "--frames", "2", "--data-dir", data, "--assets", env.VORLO_ASSETS],
                            {env: gameEnv, stdio: ["ignore", "ignore", "pipe"]});
        let text = "";
        child.stderr.on("data", (chunk) => (text += chunk));
        child.on("exit", () => {
            const match = /startup: ready (\d+)/.exec(text);
            match ? resolve(Number(BigInt(match[1]) - started) / 1e6) : reject(new Error("no ready mark: " + text));
        });
    });
}

async function browserStartup(browser, url) {
    const page = await browser.newPage();
    await page.send("Page.addScriptToEvaluateOnNewDocument", {source: FRAME_HOOK});
    await page.send("Network.enable");
    await page.send("Network.setCacheDisabled", {cacheDisabled: true});
    const started = Date.now();
    await page.load(url);
    await page.waitFor(`window.vorloFrames.length >= 2`, 30000);
    const navigationStart = await page.evaluate(`performance.timeOrigin`);
    const secondFrameEnd = await page.evaluate(`performance.timeOrigin + window.vorloFrames[1][1]`);
    await page.send("Target.closeTarget", {targetId: (await page.send("Target.getTargetInfo")).targetInfo.targetId})
        .catch(() => {});
    return {ms: secondFrameEnd - navigationStart, wall: Date.now() - started};
}

async function flight(browser, url) {
    const page = await browser.newPage();
    await page.send("Emulation.setDeviceMetricsOverride", {width: 1280, height: 800, deviceScaleFactor: 1, mobile: false});
    await page.send("Page.addScriptToEvaluateOnNewDocument", {source: FRAME_HOOK});
    await page.load(url);
    await page.waitFor(`window.vorloFrames.length >= 2`, 30000);
    // 1280 x 800 is wider than 3:2: the height holds the 320 points.
    const game = new GameCanvas(page, 1280, 800);
    await sleep(1500);
    await game.tap(240, 160);
    await game.tap(240, 198);
    await game.tap(240, 160);
    await game.tap(100, 250, 1500);
    await game.tap(240, 160, 5200);
    await game.down(240, 160);
    await sleep(600);
    const from = await page.evaluate(`window.vorloFrames.length`);
    await sleep(1500);
    const frames = await page.evaluate(`window.vorloFrames.slice(${from})`);
    await game.up(240, 160);
    const work = frames.map(([s, e]) => e - s);
    const intervals = frames.slice(1).map(([s], i) => s - frames[i][0]);
    return {work, intervals};
}

const playRoot = env.VORLO_PLAY;
let compressed = 0;
let plain = 0;
for (const name of ["index.html", "play.js", "play.css", "vorlo.js", "vorlo.wasm", "vorlo.data"]) {
    plain += fs.statSync(path.join(playRoot, name)).size;
    const gz = path.join(playRoot, name + ".gz");
    compressed += fs.existsSync(gz) ? fs.statSync(gz).size : fs.statSync(path.join(playRoot, name)).size;
}
console.log(`download: ${(compressed / 1e6).toFixed(2)} MB compressed (${(plain / 1e6).toFixed(2)} MB plain); ` +
            `aim <= 12 MB: ratio ${(compressed / 12e6).toFixed(2)}`);

const server = await VorloServer.start({binary: env.VORLO_SERVER, webRoot: path.join(env.VORLO_SOURCE, "server/web"),
                                        folder: path.join(env.VORLO_SCRATCH, "bench"), playRoot});
const browser = await Browser.launch({executable: findChromium(), width: 960, height: 640});
try {
    const desktop = [];
    const web = [];
    for (let i = 0; i < runs; ++i) {
        desktop.push(await desktopStartup());
        web.push((await browserStartup(browser, server.base + "play/")).ms);
    }
    const ratio = median(web) / median(desktop);
    console.log(`start-up: browser ${median(web).toFixed(0)} ms to the splash, desktop headless ` +
                `${median(desktop).toFixed(0)} ms (medians of ${runs}); ratio ${ratio.toFixed(2)}, aim <= 3`);
    const {work, intervals} = await flight(browser, server.base + "play/");
    // The same browser's frame interval with nothing to do, for the machine's share of the interval.
    const blank = await browser.newPage();
    const idle = await blank.evaluate(`new Promise((resolve) => {
        const times = [];
        const tick = (t) => { times.push(t); times.length < 60 ? requestAnimationFrame(tick) : resolve(times); };
        requestAnimationFrame(tick);
    })`);
    const idleIntervals = idle.slice(1).map((t, i) => t - idle[i]);
    console.log(`flight, 1280 x 800: ${work.length} frames, work median ${median(work).toFixed(2)} ms, ` +
                `95th percentile ${quantile(work, 0.95).toFixed(2)} ms (budget 16.7 ms: ratio ` +
                `${(quantile(work, 0.95) / 16.7).toFixed(2)}); frame interval median ${median(intervals).toFixed(1)} ms ` +
                `(an empty page's: ${median(idleIntervals).toFixed(1)} ms)`);
} finally {
    await browser.close();
    await server.stop();
}
