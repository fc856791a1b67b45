// What the Java runtime does with what a class file names (the parse is
// formats/class_file.h; the meaning is here): which classes a class's
// static initialiser resolves, and which of those it initialises in turn
// (new, a static field, a static method: JVMS 5.5), before the class can
// be used.
#ifndef BRINDOKA_CHECK_JAVA_CLASS_EDGES_H
#define BRINDOKA_CHECK_JAVA_CLASS_EDGES_H

#include <string>
#include <vector>

#include "check/formats/class_file.h"

namespace brindoka {

struct InitialiserEdges {
  std::vector<std::string> uses;  // its <clinit> resolves (internal names, sorted, each once)
  std::vector<std::string> runs;  // ... and initialises (a subset)
};

// Never the class itself.
InitialiserEdges InitialiserEdgesOf(const ClassFile& file);

// Whether an instruction initialises the class it names, when it runs.
bool Initialises(Instruction instruction);

}  // namespace brindoka

#endif
