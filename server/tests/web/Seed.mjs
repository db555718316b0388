// The small world the page tests look at: three tournaments (running, coming, closed) made with the
// admin command line, three players signed up and their jumps uploaded through the game's requests.
export const DAY = 86400;

export const players = [
    {user_secret: "ANNAAAAAAAA-AAAAAAAAAA-AAAAAAAAA", firstname: "ANNA", lastname: "NOVAK", username: "ANNA",
     mail: "anna@example.org", country: "SLOVENIA"},
    {user_secret: "BOJANBBBBBB-BBBBBBBBBB-BBBBBBBBB", firstname: "BOJAN", lastname: "KRANJC", username: "Bojan",
     mail: "bojan@example.org", country: "SLOVENIA"},
    {user_secret: "ZIGAZZZZZZZ-ZZZZZZZZZZ-ZZZZZZZZZ", firstname: "ZIGA", lastname: "ZUPAN", username: "ŽIGA",
     mail: "ziga@example.org", country: "CROATIA"},
];

// Each jump: points = 1.2 (distance - 200) + 120 + style marks, the score is the running total.
// ANNA's second jump comes with a record (any bytes: a plausible tournament stores it unplayed).
const jumps = {
    ANNA: [[215, 193], [220, 393]],
    Bojan: [[210, 182], [205, 357.5]],
    "ŽIGA": [[180, 136]],
};

export const annasRecord = "VRJR record bytes";

export async function seed(server) {
    const now = Math.floor(Date.now() / 1000);
    const t = {
        winter: {title: "Winter Cup", type: 3, start: now - DAY, end: now + 6 * DAY,
                 body: "Three jumps on the big hill.\nThe best total wins.", url: "https://example.org/winter-cup"},
        spring: {title: "Spring <Flight> & Co", type: 5, start: now + 10 * DAY, end: now + 20 * DAY,
                 body: "<b>Not bold</b>", url: ""},
        autumn: {title: "Autumn Open", type: 1, start: now - 30 * DAY, end: now - 20 * DAY, body: "Long over.",
                 url: "javascript:alert(document.title)"},
    };
    let sort = 1;
    for (const tournament of Object.values(t)) {
        tournament.id = Number(server.admin("tournament", "add", "--title", tournament.title, "--type",
                                            String(tournament.type), "--start", String(tournament.start), "--end",
                                            String(tournament.end), "--body", tournament.body, "--url", tournament.url,
                                            "--sort", String(sort++), "--verify", "plausible"));
    }
    for (const player of players) {
        await server.signUp(player);
        for (const [number, [distance, score]] of (jumps[player.username] || []).entries()) {
            const result = {user_secret: player.user_secret, tournament_id: t.winter.id, jump_number: number, score,
                            distance, country: player.country, helmet: 50};
            if (player.username === "ANNA" && number === 1) {
                result.replay = Buffer.from(annasRecord).toString("base64");
            }
            await server.jump([result]);
        }
    }
    return t;
}
