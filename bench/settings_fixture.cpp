/*
 * Builds the benchmarks' settings text in memory and writes it to disk. MakeSettingsFile puts the
 * fixed [Config] block before or after numbered filler sections, and WriteBulkFile pads the same
 * block with repeated short or empty lines up to a byte count. Both write through WriteWhole,
 * which returns false if the open, the write or the close fails.
 */
#include "bench/settings_fixture.h"

#include <cstdio>
#include <string>

namespace brindoka::bench {
namespace {

const char kConfig[] =
    "[Config]\r\n"
    "client=lib\\client.jar\r\nlib=lib\\common.jar\r\nsoap=lib\\soap.jar\r\n"
    "xerces=lib\\xercesImpl.jar\r\nmail=lib\\mail.jar\r\n"
    "activation=lib\\activation.jar\r\nmainclass=com.example.client.Main\r\n"
    "router=router.example.com:7000\r\nconf=conf\\client.properties\r\n"
    "javaw=javaw\r\n";
// The lines of kConfig: the [Config] header and its ten entries, client through javaw.
constexpr std::size_t kConfigLines = 11;

// Ten-line sections of ordinary entries, cut to the count asked for.
std::string Filler(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    // Every tenth line opens a section and the other nine are its keys: asked for 12 lines, Filler
    // gives [Section0], key1 to key9, [Section1], then "key1=value 11 of section 1".
    std::size_t section = i / 10;
    if (i % 10 == 0) {
      text += "[Section" + std::to_string(section) + "]\r\n";
    } else {
      text += "key" + std::to_string(i % 10) + "=value " + std::to_string(i) +
              " of section " + std::to_string(section) + "\r\n";
    }
  }
  return text;
}

}  // namespace

std::string MakeSettingsFile(std::size_t lines, ConfigAt where) {
  // Filler makes up the lines beyond the 11 of [Config], so 100 lines asked means 89 filler lines;
  // asking for fewer than 11 still gives the whole 11-line block and no filler.
  std::string filler = Filler(lines > kConfigLines ? lines - kConfigLines : 0);
  return where == ConfigAt::Top ? kConfig + filler : filler + kConfig;
}

namespace {

bool WriteWhole(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose runs even after a short write, so the file is closed either way, and an error at close
  // also counts as failure.
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool WriteSettingsFile(const std::string& path, std::size_t lines, ConfigAt where) {
  return WriteWhole(path, MakeSettingsFile(lines, where));
}

const BulkFile kBulkFiles[6] = {
    {"1 MB of short lines", 1000000, Bulk::ShortLines},
    {"20 MB of short lines", 20000000, Bulk::ShortLines},
    {"100 MB of short lines", 100000000, Bulk::ShortLines},
    {"1 MB of empty lines", 1000000, Bulk::EmptyLines},
    {"20 MB of empty lines", 20000000, Bulk::EmptyLines},
    {"100 MB of empty lines", 100000000, Bulk::EmptyLines},
};

bool WriteBulkFile(const std::string& path, const BulkFile& file) {
  std::string text = kConfig;
  const char* line = file.lines == Bulk::ShortLines ? "k=v\n" : "\n";
  std::size_t length = std::char_traits<char>::length(line);
  text.reserve(file.bytes + length);
  while (text.size() + length <= file.bytes) text += line;
  return WriteWhole(path, text);
}

}  // namespace brindoka::bench
