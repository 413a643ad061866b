quorvin_add_test(NAME test_sdk_ads_crosspromo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaignsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoChoiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoLinksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoAdsTest.cpp
)
