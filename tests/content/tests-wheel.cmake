quorvin_add_test(NAME test_content_wheel SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheelPopupTest.cpp
  LIBS quorvin_frontend)
