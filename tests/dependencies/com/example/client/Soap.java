package com.example.client;

import org.apache.axis.client.Call;
import org.apache.axis.client.Service;

/** Calls the order service over SOAP with Axis. */
final class Soap {
  static String call(String endpoint) throws Exception {
    Service service = new Service();
    Call call = (Call) service.createCall();
    call.setTargetEndpointAddress(new java.net.URL(endpoint));
    call.setOperationName("ping");
    try {
      return String.valueOf(call.invoke(new Object[0]));
    } catch (java.rmi.RemoteException e) {
      return "soap answered: " + e.getClass().getName();
    }
  }
}
