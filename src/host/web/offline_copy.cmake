# Writes the service worker for this build: its cache is named by a digest of
# every file it keeps, so a build that changes any of them replaces the copy.
#   cmake -DWEB_DIR=... -DFILES=a;b;... -DTEMPLATE=service-worker.js.in -P offline_copy.cmake
set(digests "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND digests "${digest}")
  if(names)
    string(APPEND names ", ")
  endif()
  string(APPEND names "'${file}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 ZEPO_PAGE_VERSION)
set(ZEPO_PAGE_FILES "${names}")
configure_file(${TEMPLATE} ${WEB_DIR}/service-worker.js @ONLY)
