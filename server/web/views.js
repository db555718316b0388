// Builds the two tournament views from the server's answers. Pure: data in, nodes out.
"use strict";

const Views = (() => {
    const {el} = Dom;

    function routeHref(name, params) {
        const query = Object.entries(params)
                          .filter(([, value]) => value !== "" && value !== null && value !== undefined)
                          .map(([key, value]) => `${encodeURIComponent(key)}=${encodeURIComponent(value)}`)
                          .join("&");
        return `#!/${name}${query ? "?" + query : ""}`;
    }

    // The server knows whether a tournament counts jumps right now; outside that window the dates tell
    // a coming one from a closed one.
    function status(tournament) {
        if (tournament.active === true) {
            return "ACTIVE";
        }
        return Number(tournament.start) * 1000 > Date.now() ? "SOON" : "CLOSED";
    }

    function facts(tournament) {
        const jumps = Dom.count(tournament.type);
        const players = Dom.count(tournament.players);
        return `${jumps === 1 ? "1 jump" : jumps + " jumps"} · ${players === 1 ? "1 player" : players + " players"}`;
    }

    const period = (t) => `${Dom.dateTime(t.start)} to ${Dom.dateTime(t.end)}`;

    const whoLine = (nick) => (nick ? el("p", {class: "who"}, "Jumper: ", el("strong", {}, nick)) : null);

    const backLink = (nick) =>
        el("p", {class: "back"}, el("a", {href: routeHref("tournaments_list", {u: nick})}, "‹ ALL TOURNAMENTS"));

    function message(text, withRetry) {
        return el("div", {class: "message", role: "status"}, el("p", {}, text),
                  withRetry ? el("button", {type: "button", class: "retry"}, "TRY AGAIN") : null);
    }

    // A page that only says something: loading, not found, or a failure with a retry button.
    function notice(title, text, {nick = null, retry = null} = {}) {
        const node = el("section", {class: "view"}, nick !== null ? backLink(nick) : null, el("h1", {}, title),
                        message(text, retry !== null));
        if (retry !== null) {
            node.querySelector(".retry").addEventListener("click", retry);
        }
        return node;
    }

    function list(tournaments, nick) {
        const rows = tournaments.map((t) => {
            const state = status(t);
            return el("li", {class: `tournament ${state.toLowerCase()}`, "data-id": String(t.id)},
                      el("a", {href: routeHref("tournament_details", {u: nick, t: t.id})},
                         el("span", {class: "title"}, Dom.text(t.title)), el("span", {class: "status"}, state),
                         el("span", {class: "dates"}, period(t)), el("span", {class: "facts"}, facts(t))));
        });
        return el("section", {class: "view list"}, el("h1", {}, "TOURNAMENTS"), whoLine(nick),
                  rows.length ? el("ul", {class: "tournaments"}, ...rows)
                              : message("There are no tournaments yet. Come back soon!"),
                  el("p", {class: "foot"}, el("a", {href: "../lost-profile"}, "Lost your profile?")));
    }

    function yourPart(you, nick, currentJump) {
        if (!nick) {
            return null;
        }
        if (!you) {
            return el("div", {class: "you"}, el("h2", {}, "YOUR POSITION"),
                      el("p", {class: "position"}, "No jumps yet for ", el("strong", {}, nick), "."));
        }
        const rows = (Array.isArray(you.results) ? you.results : []).map((r) => {
            const jump = Dom.count(r.jump_number);
            return el("tr", jump === currentJump ? {class: "current"} : {}, el("td", {}, `Jump ${jump + 1}`),
                      el("td", {class: "num"}, Dom.metres(r.distance)), el("td", {class: "num"}, Dom.points(r.score)));
        });
        return el("div", {class: "you"}, el("h2", {}, "YOUR POSITION"),
                  el("p", {class: "position"}, "Place ", el("strong", {class: "place"}, Dom.place(you.place)), " with ",
                     el("strong", {class: "score"}, Dom.points(you.score))),
                  rows.length ? el("table", {class: "results"},
                                   el("thead", {}, el("tr", {}, el("th", {}, "Jump"), el("th", {class: "num"}, "Distance"),
                                                      el("th", {class: "num"}, "Total"))),
                                   el("tbody", {}, ...rows))
                              : null);
    }

    // The game in the browser, relative to the pages so that a proxy's prefix keeps working.
    function playUrl(params) {
        const url = new URL("../play/", document.baseURI);
        for (const [name, value] of Object.entries(params)) {
            url.searchParams.set(name, value);
        }
        return url.href;
    }

    // The game over the page, playing the record at `recordUrl` (this server's) again and again.
    function watch(recordUrl, nick) {
        const address = new URL(recordUrl);
        const frame = el("iframe", {class: "game", title: `Best jump of ${nick}`,
                                    src: playUrl({replay: address.pathname + address.search})});
        const close = el("button", {type: "button", class: "close"}, "CLOSE ✕");
        const overlay = el("div", {class: "watching", role: "dialog", "aria-label": `Best jump of ${nick}`},
                           el("div", {class: "bar"}, el("strong", {}, nick),
                              el("span", {class: "hint"}, "Hold the mouse button, a finger or Space: slow motion"), close),
                           frame);
        const end = () => {
            overlay.remove();
            document.removeEventListener("keydown", onKey);
        };
        const onKey = (event) => {
            if (event.key === "Escape") {
                end();
            }
        };
        close.addEventListener("click", end);
        document.addEventListener("keydown", onKey);
        document.body.append(overlay);
        frame.addEventListener("load", () => frame.focus());
    }

    // A player's best recorded jump, to watch in the page or download and watch with the game
    // ("vorlo --replay FILE"), and whether the server played the jumps again before it counted them.
    function recordCell(row, tournamentId) {
        const check = row.checked === true
            ? el("span", {class: "check yes", title: "The server played every jump again before it counted it"},
                 "✓ checked by replay")
            : el("span", {class: "check no", title: "This tournament counts results without playing them again"},
                 "not replay-checked");
        if (row.replay !== true) {
            return el("td", {class: "record"}, check);
        }
        const nick = Dom.text(row.username);
        const url = new URL("../api/web/replay", document.baseURI);
        url.searchParams.set("t", String(tournamentId));
        url.searchParams.set("u", nick);
        const button = el("button", {type: "button", class: "watch"}, "watch ▶");
        button.addEventListener("click", () => watch(url.href, nick));
        return el("td", {class: "record"}, button, " ", el("a", {href: url.href, download: ""}, "best jump ▾"), " ",
                  check);
    }

    function standingsTable(standings, nick, tournamentId) {
        if (!standings.length) {
            return el("p", {class: "empty"}, "No results yet.");
        }
        // Nicknames are unique without regard to case, so the player's row is found the same way.
        const lowerNick = nick.toLowerCase();
        const rows = standings.map((row) => {
            const name = Dom.text(row.username);
            const mine = lowerNick !== "" && name.toLowerCase() === lowerNick;
            return el("tr", mine ? {class: "mine"} : {}, el("td", {class: "num"}, `${Dom.place(row.place)}.`),
                      el("td", {class: "name"}, name), el("td", {class: "num"}, String(Dom.count(row.jumps))),
                      el("td", {class: "num"}, Dom.points(row.score)), recordCell(row, tournamentId));
        });
        const head = el("tr", {}, el("th", {class: "num"}, "#"), el("th", {}, "Jumper"), el("th", {class: "num"}, "Jumps"),
                        el("th", {class: "num"}, "Points"), el("th", {}, "Record"));
        return el("table", {class: "standings"}, el("thead", {}, head), el("tbody", {}, ...rows));
    }

    function details(answer, nick, currentJump) {
        const t = answer.tournament;
        const state = status(t);
        const link = Dom.safeHttpUrl(t.url);
        return el("section", {class: "view details", "data-id": String(t.id)}, backLink(nick),
                  el("h1", {}, Dom.text(t.title)),
                  el("p", {class: "meta"}, el("span", {class: `status ${state.toLowerCase()}`}, state),
                     el("span", {class: "dates"}, period(t)), el("span", {class: "facts"}, facts(t))),
                  el("p", {class: "body"}, Dom.text(t.body)),
                  link ? el("p", {class: "link"},
                            el("a", {href: link, target: "_blank", rel: "noopener noreferrer"}, "Tournament web page ›"))
                       : null,
                  el("p", {class: "play"}, el("a", {class: "play", href: playUrl({t: t.id})}, "PLAY")),
                  whoLine(nick), yourPart(answer.you, nick, currentJump), el("h2", {}, "STANDINGS"),
                  standingsTable(Array.isArray(answer.standings) ? answer.standings : [], nick, t.id));
    }

    return {list, details, notice};
})();
