quorvin_add_test(NAME test_content_board SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorControllersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementGalleryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementTemplatesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeSceneTest.cpp
  LIBS quorvin_frontend)
