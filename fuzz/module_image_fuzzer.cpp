// Feeds arbitrary bytes to brindoka-check's module image reader, as the
// header and as the index, and checks that what it gives back came from
// them: no more classes than asked for, names no longer than the bytes,
// every class in a module it names, a reason with every refusal.
#include <cstdint>
#include <string>

#include "check/formats/module_image.h"
#include "fuzz/fuzz_support.h"

using brindoka::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string problem;
  std::uint64_t index = brindoka::ModuleImageIndexBytes(bytes, &problem);
  Require((index == 0) != problem.empty(), "a size, or a reason");
  Require(index == 0 || index >= brindoka::kModuleImageHeaderBytes, "the index holds its header");
  const std::size_t most = 64;
  brindoka::ModuleImage image = brindoka::ReadModuleImage(bytes, most);
  Require(image.valid == image.problem.empty(), "a problem comes with invalid only");
  Require(image.valid || image.classes.empty(), "a refused image gives no classes");
  Require(image.classes.size() <= most, "no more classes than asked for");
  for (const brindoka::ModuleImageClass& c : image.classes) {
    Require(c.module < image.modules.size(), "a class's module is one of the image's");
    Require(image.NameOf(c).size() <= size, "names come from the bytes");
    Require(image.Names(c, image.NameOf(c)), "a class is named by its name");
  }
  return 0;
}
