# Makes the Debian package of a build with CPack and unpacks it, for the tests of the package:
#   cmake -DCPACK=CPACK_COMMAND -DBUILD_DIR=DIR -DOUT=DIR -P debian_package.cmake
# OUT is emptied first; then it holds the one vantle_*.deb and, in OUT/root, the files it
# installs.
foreach(variable CPACK BUILD_DIR OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "debian_package.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
file(GLOB packages ${OUT}/vantle_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages named vantle_*.deb in ${OUT}")
endif()
execute_process(COMMAND /usr/bin/dpkg-deb -x ${packages} ${OUT}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${packages} failed (${status})")
endif()
