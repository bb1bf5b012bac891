# cmake -DDIST=dist -DTEMPLATE=sw.js.in -P service_worker.cmake
#
# Writes DIST/sw.js: the list of every file in DIST (the read-me apart, which
# the worker keeps when the site has it) and a version made of their
# contents' digest.
file(GLOB_RECURSE files RELATIVE "${DIST}" "${DIST}/*")
list(REMOVE_ITEM files sw.js README.TXT)
list(SORT files)
set(digests "")
set(names "'./'")
foreach(file IN LISTS files)
  file(SHA256 "${DIST}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND names ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${names}")
configure_file("${TEMPLATE}" "${DIST}/sw.js" @ONLY)
