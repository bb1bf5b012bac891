# The programs users get, Ombrelix.exe (with its dist/ folder and zip) and
# ombrelix-calc.exe, and the minimal window timed beside Ombrelix.exe, come
# from a second tree under shipped/, built with the win32 thread model: the
# posix model of this tree, which GoogleTest needs, would link a pthread
# library into each (a tenth of Ombrelix.exe). Here they are imported
# targets of the same names, so tests and figures find them as before.
include(ExternalProject)

set(OMBRELIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(shipped_dir ${CMAKE_BINARY_DIR}/shipped)
set(ombrelix_exe ${OMBRELIX_DIST_DIR}/Ombrelix.exe)
set(calc_exe ${shipped_dir}/tools/ombrelix-calc/ombrelix-calc.exe)
set(minimal_exe ${shipped_dir}/bench/startup/minimal-window.exe)
set(OMBRELIX_MAP_FILE ${shipped_dir}/app/Ombrelix.map)

ExternalProject_Add(ombrelix_shipped
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${shipped_dir}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686-win32.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBUILD_TESTING=OFF
    -DOMBRELIX_DIST_DIR=${OMBRELIX_DIST_DIR}
  INSTALL_COMMAND ""
  # Its own make knows what is out of date.
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${ombrelix_exe} ${calc_exe} ${minimal_exe})

function(ombrelix_import_shipped name file)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${file})
  add_dependencies(${name} ombrelix_shipped)
endfunction()

ombrelix_import_shipped(Ombrelix ${ombrelix_exe})
ombrelix_import_shipped(ombrelix-calc ${calc_exe})
ombrelix_import_shipped(minimal-window ${minimal_exe})
