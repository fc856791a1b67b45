# Jars and class folders for the checks' tests, built by the JDK's own javac
# and jar from check/testdata:
#   app8.jar     com.example.client.Main compiled for Java 8 (class version 52)
#   app17.jar    the same compiled for Java 17 (class version 61)
#   other.jar    com.example.other.Helper and com.example.other.Main (Java 8)
#   classes8/    the classes of app8.jar as a folder
#   infozip.jar  classes8/ zipped by Info-ZIP's zip (its extra fields)
#   chain/       com.example.chain.Main, whose main comes through a chain of
#                superclasses (Java 8)
#   refs/        com.example.refs.Refs, which names classes in each way a
#                class file can (Java 8)
# The folder's path is BRINDOKA_TEST_JARS.
find_package(Java 17 REQUIRED COMPONENTS Development)
set(BRINDOKA_TEST_JARS ${CMAKE_BINARY_DIR}/test-jars CACHE INTERNAL "The test jars")
# The JDK itself, whose lib/modules the module image reader is tested on.
get_filename_component(javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(javac_bin ${javac_real} DIRECTORY)
get_filename_component(jdk_home ${javac_bin} DIRECTORY)
set(BRINDOKA_JDK_HOME ${jdk_home} CACHE INTERNAL "The JDK the tests are built with")
set(testdata ${PROJECT_SOURCE_DIR}/check/testdata/com/example)
file(GLOB chain_sources ${testdata}/chain/*.java)
add_custom_command(
  OUTPUT ${BRINDOKA_TEST_JARS}/app8.jar ${BRINDOKA_TEST_JARS}/app17.jar
         ${BRINDOKA_TEST_JARS}/other.jar
  COMMAND ${CMAKE_COMMAND} -E rm -rf classes8 classes17 other8 chain refs
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -nowarn -d classes8 ${testdata}/client/Main.java
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -d classes17 ${testdata}/client/Main.java
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -nowarn -d other8
          ${testdata}/other/Helper.java ${testdata}/other/Main.java
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -nowarn -d chain ${chain_sources}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -nowarn -d refs ${testdata}/refs/Refs.java
  COMMAND ${Java_JAR_EXECUTABLE} cf app8.jar -C classes8 .
  COMMAND ${CMAKE_COMMAND} -E rm -f infozip.jar
  COMMAND ${CMAKE_COMMAND} -E chdir classes8 zip -q -r ../infozip.jar .
  COMMAND ${Java_JAR_EXECUTABLE} cf app17.jar -C classes17 .
  COMMAND ${Java_JAR_EXECUTABLE} cf other.jar -C other8 .
  DEPENDS ${testdata}/client/Main.java ${testdata}/other/Helper.java ${testdata}/other/Main.java
          ${chain_sources} ${testdata}/refs/Refs.java
  WORKING_DIRECTORY ${BRINDOKA_TEST_JARS}
  COMMENT "Building the test jars with javac and jar")
file(MAKE_DIRECTORY ${BRINDOKA_TEST_JARS})
add_custom_target(test_jars ALL DEPENDS ${BRINDOKA_TEST_JARS}/app8.jar)
