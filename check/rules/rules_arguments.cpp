#include "check/rules/launch_rules.h"

#include <cstring>

#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// Where each value that should become one argument stands in the parameter
// text, as ComposeParameters lays it out: the class path with its quotes,
// then mainclass, router and conf.
struct ValueSpan {
  bool classPath;        // the class path, from its opening quote to its closing one
  Setting setting;       // a word's setting
  std::size_t begin, end;
  bool holdsText;        // more than blanks
};

std::vector<ValueSpan> LayOutValues(const LaunchReport& report) {
  std::vector<ValueSpan> spans;
  // The opening quote is part of the class path's argument.
  std::size_t quote = std::strlen(kClassPathOpening) - 1;
  std::size_t length = 1 + std::strlen(kClassPathClosing) +
                       (kClassPathEntryCount - 1) * std::strlen(kClassPathSeparator);
  for (Setting entry : kClassPathSettings) length += report.Get(entry).value.size();
  spans.push_back({true, kClassPathSettings[0], quote, quote + length, true});
  std::size_t at = quote + length;
  for (Setting word : kWordSettings) {
    at += std::strlen(kWordSeparator);
    const std::string& text = report.Get(word).value;
    spans.push_back({false, word, at, at + text.size(), HoldsText(text)});
    at += text.size();
  }
  return spans;
}

// Whether the span's value reaches Java as exactly one argument of its own.
bool ArrivesWhole(const std::vector<const JavaArgument*>& arguments, const ValueSpan& span) {
  return arguments.size() == 1 && arguments[0]->begin >= span.begin &&
         arguments[0]->end <= span.end;
}

// The arguments that take characters from the span.
std::vector<const JavaArgument*> ArgumentsFrom(const LaunchReport& report, const ValueSpan& span) {
  std::vector<const JavaArgument*> found;
  for (const JavaArgument& a : report.arguments) {
    if (a.begin < span.end && a.end > span.begin) found.push_back(&a);
  }
  return found;
}

std::string ListArguments(const std::vector<const JavaArgument*>& arguments) {
  std::string list;
  for (const JavaArgument* a : arguments) {
    list += (list.empty() ? "" : ", ") + ("\"" + ShowControlBytes(a->text) + "\"");
  }
  return list;
}


// A word after the main class that the runtime would have taken as its
// option before it (runtime_options.h): any -X..., and -D only with a value,
// since -Debug is as likely the application's own.
bool LooksLikeRuntimeOption(const std::string& argument) {
  if (argument.compare(0, 2, "-X") == 0) return true;
  if (argument.compare(0, 2, "-D") == 0 && argument.find('=') == std::string::npos) return false;
  return DescribeRuntimeOption(argument).known;
}

// mainclass= as runtime options and then the class, each its own argument:
// as the Java launcher reads it, what was meant.
bool OptionsThenClass(const LaunchReport& report, const std::vector<const JavaArgument*>& arguments,
                      const ValueSpan& span) {
  if (span.classPath || span.setting != Setting::MainClass || arguments.size() < 2) return false;
  for (const JavaArgument* a : arguments) {
    if (a->begin < span.begin || a->end > span.end) return false;
  }
  if (arguments.front() != &report.arguments[kMainClassArgument]) return false;
  // Words that start with '-', then the class: options, known or not (an
  // unknown one is an error of its own).
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i]->text[0] != '-') return false;
  }
  return arguments.back()->text[0] != '-';
}

// The setting whose value an argument came from, or none.
const SettingReport* SourceOf(const LaunchReport& report, const JavaArgument& argument) {
  for (const ValueSpan& span : LayOutValues(report)) {
    if (argument.begin < span.end && argument.end > span.begin && !span.classPath) {
      return &report.Get(span.setting);
    }
  }
  return nullptr;
}

}  // namespace

// A blank between words: blanks at either end only widen the gaps between
// the command's words.
bool HoldsInnerBlank(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return first != std::string::npos &&
         text.substr(first, last - first + 1).find_first_of(" \t") != std::string::npos;
}

bool HoldsText(const std::string& value) {
  return value.find_first_not_of(" \t") != std::string::npos;
}

bool IsClassPathSetting(Setting setting) {
  for (Setting entry : kClassPathSettings) {
    if (entry == setting) return true;
  }
  return false;
}

