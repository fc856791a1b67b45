package com.example.chain;

// A main class whose main is inherited through a chain of superclasses, for
// the benchmark of the main class's rules.
public class Main extends Base3 {}
