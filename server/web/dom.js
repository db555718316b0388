// Small helpers shared by the pages. Everything that comes from the server or the address bar is
// outside input (nicknames, titles, texts): it reaches the page only as text nodes, never as HTML.
"use strict";

const Dom = (() => {
    // el("p", {class: "x"}, "text", otherNode): strings become text nodes and attributes are set with
    // setAttribute, so no value can turn into markup. null, undefined and false children are skipped.
    function el(tag, attributes, ...children) {
        const node = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes || {})) {
            node.setAttribute(name, value);
        }
        for (const child of children) {
            if (child !== null && child !== undefined && child !== false) {
                node.append(typeof child === "string" ? document.createTextNode(child) : child);
            }
        }
        return node;
    }

    function finite(value) {
        const n = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
        return typeof n === "number" && Number.isFinite(n) ? n : null;
    }

    const pad2 = (n) => String(n).padStart(2, "0");

    // Local time as the game's tournament panel writes it: day.month.year hh:mm.
    function dateTime(epochSeconds) {
        const seconds = finite(epochSeconds);
        if (seconds === null) {
            return "–";
        }
        const d = new Date(seconds * 1000);
        return `${d.getDate()}.${d.getMonth() + 1}.${d.getFullYear()} ${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
    }

    function points(value) {
        const n = finite(value);
        return n === null ? "–" : `${n.toFixed(2)} pts`;
    }

    function metres(value) {
        const n = finite(value);
        return n === null ? "–" : `${n.toFixed(1)} m`;
    }

    // Places arrive counted from 0; people count from 1.
    function place(value) {
        const n = finite(value);
        return n === null || n < 0 ? "–" : String(Math.floor(n) + 1);
    }

    function count(value) {
        const n = finite(value);
        return n === null || n < 0 ? 0 : Math.floor(n);
    }

    const text = (value) => (typeof value === "string" ? value : "");

    // Only web addresses become links: a "javascript:" or "data:" address from the server stays unused.
    function safeHttpUrl(value) {
        if (typeof value !== "string" || value === "") {
            return null;
        }
        try {
            const url = new URL(value, document.baseURI);
            return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
        } catch (e) {
            return null;
        }
    }

    return {el, dateTime, points, metres, place, count, text, safeHttpUrl};
})();
