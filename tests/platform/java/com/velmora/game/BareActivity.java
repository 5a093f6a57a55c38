package com.velmora.game;

// A host activity that has only one of the static methods the game calls.
public class BareActivity {
    public static int allLoadAdCalls = 0;

    public static void allLoadAd() {
        allLoadAdCalls++;
    }
}
