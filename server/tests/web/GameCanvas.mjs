// The game's page in a tab, as a player touches it: the mouse at points of the game's design
// (480 x 320 points, origin bottom left, the height filling a 3:2 window), and the game's console.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class GameCanvas {
    // page: a Page whose window is 3:2 (width x height pixels).
    constructor(page, width, height) {
        this.page = page;
        this.scale = height / 320;
        this.left = (width - 480 * this.scale) / 2;
        this.lines = [];
        page.browser.watch((message) => {
            if (message.sessionId === page.sessionId && message.method === "Runtime.consoleAPICalled") {
                this.lines.push(message.params.args.map((a) => a.value ?? "").join(" "));
            }
        });
    }

    pixel(x, y) {
        return {x: this.left + x * this.scale, y: (320 - y) * this.scale};
    }

    async down(x, y) {
        const at = this.pixel(x, y);
        await this.page.send("Input.dispatchMouseEvent", {type: "mouseMoved", ...at});
        await this.page.send("Input.dispatchMouseEvent", {type: "mousePressed", ...at, button: "left", clickCount: 1});
    }

    async up(x, y) {
        const at = this.pixel(x, y);
        await this.page.send("Input.dispatchMouseEvent", {type: "mouseReleased", ...at, button: "left", clickCount: 1});
    }

    // A short tap, then time for the page it leads to.
    async tap(x, y, settleMs = 700) {
        await this.down(x, y);
        await sleep(50);
        await this.up(x, y);
        await sleep(settleMs);
    }

    // A finger on a touch screen: down, then up a moment later.
    async touch(x, y, settleMs = 700) {
        const at = this.pixel(x, y);
        await this.page.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [at]});
        await sleep(50);
        await this.page.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
        await sleep(settleMs);
    }

    async hold(x, y, ms) {
        await this.down(x, y);
        await sleep(ms);
        await this.up(x, y);
    }

    // Typed as a person types, one key after the other (the game reads the keys' characters).
    async type(text) {
        for (const c of text) {
            await this.page.send("Input.dispatchKeyEvent", {type: "keyDown", text: c, key: c, unmodifiedText: c});
            await this.page.send("Input.dispatchKeyEvent", {type: "keyUp", key: c});
            await sleep(20);
        }
    }

    // The first console line from `from` on that matches, waited for.
    async line(pattern, timeoutMs, from = 0) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const found = this.lines.slice(from).find((l) => pattern.test(l));
            if (found) {
                return found;
            }
            if (Date.now() > deadline) {
                throw new Error(`no console line ${pattern} within ${timeoutMs} ms; the game said:\n` +
                                this.lines.slice(-20).join("\n"));
            }
            await sleep(50);
        }
    }

    // The number of distinct colours of a screenshot of the page, counted in the page itself.
    colours() {
        return this.overPixels(`const seen = new Set();
            for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
            return seen.size;`);
    }

    // The share of a screenshot's pixels for which `condition`, an expression of r, g and b (0 to 255),
    // holds.
    share(condition) {
        return this.overPixels(`let hits = 0;
            for (let i = 0; i < px.length; i += 4) {
                const r = px[i], g = px[i + 1], b = px[i + 2];
                if (${condition}) ++hits;
            }
            return hits / (px.length / 4);`);
    }

    // What `body` returns of the pixels (px: RGBA bytes) of a screenshot of the page, worked out in the
    // page itself.
    async overPixels(body) {
        const {data} = await this.page.send("Page.captureScreenshot", {format: "png"});
        return this.page.evaluate(`(async () => {
            const image = new Image();
            image.src = "data:image/png;base64,${data}";
            await image.decode();
            const c = document.createElement("canvas");
            c.width = image.width;
            c.height = image.height;
            const g = c.getContext("2d");
            g.drawImage(image, 0, 0);
            const px = g.getImageData(0, 0, c.width, c.height).data;
            ${body}
        })()`);
    }

    // A file of the game's file system (its data folder is /vorlo), as bytes, or null.
    async file(path) {
        const base64 = await this.page.evaluate(`(() => {
            try {
                const bytes = Module.FS.readFile(${JSON.stringify(path)});
                let text = "";
                for (const b of bytes) text += String.fromCharCode(b);
                return btoa(text);
            } catch (e) {
                return null;
            }
        })()`);
        return base64 === null ? null : Buffer.from(base64, "base64");
    }
}
