# A 32-bit build for this Linux machine (Debian's multilib compilers and
# i386 libraries): the programs we ship are 32-bit, where size_t is 32 bits
# and an offset check that holds in 64 bits can wrap, so the check's readers
# and rules are also tested in 32 bits, with the sanitizers.
# The preset gives -m32 with the sanitizers' flags (its flags replace these).
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
# Debian's GoogleTest library is 64-bit: it is built from its sources.
set(BRINDOKA_GTEST_FROM_SOURCE ON)
