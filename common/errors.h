#pragma once

#include <stdexcept>
#include <string>

// Every error raised by the programs carries the text that is shown or logged for it.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value that is not a strict decimal integer.
class ConversionError : public Error {
  public:
    explicit ConversionError(const std::string& value) : Error("Error: conversion " + value) {}
};

// A strict decimal integer outside the signed 32-bit range.
class OverflowError : public Error {
  public:
    explicit OverflowError(const std::string& value) : Error("Error: overflow " + value) {}
};

// A file that cannot be opened.
class FileOpenError : public Error {
  public:
    explicit FileOpenError(const std::string& name) : Error("file '" + name + "' not found") {}
};
