// What every test of the browser build starts from: the environment tools/web/test.sh hands over, a
// real vorlo-server that serves the build from a scratch folder of its own, and a headless Chromium.
import assert from "node:assert/strict";
import path from "node:path";
import {Browser, findChromium} from "./Browser.mjs";
import {VorloServer} from "./VorloServer.mjs";

export const WIDTH = 960;
export const HEIGHT = 640;

// The environment's folders and programs, each of which must be set.
export function playEnvironment(names) {
    const env = {};
    for (const name of names) {
        env[name] = process.env[name];
        assert.ok(env[name], `${name} must be set`);
    }
    return env;
}

export class PlaySession {
    // The server on the scratch folder `name`, then the browser; a browser that cannot start stops
    // the server again, so no process outlives a failed start.
    static async start(env, name) {
        const chromium = findChromium();
        assert.ok(chromium, "chromium is not installed (tools/deps.txt lists it)");
        const session = new PlaySession();
        session.server = await VorloServer.start({binary: env.VORLO_SERVER,
                                                  webRoot: path.join(env.VORLO_SOURCE, "server/web"),
                                                  folder: path.join(env.VORLO_SCRATCH, name),
                                                  playRoot: env.VORLO_PLAY});
        // No flag that lets pages play sound without a gesture: a page must wait for the player's.
        try {
            session.browser = await Browser.launch({executable: chromium, width: WIDTH, height: HEIGHT});
        } catch (error) {
            await session.server.stop();
            throw error;
        }
        return session;
    }

    // Closes both; what a sanitizer-checked build reported, also after a test's last look.
    async stop() {
        const reports = this.browser?.sanitizerReports ?? [];
        await this.browser?.close();
        await this.server?.stop();
        return reports;
    }
}

// Opens the game's page and waits until its program runs.
export async function openGame(page, url) {
    await page.goto(url);
    await page.waitFor(`typeof Module === "object" && Module.calledRun === true`, 30000);
}
