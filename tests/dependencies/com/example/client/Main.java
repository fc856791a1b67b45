package com.example.client;

/** Starts the client; its first argument picks the feature to use at once. */
public class Main {
  public static void main(String[] args) throws Exception {
    String feature = args.length > 0 ? args[0] : "";
    switch (feature) {
      case "mail": System.out.println(Mail.send("admin@example.com")); break;
      case "xml": System.out.println(Xml.rootOf("<order id='1'/>")); break;
      case "soap": System.out.println(Soap.call("http://localhost:1/orders")); break;
      default: System.out.println("started");
    }
  }
}
