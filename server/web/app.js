// The tournament pages: one document, two views chosen by the address's hash, which the game opens as
// "#!/tournaments_list?u=NICK" and "#!/tournament_details?u=NICK&t=ID&j=N".
"use strict";

(() => {
    const view = document.getElementById("view");
    // Every route change bumps this; an answer that arrives for an older route is dropped, so a slow
    // answer never paints over the page the player has moved on to.
    let generation = 0;

    function apiUrl(path, params = {}) {
        // The pages live at {base}web/ and the API at {base}api/: relative, so a proxy prefix keeps working.
        const url = new URL(`../api/web/${path}`, document.baseURI);
        for (const [name, value] of Object.entries(params)) {
            url.searchParams.set(name, value);
        }
        return url.href;
    }

    function parseRoute(hash) {
        const match = /^#!\/([A-Za-z_]+)(?:\?(.*))?$/.exec(hash);
        return match ? {name: match[1], params: new URLSearchParams(match[2] || "")}
                     : {name: "", params: new URLSearchParams("")};
    }

    // Resolves to {status, body}, body null when the answer is not JSON; rejects on network errors.
    async function getJson(url) {
        const response = await fetch(url, {headers: {Accept: "application/json"}, cache: "no-store"});
        const raw = await response.text();
        try {
            return {status: response.status, body: JSON.parse(raw)};
        } catch (e) {
            return {status: response.status, body: null};
        }
    }

    function show(node) {
        view.replaceChildren(node);
        window.scrollTo(0, 0);
    }

    async function renderList(nick, mine) {
        show(Views.notice("TOURNAMENTS", "Loading …"));
        let answer = null;
        try {
            answer = await getJson(apiUrl("tournaments"));
        } catch (e) {
            answer = null;
        }
        if (mine !== generation) {
            return;
        }
        if (answer && answer.status === 200 && answer.body && Array.isArray(answer.body.tournaments)) {
            show(Views.list(answer.body.tournaments, nick));
        } else {
            show(Views.notice("TOURNAMENTS", "The tournaments could not be loaded. Please try again later.",
                              {retry: render}));
        }
    }

    async function renderDetails(nick, id, currentJump, mine) {
        if (!/^[0-9]{1,9}$/.test(id)) {
            show(Views.notice("TOURNAMENT", "This tournament does not exist.", {nick}));
            return;
        }
        show(Views.notice("TOURNAMENT", "Loading …", {nick}));
        let answer = null;
        try {
            answer = await getJson(apiUrl("tournament", {t: id, u: nick}));
        } catch (e) {
            answer = null;
        }
        if (mine !== generation) {
            return;
        }
        if (answer && answer.status === 404) {
            show(Views.notice("TOURNAMENT", "This tournament does not exist.", {nick}));
        } else if (answer && answer.status === 200 && answer.body && answer.body.tournament) {
            show(Views.details(answer.body, nick, currentJump));
        } else {
            show(Views.notice("TOURNAMENT", "The tournament could not be loaded. Please try again later.",
                              {nick, retry: render}));
        }
    }

    function render() {
        const mine = ++generation;
        const route = parseRoute(window.location.hash);
        const nick = (route.params.get("u") || "").trim();
        if (route.name === "tournament_details") {
            const j = route.params.get("j") || "";
            renderDetails(nick, route.params.get("t") || "", /^[0-9]{1,4}$/.test(j) ? Number(j) : -1, mine);
        } else {
            renderList(nick, mine);
        }
    }

    window.addEventListener("hashchange", render);
    render();
})();
