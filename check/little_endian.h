// Little-endian fields of the binary formats the check reads (zip, shell
// links). The caller has made sure the bytes are there.
#ifndef BRINDOKA_CHECK_LITTLE_ENDIAN_H
#define BRINDOKA_CHECK_LITTLE_ENDIAN_H

#include <cstdint>

namespace brindoka {

inline std::uint16_t LittleU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t LittleU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(LittleU16(p)) | static_cast<std::uint32_t>(LittleU16(p + 2)) << 16;
}
inline std::uint64_t LittleU64(const unsigned char* p) {
  return static_cast<std::uint64_t>(LittleU32(p)) | static_cast<std::uint64_t>(LittleU32(p + 4)) << 32;
}

}  // namespace brindoka

#endif
