package com.example.chain;

public class Widget {}
