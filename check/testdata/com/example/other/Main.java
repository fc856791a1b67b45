package com.example.other;

// The same simple name in another package: a near name for a mistyped one.
public class Main {
  public static void main(String[] args) {}
}
