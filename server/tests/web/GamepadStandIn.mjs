// A gamepad for a tab that has none, reported the way a browser reports one: the Gamepad API's
// navigator.getGamepads() with a "standard" pad of 17 buttons and 4 axes, "gamepadconnected" on the
// window when it is plugged in, and a new timestamp whenever a button changes.
const SCRIPT = `(() => {
    const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
    const pad = {id: "Stand-in pad (STANDARD GAMEPAD)", index: 0, connected: false, mapping: "standard",
                 timestamp: performance.now(), axes: [0, 0, 0, 0], buttons, vibrationActuator: null};
    Object.defineProperty(navigator, "getGamepads", {value: () => [pad.connected ? pad : null, null, null, null]});
    window.vorloPad = {
        plugIn() {
            pad.connected = true;
            pad.timestamp = performance.now();
            const event = new Event("gamepadconnected");
            Object.defineProperty(event, "gamepad", {value: pad});
            window.dispatchEvent(event);
        },
        set(button, down) {
            buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
            pad.timestamp = performance.now();
        },
    };
})();`;

// The buttons of the standard layout the tests use.
export const A = 0;
export const B = 1;

export class GamepadStandIn {
    // page: a Page; call before the page to play is opened.
    static async install(page) {
        await page.send("Page.addScriptToEvaluateOnNewDocument", {source: SCRIPT});
        return new GamepadStandIn(page);
    }

    constructor(page) {
        this.page = page;
    }

    plugIn() {
        return this.page.evaluate(`window.vorloPad.plugIn(), true`);
    }

    set(button, down) {
        return this.page.evaluate(`window.vorloPad.set(${button}, ${down}), true`);
    }

    // Pressed, held for a moment (the game reads the pad once a frame), let go.
    async press(button, holdMs = 150) {
        await this.set(button, true);
        await new Promise((resolve) => setTimeout(resolve, holdMs));
        await this.set(button, false);
    }
}
