// One browser tab: navigation, script evaluation in the page, real mouse clicks and typing, and
// screenshots. Script errors, failed loads and the reports a sanitizer-checked build writes to the
// console are collected so a test can insist there are none.
import fs from "node:fs";

const WAIT_STEP_MS = 50;
// The first line of a report of the undefined-behaviour or the address checker.
const SANITIZER_REPORT = /runtime error:|AddressSanitizer|LeakSanitizer/;

export class Page {
    constructor(browser, sessionId) {
        this.browser = browser;
        this.sessionId = sessionId;
        this.problems = [];
        browser.watch((message) => {
            if (message.sessionId !== sessionId) {
                return;
            }
            if (message.method === "Runtime.exceptionThrown") {
                const details = message.params.exceptionDetails;
                this.problems.push(`script error: ${details.exception?.description ?? details.text}`);
            } else if (message.method === "Log.entryAdded" && message.params.entry.level === "error") {
                this.problems.push(`${message.params.entry.text} ${message.params.entry.url ?? ""}`.trim());
            } else if (message.method === "Runtime.consoleAPICalled") {
                const text = message.params.args.map((a) => a.value ?? "").join(" ");
                if (SANITIZER_REPORT.test(text)) {
                    this.problems.push(text);
                    browser.sanitizerReports.push(text);
                }
            }
        });
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    async init(width, height) {
        await this.send("Page.enable");
        await this.send("Runtime.enable");
        await this.send("Log.enable");
        await this.send("Emulation.setDeviceMetricsOverride",
                        {width, height, deviceScaleFactor: 1, mobile: false});
    }

    // Resolves on the next event of this tab with the given name.
    nextEvent(method, timeoutMs = 10000) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                stop();
                reject(new Error(`no ${method} within ${timeoutMs} ms`));
            }, timeoutMs);
            const stop = this.browser.watch((message) => {
                if (message.sessionId === this.sessionId && message.method === method) {
                    clearTimeout(timer);
                    stop();
                    resolve(message.params);
                }
            });
        });
    }

    // Always a fresh document, as when the game opens an address. Where only the hash would differ,
    // the browser would stay in the same document, so the tab first goes through a blank page.
    async goto(url) {
        await this.load("about:blank");
        await this.load(url);
    }

    async load(url) {
        const loaded = this.nextEvent("Page.loadEventFired");
        loaded.catch(() => {});
        const {errorText, loaderId} = await this.send("Page.navigate", {url});
        if (errorText) {
            throw new Error(`cannot open ${url}: ${errorText}`);
        }
        if (!loaderId) {
            throw new Error(`${url} did not load a new document`);
        }
        await loaded;
    }

    async evaluate(expression) {
        const answer = await this.send("Runtime.evaluate", {expression, awaitPromise: true, returnByValue: true});
        if (answer.exceptionDetails) {
            throw new Error(`${expression}: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
        }
        return answer.result.value;
    }

    // Evaluates the expression until it gives a truthy value, which it returns.
    async waitFor(expression, timeoutMs = 5000) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const value = await this.evaluate(expression);
            if (value) {
                return value;
            }
            if (Date.now() > deadline) {
                const shown = await this.evaluate("document.body ? document.body.innerText : ''");
                throw new Error(`timed out waiting for ${expression}; the page shows:\n${shown}`);
            }
            await new Promise((resolve) => setTimeout(resolve, WAIT_STEP_MS));
        }
    }

    // Holds back the next request whose address matches the pattern (* any text, ? one character,
    // backslash escapes) until the returned function is called, which lets it go on to the server.
    async holdNextRequest(urlPattern) {
        const paused = this.nextEvent("Fetch.requestPaused");
        await this.send("Fetch.enable", {patterns: [{urlPattern, requestStage: "Request"}]});
        return async () => {
            const {requestId} = await paused;
            await this.send("Fetch.continueRequest", {requestId});
            await this.send("Fetch.disable");
        };
    }

    // A real left click in the middle of the element, as a person would make it.
    async click(selector) {
        const box = await this.evaluate(`(() => {
            const node = document.querySelector(${JSON.stringify(selector)});
            if (!node) return null;
            node.scrollIntoView({block: "center"});
            const r = node.getBoundingClientRect();
            return {x: r.left + r.width / 2, y: r.top + r.height / 2};
        })()`);
        if (!box) {
            throw new Error(`nothing to click at ${selector}`);
        }
        for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
            await this.send("Input.dispatchMouseEvent", {type, x: box.x, y: box.y, button: "left", clickCount: 1});
        }
    }

    async type(selector, text) {
        await this.click(selector);
        await this.evaluate(`document.querySelector(${JSON.stringify(selector)}).value = ""`);
        await this.send("Input.insertText", {text});
    }

    async screenshot(file) {
        const {data} = await this.send("Page.captureScreenshot", {format: "png"});
        fs.writeFileSync(file, Buffer.from(data, "base64"));
    }

    // The whole document, also what lies below the window.
    async screenshotFullPage(file) {
        const {cssContentSize} = await this.send("Page.getLayoutMetrics");
        const clip = {x: 0, y: 0, width: cssContentSize.width, height: cssContentSize.height, scale: 1};
        const {data} = await this.send("Page.captureScreenshot", {format: "png", clip, captureBeyondViewport: true});
        fs.writeFileSync(file, Buffer.from(data, "base64"));
    }
}
