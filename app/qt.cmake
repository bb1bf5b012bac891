# The Linux program: ombrelix with its README.TXT beside it in this folder;
# installed as bin/ombrelix and share/doc/ombrelix/README.TXT, where it looks
# for the read-me when none lies beside it.

# The start-up sequence as a library of its own, so that a test runs it as
# the program does.
add_library(ombrelix_startup STATIC startup.cpp)
target_include_directories(ombrelix_startup PUBLIC ${OMBRELIX_ROOT})
target_link_libraries(ombrelix_startup PUBLIC ombrelix_forms ombrelix_platform_backend
                                       PRIVATE ombrelix_warnings)

add_executable(ombrelix main_qt.cpp)
# xcb, which the entry calls too, comes with the Qt backend: named here it
# would stand before Qt's libraries, and at start-up every symbol the
# libraries bind is sought through them in that order (each lookup passed
# over xcb first: half a million instructions).
target_link_libraries(ombrelix PRIVATE ombrelix_startup ombrelix_warnings)
set_target_properties(ombrelix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(build_readme ${CMAKE_CURRENT_BINARY_DIR}/README.TXT)
add_custom_command(OUTPUT ${build_readme}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT ${build_readme}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT
  COMMENT "README.TXT beside ombrelix")
add_custom_target(ombrelix_readme ALL DEPENDS ${build_readme})

install(TARGETS ombrelix RUNTIME DESTINATION ${OMBRELIX_INSTALL_BINDIR})
install(FILES README.TXT DESTINATION ${OMBRELIX_INSTALL_DOCDIR})
