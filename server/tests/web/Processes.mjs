// Stopping the processes a test starts.

// Asks the child to stop (ask() sends a signal or a message) and waits until it has ended; a child
// that is still there after 5 s is killed. A child that already ended is left alone.
export async function stopChild(child, ask) {
    if (child.exitCode !== null || child.signalCode !== null) {
        return;
    }
    const exited = new Promise((resolve) => child.once("exit", resolve));
    ask();
    const killer = setTimeout(() => child.kill("SIGKILL"), 5000);
    await exited;
    clearTimeout(killer);
}
