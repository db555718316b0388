// Loopback ports for the servers a test starts.
import net from "node:net";

// A port that was free a moment ago; a server that then fails to take it is reported by waitForPort.
export function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.once("error", reject);
        probe.listen(0, "127.0.0.1", () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

function canConnect(port) {
    return new Promise((resolve) => {
        const socket = net.connect({host: "127.0.0.1", port});
        socket.once("connect", () => {
            socket.destroy();
            resolve(true);
        });
        socket.once("error", () => resolve(false));
    });
}

// Waits until something accepts connections on the port, for at most timeoutMs; fails at once when
// the child process that should listen there ends.
export async function waitForPort(port, child, describe, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
        if (child.exitCode !== null || child.signalCode !== null) {
            throw new Error(`the process ended before it listened on ${port}:\n${describe()}`);
        }
        if (await canConnect(port)) {
            return;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`nothing listens on ${port} after ${timeoutMs} ms:\n${describe()}`);
}
