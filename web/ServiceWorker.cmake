# Writes the site's sw.js from sw.js.in: the list of every file of the build (but the worker and
# the precompressed copies) and a version made from their contents, so each new build is a new
# worker with a cache of its own.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P ServiceWorker.cmake
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(list "")
set(sums "")
foreach(f IN LISTS files)
  if(f STREQUAL "sw.js" OR f MATCHES "\\.(br|gz)$")
    continue()
  endif()
  file(SHA256 "${SITE}/${f}" sum)
  string(APPEND sums "${f} ${sum}\n")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${f}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
