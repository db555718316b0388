// A real vorlo-server on a loopback port the server picks itself, with a fresh SQLite database (or the
// database given) and outbox in a scratch folder, plus the two ways the tests feed it: the admin
// command line and the game's own requests (JSON in standard Base64, sent unencoded as "data=").
import {spawn, execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {stopChild} from "./Processes.mjs";

const START_TIMEOUT_MS = 15000;

export const gameData = (value) => "data=" + Buffer.from(JSON.stringify(value), "utf8").toString("base64");

export class VorloServer {
    // db: a database URL; a fresh SQLite file in folder by default. playRoot: the game built for the
    // browser, if it is to be served.
    static async start({binary, webRoot, folder, db = `sqlite:${path.join(folder, "vorlo.db")}`, playRoot = null}) {
        fs.mkdirSync(folder, {recursive: true});
        const outbox = path.join(folder, "outbox");
        const args = ["--listen", "127.0.0.1:0", "--db", db, "--web-root", webRoot, "--outbox", outbox];
        if (playRoot) {
            args.push("--play-root", playRoot);
        }
        const child = spawn(binary, args, {stdio: ["ignore", "pipe", "pipe"]});
        const server = new VorloServer(child, binary, db, outbox);
        try {
            server.port = await server.listeningPort();
        } catch (e) {
            await server.stop();
            throw e;
        }
        server.base = `http://127.0.0.1:${server.port}/`;
        return server;
    }

    constructor(child, binary, db, outbox) {
        this.child = child;
        this.binary = binary;
        this.db = db;
        this.outbox = outbox;
        this.stdout = "";
        this.stderr = "";
        child.stdout.on("data", (chunk) => (this.stdout += chunk));
        child.stderr.on("data", (chunk) => (this.stderr += chunk));
    }

    // The server prints the address it took once it listens.
    listeningPort() {
        return new Promise((resolve, reject) => {
            const fail = (why) => {
                clearTimeout(timer);
                clearInterval(poll);
                reject(new Error(`vorlo-server did not start: ${why}\n${this.stdout}${this.stderr}`));
            };
            const timer = setTimeout(() => fail(`no listening line within ${START_TIMEOUT_MS} ms`), START_TIMEOUT_MS);
            const poll = setInterval(() => {
                const match = /vorlo-server listening on 127\.0\.0\.1:(\d+)/.exec(this.stdout);
                if (match) {
                    clearTimeout(timer);
                    clearInterval(poll);
                    resolve(Number(match[1]));
                }
            }, 20);
            this.child.once("exit", (code, signal) => fail(`it ended (${code ?? signal})`));
        });
    }

    admin(...args) {
        return execFileSync(this.binary, ["admin", "--db", this.db, ...args], {encoding: "utf8"}).trim();
    }

    async post(route, body) {
        const response = await fetch(this.base + route, {method: "POST", body,
                                                         headers: {"Content-Type": "application/x-www-form-urlencoded"}});
        return {status: response.status, text: await response.text()};
    }

    async signUp(profile) {
        const answer = await this.post("api/signup", gameData(profile));
        if (answer.status !== 200) {
            throw new Error(`sign-up of ${profile.username} answered ${answer.status}: ${answer.text}`);
        }
    }

    async jump(results) {
        const answer = await this.post("api/jump", gameData(results));
        if (answer.status !== 200) {
            throw new Error(`jump upload answered ${answer.status}: ${answer.text}`);
        }
        return JSON.parse(answer.text);
    }

    mails() {
        return fs.readdirSync(this.outbox).filter((name) => name.endsWith(".eml")).sort()
            .map((name) => fs.readFileSync(path.join(this.outbox, name), "utf8"));
    }

    async stop() {
        await stopChild(this.child, () => this.child.kill("SIGTERM"));
    }
}