bool IsAbsolute(const std::string& path) {
  bool drive = path.size() >= 2 && path[1] == ':';
  return drive || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

namespace {

// The value written so that it reaches Java as one argument: no quotes in a
// class-path entry (the launcher quotes the class path itself, blanks and
// all); router and conf between quotes when they hold blanks. Empty when no
// edit can do it (a main class of several words).
std::string WholeValue(const SettingReport& s, bool classPath) {
  std::string bare;
  for (char c : s.value) {
    if (c != '"') bare += c;
  }
  std::size_t first = bare.find_first_not_of(" \t");
  std::size_t last = bare.find_last_not_of(" \t");
  bare = first == std::string::npos ? "" : bare.substr(first, last - first + 1);
  if (classPath || !HoldsInnerBlank(bare)) return bare;
  if (s.setting == Setting::MainClass) return "";
  return "\"" + bare + "\"";
}

// The fix for a value that does not arrive as one argument.
void MendShape(const SettingReport& s, bool classPath, Finding* finding) {
  std::string whole = WholeValue(s, classPath);
  if (whole.empty()) {
    finding->fix = "name the class alone in mainclass=; runtime options go in the "
                   "JAVA_TOOL_OPTIONS environment variable";
    return;
  }
  finding->fix = WriteSettingFix(s, whole) +
                 (classPath ? " (the launcher puts the class path between quotes itself)" : "");
  finding->edits = WriteSetting(s, whole);
}

}  // namespace

// The class path must reach Java as one argument, and mainclass, router and
// conf one each; what the characters are does not matter as long as they
// do (a conf quoted whole arrives whole).
void CheckArgumentShape(const LaunchReport& report, Findings* out) {
  for (const ValueSpan& span : LayOutValues(report)) {
    if (!span.holdsText) continue;
    std::vector<const JavaArgument*> arguments = ArgumentsFrom(report, span);
    if (ArrivesWhole(arguments, span) || OptionsThenClass(report, arguments, span)) continue;
    std::string becomes = arguments.empty() ? "no argument at all"
                          : arguments.size() == 1 ? "part of the argument " + ListArguments(arguments)
                                                  : std::to_string(arguments.size()) +
                                                        " arguments: " + ListArguments(arguments);
    // Blamed are the values that hold the quote or the blank; a value that
    // holds neither is only carried along by another one.
    bool classPath = span.classPath;
    for (const SettingReport& s : report.settings) {
      if (classPath ? !IsClassPathSetting(s.setting) : s.setting != span.setting) continue;
      bool quote = s.value.find('"') != std::string::npos;
      if (!quote && (classPath || !HoldsInnerBlank(s.value))) continue;
      std::string what = classPath ? "class-path entry \"" + s.key + "\"" : "\"" + s.key + "\"";
      std::string message = what + (quote ? " holds a double quote" : " holds a blank") +
                            ", so the Java runtime receives " +
                            (classPath ? "the class path" : "it") + " as " + becomes;
      Finding finding{quote ? Code::QuoteInValue : Code::BlankInArgument, s.line, message, ""};
      MendShape(s, classPath, &finding);
      out->Add(std::move(finding));
    }
  }
}

// The application's arguments: everything after -classpath, its value and
// the main class.
void CheckApplicationArguments(const LaunchReport& report, Findings* out) {
  for (std::size_t i = report.mainClassArgument + 1; i < report.arguments.size(); ++i) {
    const JavaArgument& a = report.arguments[i];
    const SettingReport* source = SourceOf(report, a);
    std::size_t line = source != nullptr ? source->line : 0;
    std::string from = source != nullptr ? " (from \"" + source->key + "\")" : "";
    if (a.wildcard) {
      Finding finding{Code::WildcardInArgument, line,
                      "the argument \"" + ShowControlBytes(a.text) + "\"" + from +
                          " holds * or ? outside quotes: the Java launcher replaces it with the "
                          "names of the matching files in the folder the launcher starts in",
                      "put the value between double quotes, or avoid * and ?"};
      bool quotable = source != nullptr && source->setting != Setting::MainClass &&
                      source->value.find('"') == std::string::npos;
      if (quotable) {
        std::string quoted = "\"" + source->value + "\"";
        finding.fix = WriteSettingFix(*source, quoted);
        finding.edits = WriteSetting(*source, quoted);
      }
      out->Add(std::move(finding));
    }
    if (LooksLikeRuntimeOption(a.text)) {
      out->Add({Code::RuntimeOptionAsArgument, line,
                "\"" + ShowControlBytes(a.text) + "\"" + from +
                    " comes after the main class, so Java hands it to the application, not to "
                    "the runtime",
                "give runtime options in the JAVA_TOOL_OPTIONS environment variable instead"});
    }
  }
}

// Runtime options mainclass= gives before the class: the Java launcher
// takes them, and the report says what each does.
void CheckRuntimeOptions(const LaunchReport& report, Findings* out) {
  for (std::size_t i = kMainClassArgument; i < report.mainClassArgument; ++i) {
    const JavaArgument& a = report.arguments[i];
    RuntimeOption option = DescribeRuntimeOption(a.text);
    const SettingReport* source = SourceOf(report, a);
    std::string value = option.takesValue && i + 1 < report.mainClassArgument
                            ? " " + report.arguments[i + 1].text : "";
    out->Add({Code::RuntimeOptionBeforeClass, source != nullptr ? source->line : 0,
              "\"" + ShowControlBytes(a.text + value) + "\"" +
                  (source != nullptr ? " (from \"" + source->key + "\")" : "") +
                  " comes before the main class, so the Java launcher takes it as a runtime "
                  "option: " + option.meaning,
              "nothing; to give it to every Java application of the user instead, set it in "
              "the JAVA_TOOL_OPTIONS environment variable"});
    if (option.takesValue) ++i;
  }
}

// The six entries as the Java runtime takes them: from the class-path
// argument it receives when that arrives whole, else the values as written.
std::vector<std::string> ClassPathAsReceived(const LaunchReport& report) {
  std::vector<std::string> entries;
  const ValueSpan classPath = LayOutValues(report).front();
  std::vector<const JavaArgument*> arguments = ArgumentsFrom(report, classPath);
  if (ArrivesWhole(arguments, classPath)) {
    std::string text = arguments[0]->text;
    for (std::size_t from = 0;;) {
      std::size_t semicolon = text.find(';', from);
      entries.push_back(text.substr(from, semicolon - from));
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
  }
  if (entries.size() != kClassPathEntryCount) {
    entries.clear();
    for (Setting entry : kClassPathSettings) entries.push_back(report.Get(entry).value);
  }
  return entries;
}

}  // namespace brindoka
