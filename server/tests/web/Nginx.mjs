// Runs the shipped example nginx site in a scratch folder: same file, with only its listen ports,
// certificate, log path and upstream port replaced, and a self-signed certificate made for the run.
import {spawn, execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {freePort, waitForPort} from "./Ports.mjs";
import {stopChild} from "./Processes.mjs";

export function findNginx() {
    for (const candidate of ["/usr/sbin/nginx", "/usr/local/sbin/nginx"]) {
        if (fs.existsSync(candidate)) {
            return candidate;
        }
    }
    return null;
}

function replaceOrFail(text, pattern, replacement) {
    if (!pattern.test(text)) {
        throw new Error(`the nginx site has no line matching ${pattern}`);
    }
    return text.replace(pattern, replacement);
}

export class Nginx {
    // upstreamPorts: the vorlo-server instances behind it.
    static async start({executable, site, folder, upstreamPorts}) {
        fs.mkdirSync(folder, {recursive: true});
        // The worker processes run as another user and must reach their temporary folders.
        fs.chmodSync(folder, 0o755);
        const cert = path.join(folder, "cert.pem");
        const key = path.join(folder, "key.pem");
        execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert], {stdio: "ignore"});
        const httpPort = await freePort();
        const httpsPort = await freePort();
        let text = fs.readFileSync(site, "utf8");
        text = text.replace(/^\s*listen \[::\]:.*$/gm, "");
        text = replaceOrFail(text, /listen 80;/, `listen 127.0.0.1:${httpPort};`);
        text = replaceOrFail(text, /listen 443 ssl http2;/, `listen 127.0.0.1:${httpsPort} ssl http2;`);
        text = replaceOrFail(text, /ssl_certificate \S+;/, `ssl_certificate ${cert};`);
        text = replaceOrFail(text, /ssl_certificate_key \S+;/, `ssl_certificate_key ${key};`);
        text = replaceOrFail(text, /access_log [^\s;]+/, `access_log ${path.join(folder, "access.log")}`);
        text = replaceOrFail(text, /^\s*server 127\.0\.0\.1:8080;$/m,
                             upstreamPorts.map((port) => `    server 127.0.0.1:${port};`).join("\n"));
        fs.writeFileSync(path.join(folder, "site.conf"), text);
        const temp = (name) => `${name}_temp_path ${path.join(folder, name)};`;
        fs.writeFileSync(path.join(folder, "nginx.conf"), [
            "daemon off;", "worker_processes 1;", `pid ${path.join(folder, "nginx.pid")};`,
            `error_log ${path.join(folder, "error.log")} warn;`, "events { worker_connections 512; }",
            "http {", `access_log ${path.join(folder, "other-access.log")};`, temp("client_body"), temp("proxy"),
            temp("fastcgi"), temp("uwsgi"), temp("scgi"), `include ${path.join(folder, "site.conf")};`, "}", "",
        ].join("\n"));
        const child = spawn(executable, ["-p", folder, "-c", path.join(folder, "nginx.conf")], {stdio: ["ignore", "ignore", "pipe"]});
        let stderr = "";
        child.stderr.on("data", (chunk) => (stderr += chunk));
        const proxy = new Nginx(child, folder, httpPort, httpsPort);
        try {
            await waitForPort(httpsPort, child, () => stderr + proxy.errorLog());
        } catch (e) {
            await proxy.stop();
            throw e;
        }
        return proxy;
    }

    constructor(child, folder, httpPort, httpsPort) {
        this.child = child;
        this.folder = folder;
        this.httpPort = httpPort;
        this.httpsPort = httpsPort;
    }

    errorLog() {
        try {
            return fs.readFileSync(path.join(this.folder, "error.log"), "utf8");
        } catch (e) {
            return "";
        }
    }

    certificate() {
        return fs.readFileSync(path.join(this.folder, "cert.pem"));
    }

    accessLog() {
        return fs.readFileSync(path.join(this.folder, "access.log"), "utf8");
    }

    async stop() {
        // SIGQUIT is nginx's graceful stop.
        await stopChild(this.child, () => this.child.kill("SIGQUIT"));
    }
}
