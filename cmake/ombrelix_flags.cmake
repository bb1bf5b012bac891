# Build settings of our own targets. They are set on the targets, so that
# GoogleTest, built in the same tree, keeps its own; only the folder maps and
# Debian's hardening apply to the whole tree, as a distribution's flags do.

# The programs users get come out the same, byte for byte, from the same
# sources in any folder: no build path in them.
if(WIN32 OR OMBRELIX_UI_BACKEND STREQUAL "qt")
  # The last map that matches wins: build trees inside the sources map apart.
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/")
endif()

# The Linux program and tool with the hardening Debian builds its packages
# with (dpkg-buildflags, hardening=+all): bounds-checked C library calls,
# stack protector, read-only relocations resolved at start.
if(OMBRELIX_UI_BACKEND STREQUAL "qt")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# Warnings: every target of ours links this.
add_library(ombrelix_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(ombrelix_warnings INTERFACE -Wall -Wextra)
endif()
# GCC 12 warns of overlapping copies inside libstdc++'s C++20 std::string
# when it inlines the assignment of a short literal (GCC bug 105329, sizes
# of exabytes at negative offsets); GCC 13 no longer does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(ombrelix_warnings INTERFACE -Wno-restrict)
endif()

# A Windows program of ours is one self-contained executable: no
# libstdc++, libgcc or thread DLL beside it, for users and under Wine alike.
# Every executable links this; elsewhere it is empty.
add_library(ombrelix_static_runtime INTERFACE)
if(WIN32)
  target_link_options(ombrelix_static_runtime INTERFACE -static -static-libgcc -static-libstdc++)
endif()

#   ombrelix_optimize_for_size(<target>...)
# Release builds of the Windows programs as users get them: the code of the
# given targets (the libraries they are made of too) optimised for size
# (-Oz: GCC's smallest, 1 KB under -Os for Ombrelix.exe),
# executables stripped, with the sections nothing refers to dropped, and no
# link time in the header, so that the same sources give the same bytes. No
# -ffunction-sections: in a PE image each object's one .eh_frame section
# refers to all of its functions and keeps them, so a section per function
# only adds alignment (2 KB more for Ombrelix.exe). Programs timed against
# Ombrelix.exe take the same flags.
#
# In the tree that builds the programs users get (OMBRELIX_WHOLE_PROGRAM,
# on in the tree of the win32 thread model, cmake/shipped_programs.cmake,
# which builds nothing else) the code is also optimised at link
# time, as one whole program: calls across units are inlined, copies of
# identical functions folded, code nothing reaches dropped (a sixth of
# Ombrelix.exe). In one partition: GCC 12's default partitioning (i686
# MinGW) loses the local clones of inline constructors between partitions
# (an internal error on platform/win32/window.cpp, or undefined "lto_priv"
# symbols at the link). The test programs of the other tree link the
# libraries as compiled, without it.
if(OMBRELIX_MINGW_THREADS STREQUAL "win32")
  set(whole_program_default ON)
else()
  set(whole_program_default OFF)
endif()
option(OMBRELIX_WHOLE_PROGRAM "Optimise the size-optimised Windows programs at link time"
       ${whole_program_default})
function(ombrelix_optimize_for_size)
  if(NOT WIN32)
    return()
  endif()
  set(release "$<CONFIG:Release,MinSizeRel>")
  foreach(target IN LISTS ARGN)
    # Our code runs on one thread (the window thread; a screen reader's COM
    # calls come to its apartment, on the same thread): function-local
    # statics need no lock around their first use.
    target_compile_options(${target} PRIVATE "$<${release}:-Oz;-fno-threadsafe-statics>")
    get_target_property(type ${target} TYPE)
    if(OMBRELIX_WHOLE_PROGRAM)
      # No type information: nothing of ours asks a type at run time
      # (TWinControl::AsForm), and what is thrown keeps its own. The other
      # tree keeps it: its test programs derive from our classes.
      target_compile_options(${target} PRIVATE "$<${release}:-fno-rtti>")
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE TRUE)
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL TRUE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE "$<${release}:-Oz;-flto-partition=one>")
      endif()
    endif()
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE "$<${release}:-s;-Wl,--gc-sections;-Wl,--no-insert-timestamp>")
    endif()
  endforeach()
endfunction()
