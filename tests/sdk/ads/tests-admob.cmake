quorvin_add_test(NAME test_admob SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdmobAdsTest.cpp
)
