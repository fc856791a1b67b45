// Feeds arbitrary bytes to the launcher as its settings file, through the
// same reader and sequence the launcher uses, and checks what must always
// hold whatever the file says.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ini/ini_document.h"
#include "launcher/launch_sequence.h"

namespace {

using namespace brindoka;
using fuzzing::FilePath;
using fuzzing::Require;
using fuzzing::WriteFile;


// CheckLinks walks the list forward while remembering the record just left, so each record's
// previous pointer must equal it. At the end, that record must be LastLine, which ties the
// backward links and the tail together. Each text must be no longer than kPieceLength and hold no
// line feed. Its stored kind is recomputed with ClassifyLine, so a kind that differs from
// classifying the stored text fails here.
void CheckLinks(const IniDocument& document) {
  const IniLine* previous = nullptr;
  for (const IniLine* line = document.FirstLine(); line; line = line->next) {
    Require(line->previous == previous, "previous links back");
    Require(line->text != nullptr, "every line has a text");
    Require(std::strlen(line->text) <= kPieceLength, "pieces are bounded");
    Require(std::strchr(line->text, '\n') == nullptr, "no line feed is stored");
    Require(line->kind == ClassifyLine(line->text), "kinds are as classified");
    previous = line;
  }
  Require(document.LastLine() == previous, "the last line is the end");
}

// Either the caller's default pointer, or the document's own value buffer:
// one address inside the document, the same for every hit.
void CheckLookup(IniDocument& document, const char* section, const char* key,
                 const char** valueBuffer) {
  // The default is a static array, so its address is fixed and belongs to no document. Comparing
  // pointers rather than strings tells a real hit apart even when the file's value itself reads
  // "<default>".
  static const char kDefault[] = "<default>";
  const char* result = document.GetString(section, key, kDefault);
  if (result == kDefault) return;
  // The value buffer is a member of IniDocument, so a hit must point within the object's own
  // bytes, from its address to sizeof document past it.
  const char* begin = reinterpret_cast<const char*>(&document);
  Require(result >= begin && result < begin + sizeof document,
          "a value comes from the document's value buffer");
  // valueBuffer carries the first hit's address across calls, and every later hit must return that
  // same address.
  Require(*valueBuffer == nullptr || *valueBuffer == result,
          "there is one value buffer");
  *valueBuffer = result;
  // A value stops at ";" and lines never store a line feed, so neither character may appear in
  // what comes back.
  Require(std::strpbrk(result, ";\n") == nullptr, "a value has no ; or line feed");
}

// Sections and keys written in the file itself, as found and as near misses.
void CheckLookupsFromTheFile(IniDocument& document) {
  const char* valueBuffer = nullptr;
  std::string section;
  int checked = 0;
  // At most 64 lines are looked at, which keeps each run short on large inputs.
  for (const IniLine* line = document.FirstLine(); line && checked < 64;
       line = line->next, ++checked) {
    std::string text = line->text;
    // A header's kind comes from holding both brackets before ";", not from its shape, so its
    // first and last characters are stripped blindly. The size check keeps substr in range.
    if (line->kind == LineKind::Header && text.size() >= 2) {
      section = text.substr(1, text.size() - 2);
      // Only a text shaped exactly "[name]" must be found by its own name. A line such as "x=[y]"
      // is a header too, but "[=[y]" would not match it.
      if (text.front() == '[' && text.back() == ']') {
        Require(document.FindSection(section.c_str()) != nullptr,
                "a header's own name finds a header");
      }
    } else if (line->kind == LineKind::Entry) {
      // An Entry always has an "=" before its ";", so find never returns npos here. Lookups under
      // the same section may still return an earlier matching entry or the default, and
      // CheckLookup accepts either.
      std::string key = text.substr(0, text.find('='));
      CheckLookup(document, section.c_str(), key.c_str(), &valueBuffer);
    }
  }
}

void CheckParameters(const LaunchCommand& command) {
  std::string parameters = command.parameters.CStr();
  const std::string start = "-classpath \"";
  Require(parameters.compare(0, start.size(), start) == 0, "the option leads");
  bool anyQuote = false;
  for (const GrowableText& setting : command.settings) {
    Require(std::strpbrk(setting.CStr(), ";\n") == nullptr,
            "a setting has no ; or line feed");
    anyQuote = anyQuote || std::strchr(setting.CStr(), '"') != nullptr;
  }
  // A quote inside any setting makes the class path's closing quote impossible to locate, so the
  // entry count is checked only when no setting holds one.
  if (anyQuote) return;
  std::size_t end = parameters.find('"', start.size());
  Require(end != std::string::npos, "the class path is closed");
  std::string classPath = parameters.substr(start.size(), end - start.size());
  // Five ";" separators mean six entries, e.g. "a;b;c;d;e;f".
  Require(std::count(classPath.begin(), classPath.end(), ';') == 5,
          "the class path has six entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(data, size);
  {
    IniDocument document;
    // The file was just written, so only running out of memory could make Read return 0.
    Require(document.Read(FilePath().c_str()) == 1, "an existing file reads");
    Require(!document.HasOpenFile(), "the file is closed after reading");
    CheckLinks(document);
    CheckLookupsFromTheFile(document);
  }
  LaunchCommand command;
  // Composing must succeed whatever the file holds.
  Require(ComposeLaunchCommand(FilePath().c_str(), &command), "the command composes");
  CheckParameters(command);
  return 0;
}
