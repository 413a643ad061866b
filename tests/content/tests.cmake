quorvin_add_test(NAME test_content_board SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ContentIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementGalleryTest.cpp
  LIBS quorvin_frontend)
