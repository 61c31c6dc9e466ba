package com.jni.NativeJNI;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The host activity the JNI tests run the game against: the static methods
 * the library calls, each of which records what it receives, and the
 * natives libkelvara.so exports for this class. Loading the class loads the
 * library, as the Android activity does.
 */
public class NativeJNI {
    static {
        System.load(System.getProperty("kelvara.library"));
    }

    // Exported by libkelvara.so under the names the JNI gives them here.
    public native void nativeUnzipCallBack(boolean success);

    public static native void getScaleRatio(float ratio);

    public native void nativeImageDownloaded(boolean success);

    // The archive is AES-encrypted, which java.util.zip cannot read, so the
    // unpacking itself is the library's own unpacker; the test registers it.
    private static native boolean unpackArchive(String archive, String password, String folder);

    private static final NativeJNI activity = new NativeJNI();

    // Set by the test.
    static String cashPath;
    static String archivePath;
    static boolean internetConnected;

    // What the host received.
    private static final List<String> calls = new ArrayList<>();
    static String unzipPassword;
    static String unzipCallbackThread;
    static byte[] lastUrl;
    private static Thread unzipWorker;

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static String getCashPath() {
        record("getCashPath");
        return cashPath;
    }

    public static void unzipResources(String password) {
        record("unzipResources");
        unzipPassword = password;
        String archive = archivePath;
        String folder = cashPath;
        Thread worker = new Thread(() -> {
            boolean unpacked = unpackArchive(archive, password, folder);
            unzipCallbackThread = Thread.currentThread().getName();
            activity.nativeUnzipCallBack(unpacked);
        }, "host-unzip");
        synchronized (NativeJNI.class) {
            unzipWorker = worker;
        }
        worker.start();
    }

    public static void showMoreButton(int value) {
        record("showMoreButton " + value);
    }

    public static void hideMoreButton() {
        record("hideMoreButton");
    }

    public static void OpenShareActivityWithScore(long score) {
        record("OpenShareActivityWithScore " + score);
    }

    public static void OpenURL(String url) {
        record("OpenURL on " + Thread.currentThread().getName());
        lastUrl = url.getBytes(StandardCharsets.UTF_8);
    }

    public static boolean isInternetConnection() {
        record("isInternetConnection");
        return internetConnected;
    }

    public static void saveImageToLibrary() {
        record("saveImageToLibrary");
    }

    // What the test drives the host with.

    static synchronized void reset(String cash, String archive) {
        cashPath = cash;
        archivePath = archive;
        internetConnected = false;
        calls.clear();
        unzipPassword = null;
        unzipCallbackThread = null;
        lastUrl = null;
    }

    static void useCashPath(byte[] utf8) {
        cashPath = utf8 == null ? null : new String(utf8, StandardCharsets.UTF_8);
    }

    static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    // Returns when the unpacking asked for last has called back.
    static void awaitUnpacking() throws InterruptedException {
        Thread worker;
        synchronized (NativeJNI.class) {
            worker = unzipWorker;
        }
        if (worker != null) worker.join();
    }

    static void scaleViewFromThread(float ratio) throws InterruptedException {
        runOnThread("host-scale", () -> getScaleRatio(ratio));
    }

    static void reportImageDownloadFromThread(boolean success) throws InterruptedException {
        runOnThread("host-image", () -> activity.nativeImageDownloaded(success));
    }

    static boolean isThreadAlive(String name) {
        return Thread.getAllStackTraces().keySet().stream()
                .anyMatch(thread -> thread.getName().equals(name));
    }

    private static void runOnThread(String name, Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, name);
        thread.start();
        thread.join();
    }
}
