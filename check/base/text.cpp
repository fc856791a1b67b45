/*
 * Spells out a text's control bytes in readable form and encodes bytes as padded base64.
 */
#include "check/base/text.h"

#include <cstdio>

namespace brindoka {

std::string ShowControlBytes(const std::string& text) {
  std::string out;
  // Reading each byte as unsigned keeps bytes from 0x80 up out of the control test, so they pass
  // through unchanged.
  for (unsigned char c : text) {
    if (c == '\t') {
      out += "<TAB>";
    } else if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      // Byte 0x01 becomes "<0x01>"; the six characters and their terminator fit the buffer.
      std::snprintf(hex, sizeof hex, "<0x%02X>", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Base64(const std::string& bytes) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each group of three bytes becomes four digits; a final group of two bytes gives three digits
  // and one '='.
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::size_t left = bytes.size() - at;
    // Bytes missing from a short final group stay zero bits in group.
    unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
    out += kDigits[group >> 18 & 63];
    out += kDigits[group >> 12 & 63];
    out += left > 1 ? kDigits[group >> 6 & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

}  // namespace brindoka
