package com.example.chain;

public interface Api {
  default void stop() {}
}
