package com.example.client;

import java.io.StringReader;
import org.apache.xerces.parsers.DOMParser;
import org.xml.sax.InputSource;

/** Parses an order with the Xerces parser the client ships with. */
final class Xml {
  static String rootOf(String xml) throws Exception {
    DOMParser parser = new DOMParser();
    parser.parse(new InputSource(new StringReader(xml)));
    return parser.getDocument().getDocumentElement().getTagName();
  }
}
