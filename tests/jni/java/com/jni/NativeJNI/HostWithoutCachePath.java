package com.jni.NativeJNI;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity of an older make: it has no getCashPath, and its
 * connectivity check throws. The library must carry on with the defaults.
 */
public class HostWithoutCachePath {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static void unzipResources(String password) {
        record("unzipResources");
    }

    public static boolean isInternetConnection() {
        record("isInternetConnection");
        throw new IllegalStateException("no connectivity service");
    }

    static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
