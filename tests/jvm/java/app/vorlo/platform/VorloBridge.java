package app.vorlo.platform;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * The Java half of the bridge as the game's tests see it: the static methods the game calls record
 * their calls and arguments, and the native methods are the game's entry points, as in the app.
 */
public final class VorloBridge {
    static {
        System.loadLibrary("vorlo");
    }

    private static final List<String> calls = new ArrayList<>();

    private VorloBridge() {}

    // The game's entry points.
    public static native void init(boolean enabled);

    public static native void gameCenterLeaderboardDataFetched(String leaderboardId, String formattedValue,
                                                               int rank, long value);

    public static native void shareSocialSuccessful();

    // What the game calls.
    public static void shareSocial(String text, String imagePath) {
        record("shareSocial", text, imagePath);
        if ("throw".equals(text)) {
            throw new IllegalStateException("share sheet refused");
        }
    }

    public static void gameCenterReportScore(String leaderboardId, long value) {
        record("gameCenterReportScore", leaderboardId, Long.toString(value));
    }

    public static void gameCenterAuthenticate() {
        record("gameCenterAuthenticate");
    }

    public static void gameCenterShowLeaderboards(String leaderboardId) {
        record("gameCenterShowLeaderboards", leaderboardId);
    }

    public static void fetchLeaderboardData(String leaderboardId) {
        record("fetchLeaderboardData", leaderboardId);
    }

    // For the test: the calls so far, each as its method name and arguments joined by U+0001, in
    // UTF-8 as Java encodes it; then the record is emptied.
    public static synchronized byte[][] takeCalls() {
        byte[][] out = new byte[calls.size()][];
        for (int i = 0; i < out.length; ++i) {
            out[i] = calls.get(i).getBytes(StandardCharsets.UTF_8);
        }
        calls.clear();
        return out;
    }

    // For the test: delivers record i of the arrays on thread i % threads, all threads let go at once.
    public static void deliverFromThreads(String[] ids, String[] formatted, int[] ranks, long[] values,
                                          int threads) throws InterruptedException {
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> running = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int first = t;
            Thread thread = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = first; i < ids.length; i += threads) {
                    gameCenterLeaderboardDataFetched(ids[i], formatted[i], ranks[i], values[i]);
                }
            });
            thread.start();
            running.add(thread);
        }
        start.countDown();
        for (Thread thread : running) {
            thread.join();
        }
    }

    // For the test: reports a finished share `times` times from a thread of its own.
    public static void reportShareSuccess(int times) throws InterruptedException {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < times; ++i) {
                shareSocialSuccessful();
            }
        });
        thread.start();
        thread.join();
    }

    private static synchronized void record(String method, String... args) {
        StringBuilder line = new StringBuilder(method);
        for (String arg : args) {
            line.append('\u0001').append(arg);
        }
        calls.add(line.toString());
    }
}
