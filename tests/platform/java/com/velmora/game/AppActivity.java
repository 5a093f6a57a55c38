package com.velmora.game;

// A stand-in for the host activity: the static methods the game calls and the native methods the
// library exports. The test sets the switches and reads what the game handed over through JNI.
public class AppActivity {
    public static boolean networkConnected = false;
    public static boolean appLovinShown = false;
    public static boolean allLoadAdThrows = false;
    public static int allLoadAdCalls = 0;
    public static int quitCode = -1;
    public static String sharedText = null;
    public static String hostThreadError = null;

    static {
        System.loadLibrary("velmora");
    }

    public static boolean NetworkisConnected() {
        return networkConnected;
    }

    public static boolean displayAppLovinFullAd() {
        return appLovinShown;
    }

    public static void allLoadAd() {
        allLoadAdCalls++;
        if (allLoadAdThrows) {
            throw new IllegalStateException("ads are not ready");
        }
    }

    public static void QuitGame(int code) {
        quitCode = code;
    }

    public static void ShareGameLink(String text) {
        sharedText = text;
    }

    public static native void bannerAdScaleGet(float bannerHeightPixels);
    public static native void bannerAdScaleFaild();
    public static native void bannerAdNotShow();
    public static native String applovinIdSet();
    public static native void rewardAdShowDone();
    public static native void rewardAdShowFailed();
    public static native void fulladCloseAnroid();
    public static native void soundOn();
    public static native void soundOff();

    // Calls every native method as the host would, on a Java thread of its own; returns what
    // applovinIdSet answered.
    public static String callEveryNativeOnAJavaThread(final float bannerHeightPixels)
            throws InterruptedException {
        final String[] key = new String[1];
        Thread host = new Thread(() -> {
            try {
                bannerAdScaleGet(bannerHeightPixels);
                bannerAdScaleFaild();
                bannerAdNotShow();
                key[0] = applovinIdSet();
                rewardAdShowDone();
                rewardAdShowFailed();
                fulladCloseAnroid();
                soundOn();
                soundOff();
            } catch (Throwable t) {
                hostThreadError = t.toString();
            }
        });
        host.start();
        host.join();
        return key[0];
    }
}
