package com.example.chain;

// The top of a superclass chain: its main is the one the runtime takes for
// Main, and its public method names a class of the application.
public class Base1 {
  public static void main(String[] args) {}

  public void start(Widget widget) {}
}
