package com.example.refs;

import java.util.List;
import java.util.Map;

/** Names classes in each way a class file can, for the class-file reader's tests. */
@Deprecated
public class Refs<T extends java.io.Serializable> {
  static final java.util.logging.Logger LOG = java.util.logging.Logger.getLogger("refs");
  static final Object LOCK = new java.util.concurrent.locks.ReentrantLock();
  static final Class<?> TYPE = java.net.URI.class;
  static final boolean LISTS = LOCK instanceof java.util.RandomAccess;

  Map<String, List<java.time.Duration>> durations;
  Map.Entry<String, java.util.UUID> entry;

  public void read(java.io.Reader in) throws java.io.IOException {
    try {
      in.read();
    } catch (java.nio.charset.MalformedInputException e) {
      LOG.info("skipped");
    }
  }

  // A probe with a fallback, and a class named only in a string.
  static Class<?> plugin() throws ClassNotFoundException {
    try {
      return Class.forName("com.example.refs.Optional");
    } catch (ClassNotFoundException e) {
      return Thread.currentThread().getContextClassLoader().loadClass("com.example.refs.Fallback");
    }
  }

  int size() {
    return durations.size() + LOCK.hashCode();
  }
}
