/*
 * Runs the operator's command line against the server's storage: it lists and adds tournaments,
 * news and banners, looks up a player, issues a service code and makes a backup. runAdmin strips a
 * leading --db, opens the storage, reads the clock once and passes verb and options to a helper
 * for the noun. When adding, a helper reads its options, calls done(), checks the values and only
 * then writes. Results go to `out` and messages to `err`, so a script can capture a new id. The
 * exit code is 0 for success, 1 for a failure or an unknown nickname and 2 for wrong usage.
 */
#include "Admin.h"

#include "AdminOptions.h"
#include "IntList.h"
#include "ProfileRules.h"
#include "ServiceCodes.h"
#include "StorageFactory.h"
#include "TimeSpec.h"

namespace vorlo::server {

namespace {

const char* kUsage =
    "usage: vorlo-server admin [--db URL] COMMAND\n"
    "  tournament add --title TEXT --type JUMPS --start WHEN --end WHEN [--body TEXT] [--url URL]\n"
    "                 [--sponsor ID] [--sort N] [--banners ID,ID,...] [--verify required|plausible]\n"
    "  tournament list\n"
    "  news add --body TEXT [--title TEXT] [--url URL] [--type 1|2] [--sponsor ID] [--start WHEN] [--end "
    "WHEN]\n"
    "  news list\n"
    "  banner add --position 0|1 --sponsors ID,ID,...\n"
    "  banner list\n"
    "  player NICKNAME\n"
    "  service-code NICKNAME\n"
    "  backup FILE       (SQLite: a consistent copy while the server runs; PostgreSQL: use pg_dump)\n"
    "WHEN: epoch seconds, now, now+7d, now-2h (s, m, h, d) or 2026-01-31T18:00:00Z.\n"
    "news: --start defaults to now, --end to now+30d. add prints the new id.\n";

using UsageError = AdminOptions::UsageError;

int tournamentCommand(Storage& s, const std::string& verb, AdminOptions o, std::FILE* out, int64_t now) {
    if (verb == "list") {
        o.done();
        std::fprintf(out, "id\ttype\tstart\tend\tsort\tsponsor\tactive\ttitle\n");
        for (const auto& t : s.tournaments()) {
            // The casts make the ids match %lld whatever type int64_t is on the platform. The
            // strings from formatUtc live until the call ends, so their c_str() pointers stay
            // valid. Active excludes both ends: a tournament whose start equals now still reads
            // no.
            std::fprintf(out, "%lld\t%d\t%s\t%s\t%d\t%lld\t%s\t%s\n", static_cast<long long>(t.id), t.type,
                         formatUtc(t.start).c_str(), formatUtc(t.end).c_str(), t.sort,
                         static_cast<long long>(t.sponsorId), t.start < now && now < t.end ? "yes" : "no",
                         t.title.c_str());
        }
        return 0;
    }
    if (verb != "add") {
        throw UsageError("tournament add or tournament list");
    }
    TournamentRecord t;
    t.title = o.text("title", true);
    t.type = static_cast<int>(o.number("type", true));
    t.start = o.when("start", true);
    t.end = o.when("end", true);
    t.body = o.text("body", false);
    t.url = o.text("url", false);
    t.sponsorId = o.number("sponsor", false);
    t.sort = static_cast<int>(o.number("sort", false));
    t.banners = o.ids("banners", false);
    // Counted jumps are played again from their records unless the organiser takes plausible
    // results, as game versions without records send them.
    const std::string verify = o.text("verify", false, "required");
    if (verify != "required" && verify != "plausible") {
        throw UsageError("--verify takes required or plausible, not \"" + verify + "\"");
    }
    // After the check above, false can only mean plausible.
    t.verify = verify == "required";
    // Follows the last option read and precedes the write; the read of a new option belongs above
    // it.
    o.done();
    // The game uploads all of a tournament's results, each with its record, in one form body of at
    // most 1 MiB; fifty stay well below that.
    if (t.title.empty() || t.type < 1 || t.type > 50 || t.end <= t.start || t.sponsorId < 0) {
        // Equal start and end are refused as well, since the test is end <= start. A type of 50
        // passes, 51 does not.
        throw UsageError(
            "a tournament needs a title, 1 to 50 jumps, a start before its end and a sponsor id >= 0");
    }
    std::fprintf(out, "%lld\n", static_cast<long long>(s.addTournament(t)));
    return 0;
}

int newsCommand(Storage& s, const std::string& verb, AdminOptions o, std::FILE* out, int64_t now) {
    if (verb == "list") {
        o.done();
        std::fprintf(out, "id\ttype\tsponsor\tstart\tend\tcurrent\ttitle\tbody\n");
        for (const auto& n : s.news(1000)) {
            // Here the start is included, unlike in the tournament list: an item starting exactly
            // now reads yes, one ending exactly now reads no.
            std::fprintf(out, "%lld\t%d\t%lld\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(n.id), n.type,
                         static_cast<long long>(n.sponsorId), formatUtc(n.start).c_str(),
                         formatUtc(n.end).c_str(), n.start <= now && now < n.end ? "yes" : "no",
                         n.title.c_str(), n.body.c_str());
        }
        return 0;
    }
    if (verb != "add") {
        throw UsageError("news add or news list");
    }
    NewsRecord n;
    n.body = o.text("body", true);
    n.title = o.text("title", false);
    n.url = o.text("url", false);
    n.type = static_cast<int>(o.number("type", false, 1));
    n.sponsorId = o.number("sponsor", false);
    n.start = o.when("start", false, "now");
    // The default end counts from now, not from --start. With --start now+40d and no --end, the
    // end at now+30d lies before the start and the check below refuses the item.
    n.end = o.when("end", false, "now+30d");
    o.done();
    if (n.body.empty() || (n.type != 1 && n.type != 2) || n.end <= n.start || n.sponsorId < 0) {
        throw UsageError("news needs a body, type 1 or 2, a start before its end and a sponsor id >= 0");
    }
    std::fprintf(out, "%lld\n", static_cast<long long>(s.addNews(n)));
    return 0;
}

// Banners carry no times, so this helper needs no `now`.
int bannerCommand(Storage& s, const std::string& verb, AdminOptions o, std::FILE* out) {
    if (verb == "list") {
        o.done();
        std::fprintf(out, "id\tposition\tsponsors\n");
        for (const auto& b : s.banners()) {
            std::fprintf(out, "%lld\t%d\t%s\n", static_cast<long long>(b.id), b.position,
                         joinInts(b.sponsors).c_str());
        }
        return 0;
    }
    if (verb != "add") {
        throw UsageError("banner add or banner list");
    }
    BannerRecord b;
    b.position = static_cast<int>(o.number("position", true));
    b.sponsors = o.ids("sponsors", true);
    o.done();
    if (b.position != 0 && b.position != 1) {
        throw UsageError("--position is 0 (the ramp) or 1 (the arena)");
    }
    std::fprintf(out, "%lld\n", static_cast<long long>(s.addBanner(b)));
    return 0;
}

// Searches by the key derived from the typed name, not by the name itself. Without a match it
// reports to `err` and returns empty, which runAdmin turns into exit code 1 without the usage
// text.
std::optional<PlayerRecord> findPlayer(Storage& s, const std::string& nickname, std::FILE* err) {
    auto p = s.playerByNicknameKey(ProfileRules::nicknameKey(nickname));
    if (!p) {
        std::fprintf(err, "no player with the nickname %s\n", nickname.c_str());
    }
    return p;
}

} // namespace

int runAdmin(const std::vector<std::string>& argsIn, const Clock& clock, std::FILE* out, std::FILE* err) {
    std::vector<std::string> args = argsIn;
    std::string db = "sqlite:vorlo.db";
    // --db counts only as the first argument and with a value after it: "--db URL news list"
    // leaves "news list". A lone --db stays in the list and ends as a usage error further down.
    if (args.size() >= 2 && args[0] == "--db") {
        db = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // Handled before the storage is opened, so help works without a database. Asked for, the text
    // goes to `out` with code 0; with no command at all it goes to `err` with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    try {
        // Opened before the command word is examined, so if opening throws, even a mistyped
        // command ends with the storage error and code 1.
        auto storage = openStorage(db);
        // Read once, so relative times, the list flags and a code's expiry all refer to the same
        // instant.
        const int64_t now = clock.now();
        const std::string& what = args[0];
        if (what == "backup") {
            if (args.size() != 2) {
                throw UsageError("backup FILE");
            }
            storage->backup(args[1]);
            // Printed only once the backup has returned; an exception skips this line and leads to
            // code 1.
            std::fprintf(out, "%s\n", args[1].c_str());
            return 0;
        }
        if (what == "player" || what == "service-code") {
            if (args.size() != 2) {
                throw UsageError(what + " NICKNAME");
            }
            auto p = findPlayer(*storage, args[1], err);
            if (!p) {
                return 1;
            }
            if (what == "player") {
                std::fprintf(out, "nickname\t%s\nfirst name\t%s\nlast name\t%s\ne-mail\t%s\ncountry\t%s\n",
                             p->nickname.c_str(), p->firstname.c_str(), p->lastname.c_str(), p->email.c_str(),
                             p->country.c_str());
                return 0;
            }
            std::string code = ServiceCodes::issue(*storage, p->id, now);
            // The code alone goes to `out` and its expiry to `err`, so captured output holds
            // nothing but the code. The expiry is worked out from the same `now` that was passed
            // to issue.
            std::fprintf(out, "%s\n", code.c_str());
            std::fprintf(err, "valid once until %s\n",
                         formatUtc(now + ServiceCodes::kLifetimeSeconds).c_str());
            return 0;
        }
        if (args.size() < 2) {
            throw UsageError("missing the command after " + what);
        }
        // Options start at index 2, after noun and verb: in "news add --body TEXT" that is --body.
        AdminOptions o(args, 2, now);
        if (what == "tournament") {
            return tournamentCommand(*storage, args[1], std::move(o), out, now);
        }
        if (what == "news") {
            return newsCommand(*storage, args[1], std::move(o), out, now);
        }
        if (what == "banner") {
            return bannerCommand(*storage, args[1], std::move(o), out);
        }
        throw UsageError("unknown command " + what);
    } catch (const UsageError& e) {
        // Handlers are tried in order, so the specific one stands before std::exception; only
        // wrong usage prints the usage text.
        std::fprintf(err, "vorlo-server admin: %s\n%s", e.what(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(err, "vorlo-server admin: %s\n", e.what());
        return 1;
    }
}

} // namespace vorlo::server
