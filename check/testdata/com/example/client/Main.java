package com.example.client;

// The application of the checks' tests: built into jars at test time by the
// JDK's own javac and jar, once for Java 8 and once for Java 17.
public class Main {
  public static void main(String[] args) {
    System.out.println("started with " + args.length + " arguments");
  }
}
