#!/usr/bin/env python3
"""Hostile connections against a running vorlo-server, and what a real client sees meanwhile.

usage: slow_clients.py PORT SLOW_CONNECTIONS TARGET [SECONDS]

Opens SLOW_CONNECTIONS connections that each send a request line and then one header line every
2 s (never the end of the header), times one real GET of TARGET alone before them, then again every
0.25 s for SECONDS (default 12) while they drip, and prints one line:
    alone_ms=A worst_ms=W median_ms=M failures=F cut=C
cut is how many of the slow connections the server had closed when the run ended.
"""
import socket
import statistics
import sys
import time


def timed_get(port, target):
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=15) as s:
            s.sendall(f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n".encode())
            answer = b""
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                answer += chunk
        ok = answer.startswith(b"HTTP/1.1 200")
    except OSError:
        ok = False
    return (time.monotonic() - start) * 1000, ok


def main():
    port, count, target = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 12
    alone = min(timed_get(port, target)[0] for _ in range(5))
    slow = []
    for _ in range(count):
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=5)
            s.sendall(b"GET /api/web/tournaments HTTP/1.1\r\nHost: 127.0.0.1\r\n")
            s.setblocking(False)
            slow.append(s)
        except OSError:
            break
    times, failures = [], 0
    end = time.monotonic() + seconds
    next_drip = time.monotonic()
    while time.monotonic() < end:
        if time.monotonic() >= next_drip:
            for s in slow:
                try:
                    s.send(b"X-Drip: 1\r\n")
                except OSError:
                    pass
            next_drip += 2
        ms, ok = timed_get(port, target)
        times.append(ms)
        failures += 0 if ok else 1
        time.sleep(0.25)
    cut = 0
    for s in slow:
        try:
            s.recv(1)  # an answer (408) or the end of the stream: either way the server let go
            cut += 1
        except BlockingIOError:
            pass
        except OSError:
            cut += 1
        s.close()
    print(f"alone_ms={alone:.2f} worst_ms={max(times):.2f} median_ms={statistics.median(times):.2f} "
          f"failures={failures} cut={cut}")


main()
