quorvin_add_test(NAME test_content_coins_over_popup SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoinsOverPopupTest.cpp
  LIBS quorvin_frontend)
