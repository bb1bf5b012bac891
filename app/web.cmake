# The browser program: the module (ombrelix.js and ombrelix.wasm) and what
# a static host serves with it, gathered in dist/: our own index.html, the
# style sheet, the web app manifest, icons from the icon grid, the service
# worker that keeps all of it for offline use, and README.TXT.

add_library(ombrelix_startup STATIC startup.cpp)
target_include_directories(ombrelix_startup PUBLIC ${OMBRELIX_ROOT})
target_link_libraries(ombrelix_startup PUBLIC ombrelix_forms ombrelix_platform_backend
                                       PRIVATE ombrelix_warnings)

set(dist ${CMAKE_BINARY_DIR}/dist)
add_executable(ombrelix main_web.cpp)
target_link_libraries(ombrelix PRIVATE ombrelix_startup ombrelix_warnings)
set_target_properties(ombrelix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist} SUFFIX ".js")
# No eval, no new Function: the page's policy forbids both. No file system,
# no exit: the page lives until it is closed.
target_link_options(ombrelix PRIVATE
  "SHELL:-s ENVIRONMENT=web" "SHELL:-s DYNAMIC_EXECUTION=0" "SHELL:-s FILESYSTEM=0"
  "SHELL:-s EXIT_RUNTIME=0" "SHELL:-s TOTAL_STACK=262144" "SHELL:-s INITIAL_MEMORY=2097152" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s ASSERTIONS=0" -Oz
  # Start-up waits once for the page to paint the splash: only the calls
  # that lead there are made able to suspend.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_ONLY=['main','ombrelix::RunProgram()','ombrelix::TForm::Repaint()']"
  "SHELL:-s ASYNCIFY_IMPORTS=['ombrelix_dom_wait_for_paint']")
target_compile_options(ombrelix PRIVATE -Oz)

set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(static_files index.html ombrelix.css ombrelix.webmanifest start.js)
set(copied "")
foreach(file IN LISTS static_files)
  add_custom_command(OUTPUT ${dist}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/${file} ${dist}/${file}
    DEPENDS ${web}/${file})
  list(APPEND copied ${dist}/${file})
endforeach()
add_custom_command(OUTPUT ${dist}/README.TXT
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT
          ${dist}/README.TXT
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT)
list(APPEND copied ${dist}/README.TXT)

# Icons at the sizes browsers ask for: the tab, the home screen, the
# install dialog and the splash of an installed app.
find_program(OMBRELIX_NODE NAMES node nodejs REQUIRED)
set(OMBRELIX_WEB_ICON_SIZES 16 32 48 180 192 512)
set(icon_json ${CMAKE_CURRENT_BINARY_DIR}/icon.json)
add_custom_command(OUTPUT ${icon_json}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${OMBRELIX_ROOT}/resources/icon/ombrelix_icon.txt
          -DOUTPUT=${icon_json} -P ${web}/icon_to_json.cmake
  DEPENDS ${OMBRELIX_ROOT}/resources/icon/ombrelix_icon.txt ${OMBRELIX_ROOT}/resources/icon/icon_grid.cmake
          ${web}/icon_to_json.cmake)
set(icon_files "")
foreach(size IN LISTS OMBRELIX_WEB_ICON_SIZES)
  list(APPEND icon_files ${dist}/icons/ombrelix-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${OMBRELIX_NODE} ${web}/icon_png.mjs ${icon_json} ${dist}/icons ${OMBRELIX_WEB_ICON_SIZES}
  DEPENDS ${icon_json} ${web}/icon_png.mjs
  COMMENT "Web app icons from the icon grid")

# The service worker names every file and a digest of their contents, so a
# new build replaces the copy a browser keeps.
add_custom_command(OUTPUT ${dist}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -DTEMPLATE=${web}/sw.js.in -P ${web}/service_worker.cmake
  DEPENDS ${web}/sw.js.in ${web}/service_worker.cmake ${copied} ${icon_files} ombrelix
  COMMENT "Service worker for dist/")
add_custom_target(ombrelix_web_dist ALL DEPENDS ${copied} ${icon_files} ${dist}/sw.js)
