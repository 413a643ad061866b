list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CampaignCreatives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossCampaign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaigns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaignsChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCampaignsLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCarousel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossVideoController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerTweener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayableData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollSnap.cpp
)
