quorvin_add_test(NAME test_sdk_gameutils SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CanvasUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsHashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsTimingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadDispatcherTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserEngagementTest.cpp
)
