quorvin_add_test(NAME test_content_crosspromotion SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromotionContentTest.cpp
)
