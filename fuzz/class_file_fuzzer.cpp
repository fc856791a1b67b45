// Feeds arbitrary bytes to brindoka-check's class-file reader, as a class
// file and as a manifest, and checks that what it gives back came from
// them: names no longer than the bytes, a valid file with a name, invalid
// ones with a reason.
#include <algorithm>
#include <cstdint>
#include <string>

#include "check/formats/class_file.h"
#include "check/formats/jar_manifest.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copied into a string for the readers; size 0 is a valid input.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  brindoka::ClassFile file = brindoka::ReadClassFile(bytes);
  Require(file.valid == file.problem.empty(), "a problem comes with invalid only");
  Require(!file.valid || !file.name.empty(), "a valid class file names its class");
  // A name is a run of the input's bytes, so none can be longer than it.
  Require(file.name.size() <= size && file.superName.size() <= size, "names come from the bytes");
  for (const brindoka::ClassMethod& method : file.methods) {
    Require(method.descriptor.size() <= size, "descriptors come from the bytes");
    for (const std::string& name : brindoka::ClassesInDescriptor(method.descriptor)) {
      // Strictly shorter: the descriptor holds more than the one class name.
      Require(name.size() < method.descriptor.size(), "a class name lies inside its descriptor");
    }
  }
  for (std::string_view name : file.references) {
    Require(!name.empty() && name.size() <= size, "names come from the bytes");
  }
  for (std::string_view name : file.caughtTypes) {
    Require(!name.empty() && name.size() <= size, "names come from the bytes");
  }
  // Checks that a view points into the file's own buffer rather than elsewhere; an empty view
  // passes wherever it points.
  auto inBytes = [&](std::string_view view) {
    return view.empty() || (view.data() >= file.bytes->data() &&
                            view.data() + view.size() <= file.bytes->data() + file.bytes->size());
  };
  for (const brindoka::CodeUse& use : file.uses) {
    Require(!use.owner.empty() && inBytes(use.owner) && inBytes(use.name) && inBytes(use.descriptor),
            "what an instruction names lies in the class file's bytes");
    // The method index is checked only for valid files.
    Require(!file.valid || use.method < file.methods.size(), "a use belongs to a method read");
  }
  for (const brindoka::ClassNameLoad& load : file.classNameLoads) {
    Require(!load.name.empty() && inBytes(load.name), "a class name in a string lies in the bytes");
  }
  // The raw bytes are read as a signature too, not only the class file's signatures.
  for (const std::string& name : brindoka::ClassesInSignature(bytes)) {
    Require(!name.empty() && name.size() <= size, "a signature's names come from it");
  }
  // The same bytes read as a manifest.
  brindoka::JarManifest manifest = brindoka::ReadJarManifest(bytes);
  std::size_t total = 0;
  for (const std::string& entry : manifest.classPath) {
    Require(!entry.empty(), "no empty Class-Path entry");
    total += entry.size();
  }
  // Entries are taken from the input without adding bytes, so together they can be no longer than
  // it.
  Require(total <= size, "Class-Path entries come from the bytes");
  return 0;
}
