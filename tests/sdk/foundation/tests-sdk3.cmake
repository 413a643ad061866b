quorvin_add_test(NAME test_sdk3 SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ads/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ads/AdVocabularyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ads/ApplicationHelperBaseTest.cpp
)
