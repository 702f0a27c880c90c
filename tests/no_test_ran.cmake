# A test program run with a filter that matches no case must fail, saying
# so (test_main.cpp): CTest runs each case through such a filter, and a case
# renamed since it was listed would otherwise pass having checked nothing.
#   cmake -DPROGRAM=<test program> -P no_test_ran.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --gtest_filter=NoSuchSuite.NoSuchCase
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 50)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "${PROGRAM} with a filter that matches nothing ended with \"${status}\", not 1:\n${out}")
endif()
if(NOT out MATCHES "No test ran: no test matches the filter \"NoSuchSuite.NoSuchCase\"")
  message(FATAL_ERROR "${PROGRAM} failed without saying that no test ran:\n${out}")
endif()
