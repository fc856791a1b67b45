package com.example.client;

import java.util.Properties;
import javax.activation.DataHandler;
import javax.mail.Session;
import javax.mail.internet.MimeBodyPart;
import javax.mail.internet.MimeMessage;
import javax.mail.internet.MimeMultipart;

/** Composes a mail with an attachment, as the client does before it sends one. */
final class Mail {
  static String send(String to) throws Exception {
    Session session = Session.getInstance(new Properties());
    MimeMessage message = new MimeMessage(session);
    message.setRecipients(javax.mail.Message.RecipientType.TO, to);
    MimeBodyPart part = new MimeBodyPart();
    part.setDataHandler(new DataHandler("order 1", "text/plain"));
    MimeMultipart body = new MimeMultipart();
    body.addBodyPart(part);
    message.setContent(body);
    message.saveChanges();
    return "mail to " + to;
  }
}
