# Builds assets/ into share/morvane2/, which the programs find from their own location.

set(ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(ASSET_OUTPUT ${CMAKE_BINARY_DIR}/share/morvane2)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${ASSET_SOURCE}
  assets/art/*.svg assets/art/*.xpm assets/art/*.json assets/maps/*.tmx assets/audio/*.ogg)

set(built_assets)
foreach(file IN LISTS asset_files)
  string(REGEX REPLACE "\\.(svg|xpm)$" ".png" built ${ASSET_OUTPUT}/${file})
  set(source ${ASSET_SOURCE}/${file})
  if(file MATCHES "\\.svg$")
    set(command ${RSVG_CONVERT} ${source} -o ${built})
  elseif(file MATCHES "\\.xpm$")
    set(command xpm-to-png ${source} ${built})
  else()
    set(command ${CMAKE_COMMAND} -E copy ${source} ${built})
  endif()
  add_custom_command(OUTPUT ${built} COMMAND ${command} DEPENDS ${source} COMMENT "Asset ${file}")
  list(APPEND built_assets ${built})
endforeach()
add_custom_target(assets ALL DEPENDS ${built_assets})

# The library reads every symbol file it finds, so what was deleted must not linger.
file(GLOB_RECURSE stale_assets ${ASSET_OUTPUT}/*)
list(REMOVE_ITEM stale_assets ${built_assets} "")
if(stale_assets)
  file(REMOVE ${stale_assets})
endif()
