# Builds assets/ into share/morvane2/, which the programs find from their own location.

set(ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(ASSET_OUTPUT ${CMAKE_BINARY_DIR}/share/morvane2)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${ASSET_SOURCE}
  assets/art/*.svg assets/art/*.xpm assets/art/*.json assets/maps/*.tmx assets/audio/*.ogg)

set(built_assets)
set(xpm_folders)
foreach(file IN LISTS asset_files)
  string(REGEX REPLACE "\\.(svg|xpm)$" ".png" built ${ASSET_OUTPUT}/${file})
  set(source ${ASSET_SOURCE}/${file})
  list(APPEND built_assets ${built})
  if(file MATCHES "\\.xpm$")
    cmake_path(GET file PARENT_PATH folder)
    list(APPEND xpm_folders ${folder})
    list(APPEND xpm_sources_${folder} ${source})
    list(APPEND xpm_built_${folder} ${built})
    continue()
  elseif(file MATCHES "\\.svg$")
    set(command ${RSVG_CONVERT} ${source} -o ${built})
  else()
    set(command cp ${source} ${built})
  endif()
  add_custom_command(OUTPUT ${built} COMMAND ${command} DEPENDS ${source} COMMENT "Asset ${file}")
endforeach()

# A folder at a time: starting the converter takes longer than a picture does.
list(REMOVE_DUPLICATES xpm_folders)
foreach(folder IN LISTS xpm_folders)
  add_custom_command(OUTPUT ${xpm_built_${folder}}
    COMMAND xpm-to-png ${ASSET_OUTPUT}/${folder} ${xpm_sources_${folder}}
    DEPENDS ${xpm_sources_${folder}}
    COMMENT "Assets ${folder}/*.xpm")
endforeach()
add_custom_target(assets ALL DEPENDS ${built_assets})

# The library reads every symbol file it finds, so what was deleted must not linger.
file(GLOB_RECURSE stale_assets ${ASSET_OUTPUT}/*)
list(REMOVE_ITEM stale_assets ${built_assets} "")
if(stale_assets)
  file(REMOVE ${stale_assets})
endif()
