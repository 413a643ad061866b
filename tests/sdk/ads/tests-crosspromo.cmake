quorvin_add_test(NAME test_sdk_ads_crosspromo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaignsTest.cpp
)
