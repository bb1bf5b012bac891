# Writes the last commit's time (or SOURCE_DATE_EPOCH) to STAMP, touching it
# only when the time changed, so that what is dated by the commit is packed
# again after a new commit and not on every build.
#   cmake -DSOURCES=DIR -DSTAMP=FILE -P commit_time_stamp.cmake
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(time "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${SOURCES}" log -1 --format=%ct
    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
file(WRITE "${STAMP}.new" "${time}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${STAMP}.new" "${STAMP}")
file(REMOVE "${STAMP}.new")
