quorvin_add_test(NAME test_app_save_seed SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SaveSeedTest.cpp)
