# `cmake --build build --target tidy` runs scripts/tidy.sh (clang-tidy with
# .clang-tidy over every source this build compiles); any finding fails it.
find_program(PEBBLE_RUN_CLANG_TIDY NAMES run-clang-tidy-14 run-clang-tidy)
if(PEBBLE_RUN_CLANG_TIDY)
  add_custom_target(tidy
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/tidy.sh ${CMAKE_BINARY_DIR}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "clang-tidy over src/"
    VERBATIM)
  # Generated sources (code page tables, moc output) must exist first.
  add_dependencies(tidy pebblecal-cli)
  if(TARGET pebblecal)
    add_dependencies(tidy pebblecal)
  endif()
endif()
