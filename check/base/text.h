// Small pieces of text the reports and the rules share.
#ifndef BRINDOKA_CHECK_BASE_TEXT_H
#define BRINDOKA_CHECK_BASE_TEXT_H

#include <cstddef>
#include <string>

namespace brindoka {

// 1234567 as "1,234,567".
inline std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// A class's name as Java source writes it (com.example.Main) from the
// class file's internal form (com/example/Main), and back.
inline std::string DottedClassName(std::string internal) {
  for (char& c : internal) c = c == '/' ? '.' : c;
  return internal;
}
inline std::string InternalClassName(std::string dotted) {
  for (char& c : dotted) c = c == '.' ? '/' : c;
  return dotted;
}

// Bytes in base64 (RFC 4648, with padding), as a jar's manifest writes a
// digest.
std::string Base64(const std::string& bytes);

// Text with its control bytes spelled out (<TAB>, <CR>, <LF>, <0x01>...), so
// that nothing in it hides and a console shows what a ticket shows.
std::string ShowControlBytes(const std::string& text);

}  // namespace brindoka

#endif
