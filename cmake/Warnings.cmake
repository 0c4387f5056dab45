# One place for the warning flags every target of ours gets.
function(pebble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(PEBBLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
