# cmake -DSRC=<src folder> -P CheckLayers.cmake
# Fails when a layer includes a higher one: core includes no Qt, X11, sound or
# other layer's header; platform no ui, app or cli header; ui no app or cli
# header; sync (the network side of calendar sync) nothing of ours but core;
# cli nothing of ours but core and sync.
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P CheckLayers.cmake")
endif()

# Headers of the desktop libraries only platform and above may use.
set(desktop_headers "^<(Q|q[a-z_]*\\.h>|qpa/|xcb/|X11/|alsa/|sndfile)")

# Per layer: the system headers it may not use, and the layers it may not include.
set(core_system "${desktop_headers}")
set(platform_ours "^\"(ui|app|cli)/")
set(ui_ours "^\"(app|cli)/")
set(sync_system "${desktop_headers}")
set(sync_ours "^\"(platform|ui|app|cli)/")
set(cli_system "${desktop_headers}")
set(cli_ours "^\"(platform|ui|app)/")
set(core_ours "^\"(platform|ui|app|cli|sync)/")

set(found 0)
foreach(layer core sync platform ui cli)
  set(system_ban "${${layer}_system}")
  set(ours_ban "${${layer}_ours}")
  file(GLOB_RECURSE files "${SRC}/${layer}/*.cpp" "${SRC}/${layer}/*.hpp" "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.inc")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[<\"][^>\"]+[>\"]" included "${line}")
      # A relative path that climbs out of its folder is judged by where it lands.
      string(REGEX REPLACE "^\"(\\.\\./)+" "\"" target "${included}")
      if((system_ban AND target MATCHES "${system_ban}") OR target MATCHES "${ours_ban}")
        file(RELATIVE_PATH shown "${SRC}" "${file}")
        message(STATUS "${shown}: ${included} belongs to a higher layer")
        math(EXPR found "${found} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "${found} includes point to a higher layer")
endif()
message(STATUS "no include points to a higher layer")
