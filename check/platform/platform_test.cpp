#include "check/platform/platform.h"

#include <gtest/gtest.h>

#include <string>

#include "check/base/text.h"

namespace brindoka {
namespace {

// The digests a jar's manifest records, in its base64, from the system's
// own hash (Nettle natively, CNG on Windows): the published test vectors.
TEST(Platform, DigestsAsAJarsManifestWritesThem) {
  struct Case {
    const char* algorithm;
    std::string bytes;
    const char* base64;
  };
  const Case cases[] = {
      {"SHA-256", "abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"SHA-256", "", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"SHA-1", "abc", "qZk+NkcGgWq6PiVxeFDCbJzQ2J0="},
      {"SHA-384", "abc",
       "ywB1P0WjXou1oD1pmsZQBycsMqsO3tFjGotgWkP/W+2AhgcroefMI1i67KE0yCWn"},
      {"SHA-512", "abc",
       "3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw=="},
  };
  for (const Case& c : cases) {
    std::string digest;
    ASSERT_TRUE(Digest(c.algorithm, c.bytes, &digest)) << c.algorithm;
    EXPECT_EQ(Base64(digest), c.base64) << c.algorithm;
  }
  std::string digest;
  EXPECT_FALSE(Digest("MD5", "abc", &digest));  // the runtime does not take it either
  EXPECT_EQ(Base64("a"), "YQ==");
  EXPECT_EQ(Base64("ab"), "YWI=");
}

}  // namespace
}  // namespace brindoka
