package com.example.chain;

public class Base2 extends Base1 implements Api {}
