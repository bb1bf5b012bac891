# The Windows program: Ombrelix.exe as users get it. dist/ holds the program
# and its README.TXT, and Ombrelix-1.0.zip beside that folder holds the two.

include(${CMAKE_CURRENT_SOURCE_DIR}/icon/icon_to_rc.cmake)

# The icon's resource statements come from its text grid at configure time;
# editing the grid re-runs the configuration.
set(OMBRELIX_ICON_RC_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
ombrelix_icon_to_rc(${OMBRELIX_ROOT}/resources/icon/ombrelix_icon.txt
                    ${OMBRELIX_ICON_RC_DIR}/ombrelix_icon.rc 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${OMBRELIX_ROOT}/resources/icon/ombrelix_icon.txt
             ${CMAKE_CURRENT_SOURCE_DIR}/icon/icon_to_rc.cmake
             ${OMBRELIX_ROOT}/resources/icon/icon_grid.cmake)

# What a program needs to compile a .rc that includes app/resources.rc: the
# test programs link this too, so the forms find the same icon and strings.
add_library(ombrelix_resource_includes INTERFACE)
target_include_directories(ombrelix_resource_includes INTERFACE
  ${CMAKE_CURRENT_SOURCE_DIR} ${OMBRELIX_ROOT}/resources ${OMBRELIX_ICON_RC_DIR})

# A tree with the posix thread model imports the program instead
# (cmake/shipped_programs.cmake).
if(TARGET Ombrelix)
  return()
endif()

add_executable(Ombrelix WIN32 startup.cpp main_win32.cpp terminate_handler.cpp
                        library_throws.cpp exception_globals.cpp exception_memory.cpp
                        frame_lookup.cpp cleanup_personality.cpp runtime_relocator.cpp
                        ombrelix.rc)
target_include_directories(Ombrelix PRIVATE ${OMBRELIX_ROOT})
target_link_libraries(Ombrelix PRIVATE ombrelix_forms ombrelix_platform_backend
                                       ombrelix_resource_includes)
target_link_libraries(Ombrelix PRIVATE ombrelix_warnings ombrelix_static_runtime)
ombrelix_optimize_for_size(Ombrelix)
# No data imported from a DLL without dllimport, so no pseudo relocations
# to apply at start-up (runtime_relocator.cpp).
target_link_options(Ombrelix PRIVATE LINKER:--disable-auto-import)
# Where its bytes go: bench/startup/figures.sh sums the link map up.
set(OMBRELIX_MAP_FILE ${CMAKE_CURRENT_BINARY_DIR}/Ombrelix.map PARENT_SCOPE)
target_link_options(Ombrelix PRIVATE "LINKER:-Map=${CMAKE_CURRENT_BINARY_DIR}/Ombrelix.map")
set_source_files_properties(ombrelix.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/resources.rc;${OMBRELIX_ROOT}/resources/strings.rc;${CMAKE_CURRENT_SOURCE_DIR}/ombrelix.manifest;${OMBRELIX_ICON_RC_DIR}/ombrelix_icon.rc")

set(OMBRELIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where Ombrelix.exe and README.TXT go")
set_target_properties(Ombrelix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OMBRELIX_DIST_DIR})

set(dist_readme ${OMBRELIX_DIST_DIR}/README.TXT)
add_custom_command(OUTPUT ${dist_readme}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT ${dist_readme}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT
  COMMENT "README.TXT beside Ombrelix.exe")

get_filename_component(dist_parent ${OMBRELIX_DIST_DIR} DIRECTORY)
set(dist_zip ${dist_parent}/Ombrelix-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.zip)
# The members are dated by the commit: a new commit packs the zip again.
set(commit_time ${CMAKE_CURRENT_BINARY_DIR}/commit_time)
add_custom_target(ombrelix_commit_time
  COMMAND ${CMAKE_COMMAND} -DSOURCES=${OMBRELIX_ROOT} -DSTAMP=${commit_time}
          -P ${OMBRELIX_ROOT}/cmake/commit_time_stamp.cmake
  BYPRODUCTS ${commit_time})
add_custom_command(OUTPUT ${dist_zip}
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/pack_zip.sh ${dist_zip} ${OMBRELIX_ROOT} Ombrelix.exe README.TXT
  WORKING_DIRECTORY ${OMBRELIX_DIST_DIR}
  DEPENDS Ombrelix ${dist_readme} ${CMAKE_CURRENT_SOURCE_DIR}/pack_zip.sh ${commit_time}
          ombrelix_commit_time
  COMMENT "Packing ${dist_zip}")
add_custom_target(ombrelix_dist ALL DEPENDS ${dist_readme} ${dist_zip})
