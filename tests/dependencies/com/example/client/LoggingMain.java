package com.example.client;

import org.apache.commons.logging.Log;
import org.apache.commons.logging.LogFactory;

/** The client started with its log opened first: the log is made before main runs. */
public class LoggingMain {
  private static final Log LOG = LogFactory.getLog(LoggingMain.class);

  public static void main(String[] args) throws Exception {
    LOG.debug("starting");
    Main.main(args);
  }
}
