package com.example.chain;

public abstract class Base3 extends Base2 {
  public Widget widget() {
    return null;
  }
}
