// A headless Chromium driven through its DevTools protocol over a pipe (file descriptors 3 and 4,
// one JSON message per NUL-terminated chunk): no network port, no extra packages.
import {spawn, execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {Page} from "./Page.mjs";
import {stopChild} from "./Processes.mjs";

const COMMAND_TIMEOUT_MS = 15000;

export function findChromium() {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
        } catch (e) {
            // not this one
        }
    }
    return null;
}

export class Browser {
    static async launch({executable, width = 640, height = 400, extraArgs = []}) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorlo-chromium-"));
        const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                      "--disable-background-networking", "--disable-component-update", "--disable-sync",
                      "--hide-scrollbars", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
                      `--window-size=${width},${height}`, ...extraArgs];
        // Chromium's sandbox refuses to start as root; everywhere else it stays on.
        if (process.getuid && process.getuid() === 0) {
            args.push("--no-sandbox");
        }
        args.push("about:blank");
        const child = spawn(executable, args, {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"]});
        const browser = new Browser(child, profile, width, height);
        await browser.send("Browser.getVersion");
        return browser;
    }

    constructor(child, profile, width, height) {
        this.child = child;
        this.profile = profile;
        this.width = width;
        this.height = height;
        this.nextId = 1;
        this.pending = new Map();
        this.waiters = [];
        this.received = Buffer.alloc(0);
        this.stderr = "";
        // Every tab's sanitizer reports (see Page), also of tabs closed since.
        this.sanitizerReports = [];
        child.stdio[2].on("data", (chunk) => {
            this.stderr = (this.stderr + chunk.toString()).slice(-4000);
        });
        child.stdio[4].on("data", (chunk) => this.receive(chunk));
        child.on("exit", (code, signal) => this.failAll(new Error(`chromium ended (${code ?? signal}): ${this.stderr}`)));
    }

    receive(chunk) {
        this.received = Buffer.concat([this.received, chunk]);
        let end;
        while ((end = this.received.indexOf(0)) >= 0) {
            const message = JSON.parse(this.received.subarray(0, end).toString("utf8"));
            this.received = this.received.subarray(end + 1);
            this.dispatch(message);
        }
    }

    dispatch(message) {
        if (message.id !== undefined) {
            const call = this.pending.get(message.id);
            if (call) {
                this.pending.delete(message.id);
                clearTimeout(call.timer);
                if (message.error) {
                    call.reject(new Error(`${call.method}: ${message.error.message}`));
                } else {
                    call.resolve(message.result);
                }
            }
            return;
        }
        for (const waiter of [...this.waiters]) {
            waiter(message);
        }
    }

    failAll(error) {
        for (const call of this.pending.values()) {
            clearTimeout(call.timer);
            call.reject(error);
        }
        this.pending.clear();
    }

    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        const message = {id, method, params};
        if (sessionId) {
            message.sessionId = sessionId;
        }
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.pending.delete(id);
                reject(new Error(`${method}: no answer from chromium within ${COMMAND_TIMEOUT_MS} ms`));
            }, COMMAND_TIMEOUT_MS);
            this.pending.set(id, {method, resolve, reject, timer});
            this.child.stdio[3].write(JSON.stringify(message) + "\0");
        });
    }

    // Calls listener(message) for every event until the returned function is called.
    watch(listener) {
        this.waiters.push(listener);
        return () => {
            this.waiters = this.waiters.filter((w) => w !== listener);
        };
    }

    async newPage() {
        const {targetId} = await this.send("Target.createTarget", {url: "about:blank"});
        const {sessionId} = await this.send("Target.attachToTarget", {targetId, flatten: true});
        const page = new Page(this, sessionId);
        await page.init(this.width, this.height);
        return page;
    }

    async close() {
        await stopChild(this.child, () => this.send("Browser.close").catch(() => {}));
        fs.rmSync(this.profile, {recursive: true, force: true});
    }
}
