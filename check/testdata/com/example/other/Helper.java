package com.example.other;

// A class of another jar on the class path, and a near name for tests that
// look for a main class that is not there.
public class Helper {
  public static String name() {
    return "helper";
  }
}
