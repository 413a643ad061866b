quorvin_add_test(NAME test_sdk_tracking SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingManagerTest.cpp
)
