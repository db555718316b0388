// What a tab's Web Audio sends to its loudspeakers. Installed before the page's own scripts, it puts
// a listening node in front of every audio context's output, whoever connects to it and however:
// the node passes the sound on unchanged and counts what went through it.
const SCRIPT = `(() => {
    const heard = window.vorloHeard = {contexts: [], frames: 0, loud: 0, peak: 0};
    const connect = AudioNode.prototype.connect;
    const taps = new WeakMap();
    function tapOf(context) {
        let tap = taps.get(context);
        if (!tap) {
            tap = context.createScriptProcessor(4096, 2, 2);
            tap.onaudioprocess = (event) => {
                heard.frames += event.inputBuffer.length;
                for (let c = 0; c < event.inputBuffer.numberOfChannels; ++c) {
                    const samples = event.inputBuffer.getChannelData(c);
                    event.outputBuffer.getChannelData(c).set(samples);
                    for (const s of samples) {
                        const a = Math.abs(s);
                        if (a > 0.01) heard.loud++;
                        if (a > heard.peak) heard.peak = a;
                    }
                }
            };
            connect.call(tap, context.destination);
            taps.set(context, tap);
            heard.contexts.push(context);
        }
        return tap;
    }
    AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode) {
            return connect.call(this, tapOf(target.context), ...rest);
        }
        return connect.call(this, target, ...rest);
    };
})();`;

export class AudioTap {
    // page: a Page; call before the page to listen to is opened.
    static async install(page) {
        await page.send("Page.addScriptToEvaluateOnNewDocument", {source: SCRIPT});
        return new AudioTap(page);
    }

    constructor(page) {
        this.page = page;
    }

    // {contexts: [their states], frames: sample frames that went out, loud: samples above 1 %, peak}
    // since the last reset.
    heard() {
        return this.page.evaluate(`({...window.vorloHeard, contexts: window.vorloHeard.contexts.map((c) => c.state)})`);
    }

    reset() {
        return this.page.evaluate(`Object.assign(window.vorloHeard, {frames: 0, loud: 0, peak: 0}), true`);
    }
}
