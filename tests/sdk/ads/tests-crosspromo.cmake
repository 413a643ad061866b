quorvin_add_test(NAME test_sdk_ads_crosspromo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaignsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoChoiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoLinksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoAdsTest.cpp
)
quorvin_add_test(NAME test_sdk_ads_crosspromo_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScrollSnapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCarouselTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoBannerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossVideoControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoOfflineTest.cpp
)
quorvin_add_test(NAME test_sdk_ads_crosspromo_run SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoScriptRunTest.cpp
  LIBS quorvin_save_seed)
add_dependencies(test_sdk_ads_crosspromo_run merge-game)
