quorvin_add_test(NAME test_sdk_ads_basics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdVocabularyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationHelperBaseTest.cpp
)
