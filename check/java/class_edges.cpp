/*
 * Reduces a parsed class file to the classes its static initialiser names. Each operand of an
 * instruction inside <clinit> is expanded to class names and added to uses; those under new,
 * getstatic, putstatic or invokestatic are also added to runs. Both lists are then sorted,
 * deduplicated and stripped of the class's own name.
 */
#include "check/java/class_edges.h"

#include <algorithm>
#include <string_view>

namespace brindoka {
namespace {

// The classes an instruction's operand stands for: an array's element
// classes, from its descriptor ([Lpkg/C; names pkg/C; [I names none).
void NameOperand(std::string_view owner, std::vector<std::string>* into) {
  if (owner.empty() || owner[0] != '[') {
    into->emplace_back(owner);
    return;
  }
  for (std::string& name : ClassesInDescriptor(owner)) into->push_back(std::move(name));
}

// Sorting must come first because unique only drops adjacent repeats; after that, remove takes out
// the single remaining copy of the class's own name.
void Settle(const std::string& self, std::vector<std::string>* names) {
  std::sort(names->begin(), names->end());
  names->erase(std::unique(names->begin(), names->end()), names->end());
  names->erase(std::remove(names->begin(), names->end(), self), names->end());
}

}  // namespace

bool Initialises(Instruction instruction) {
  switch (instruction) {
    case Instruction::New:
    case Instruction::GetStatic:
    case Instruction::PutStatic:
    case Instruction::InvokeStatic:
      return true;
    default:
      return false;
  }
}

InitialiserEdges InitialiserEdgesOf(const ClassFile& file) {
  InitialiserEdges edges;
  for (const CodeUse& use : file.uses) {
    // A use whose method index is past the method table is skipped rather than read out of range,
    // and only uses inside <clinit> count.
    if (use.method >= file.methods.size() || file.methods[use.method].name != "<clinit>") continue;
    NameOperand(use.owner, &edges.uses);
    if (Initialises(use.instruction)) NameOperand(use.owner, &edges.runs);
  }
  Settle(std::string(file.name), &edges.uses);
  Settle(std::string(file.name), &edges.runs);
  return edges;
}

}  // namespace brindoka
