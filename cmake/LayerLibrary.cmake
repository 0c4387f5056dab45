# pebble_layer_library(name [LINKS ...] SOURCES ...)
# A static library of one layer: its sources, the src/ include root, our
# warnings and its links. LINKS takes what target_link_libraries takes
# (PUBLIC unless a PRIVATE keyword says otherwise).
function(pebble_layer_library name)
  cmake_parse_arguments(L "" "" "LINKS;SOURCES" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(L_LINKS)
    target_link_libraries(${name} PUBLIC ${L_LINKS})
  endif()
  pebble_warnings(${name})
endfunction()
