# The Windows tests run under Wine against one persistent Wine server, which
# CTest itself starts before them and stops after them (a fixture), so a bare
# `ctest --preset windows` is as safe as scripts/test.
if(CMAKE_CROSSCOMPILING)
  add_test(NAME wine_server_start COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/wine-server start)
  add_test(NAME wine_server_stop COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/wine-server stop)
  set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
  set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)
endif()

# Call at the end of every CMakeLists.txt that adds tests: when they run under
# Wine, each of them needs the shared server.
function(brindoka_tests_use_wine)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine_server)
  endif()
endfunction()
