package com.example.client;

import javax.mail.Transport;
import javax.mail.internet.MimeMessage;

/**
 * The client started with a mail sent from the main class itself: Java's
 * verifier checks that a MimeMessage may be passed as a Message when it
 * links this class, before main runs, so it needs JavaMail at the start.
 */
public class VerifyingMain {
  public static void main(String[] args) throws Exception {
    if (args.length > 0 && args[0].equals("mail")) send();
    Main.main(args);
  }

  static void send() throws Exception {
    MimeMessage message = new MimeMessage((javax.mail.Session) null);
    Transport.send(message);
  }
}
