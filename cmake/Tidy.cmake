# `cmake --build build --target tidy` runs clang-tidy (.clang-tidy) over our
# sources; any finding fails it.
find_program(PEBBLE_CLANG_TIDY NAMES clang-tidy-14 clang-tidy)
# Its runner checks the files on every core; a whole-tree run takes minutes.
find_program(PEBBLE_RUN_CLANG_TIDY NAMES run-clang-tidy-14 run-clang-tidy)
if(PEBBLE_CLANG_TIDY)
  set(tidy_layers core sync cli)
  if(NOT PEBBLE_CORE_ONLY)
    list(APPEND tidy_layers platform ui app)
  endif()
  list(TRANSFORM tidy_layers PREPEND "${PROJECT_SOURCE_DIR}/src/" OUTPUT_VARIABLE tidy_globs)
  list(TRANSFORM tidy_globs APPEND "/*.cpp")
  file(GLOB_RECURSE tidy_sources CONFIGURE_DEPENDS ${tidy_globs})
  # The compile commands carry GCC-only warning flags clang does not know.
  if(PEBBLE_RUN_CLANG_TIDY)
    set(tidy_command ${PEBBLE_RUN_CLANG_TIDY} -clang-tidy-binary ${PEBBLE_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} -quiet
        -extra-arg=-Wno-unknown-warning-option ${tidy_sources})
  else()
    set(tidy_command ${PEBBLE_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet --extra-arg=-Wno-unknown-warning-option
        ${tidy_sources})
  endif()
  add_custom_target(tidy
    COMMAND ${tidy_command}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "clang-tidy over src/"
    VERBATIM)
  # Generated sources (code page tables, moc output) must exist first.
  add_dependencies(tidy pebblecal-cli)
  if(TARGET pebblecal)
    add_dependencies(tidy pebblecal)
  endif()
endif()
