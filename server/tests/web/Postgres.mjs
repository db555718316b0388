// A throw-away PostgreSQL cluster in a scratch folder, on a Unix socket there only. As root it runs as
// the "postgres" user (initdb and postgres refuse root).
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";

export function findPostgres() {
    const root = "/usr/lib/postgresql";
    if (!fs.existsSync(root)) {
        return null;
    }
    const versions = fs.readdirSync(root).filter((v) => fs.existsSync(path.join(root, v, "bin/initdb")));
    versions.sort((a, b) => Number(a) - Number(b));
    return versions.length ? path.join(root, versions.at(-1), "bin") : null;
}

export class Postgres {
    static start({bin, folder}) {
        fs.mkdirSync(folder, {recursive: true});
        fs.chmodSync(folder, 0o755);
        const pg = new Postgres(bin, folder);
        if (process.getuid() === 0) {
            execFileSync("chown", ["postgres", folder]);
        }
        pg.run("initdb", ["-D", pg.data, "-A", "trust", "-U", "postgres"]);
        pg.run("pg_ctl", ["-D", pg.data, "-l", path.join(folder, "log"), "-w", "-o",
                          `-k ${folder} -c listen_addresses='' -c max_connections=400`, "start"]);
        return pg;
    }

    constructor(bin, folder) {
        this.bin = bin;
        this.folder = folder;
        this.data = path.join(folder, "data");
    }

    run(program, args) {
        const command = path.join(this.bin, program);
        const [file, argv] = process.getuid() === 0 ? ["runuser", ["-u", "postgres", "--", command, ...args]]
                                                     : [command, args];
        return execFileSync(file, argv, {encoding: "utf8", stdio: ["ignore", "pipe", "pipe"]});
    }

    url(db) {
        return `postgresql:///${db}?host=${this.folder}&user=postgres`;
    }

    createDatabase(db) {
        this.run("createdb", ["-h", this.folder, "-U", "postgres", db]);
        return this.url(db);
    }

    // The rows of a query as lines of tab-separated fields.
    query(db, sql) {
        return this.run("psql", ["-h", this.folder, "-U", "postgres", "-At", "-F", "\t", "-c", sql, db]).trim();
    }

    stop() {
        this.run("pg_ctl", ["-D", this.data, "-m", "fast", "-w", "stop"]);
    }
}
