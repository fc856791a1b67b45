package com.example.hello;

import javax.swing.JOptionPane;

// The example application of the release: a window that says it was
// started, and with which arguments.
public class Main {
  public static void main(String[] args) {
    JOptionPane.showMessageDialog(null, "Hello from Brindoka: started with "
        + String.join(" ", args), "Hello", JOptionPane.INFORMATION_MESSAGE);
  }
}
