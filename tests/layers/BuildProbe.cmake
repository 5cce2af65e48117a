# Builds one layer probe (cmake -DBUILD_DIR=... -DTARGET=... -DEXPECT=... -P).
# With EXPECT empty the probe must build; otherwise its build must fail with
# EXPECT in the compiler's output, so that it fails for the reason tested.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build:\n${out}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built: the layer wall should have stopped it")
else()
  string(FIND "${out}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed, but not with \"${EXPECT}\":\n${out}")
  endif()
  message(STATUS "${TARGET} stopped as expected: ${EXPECT}")
endif()
