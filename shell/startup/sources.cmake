list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdOffers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppManagerAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppManagerShare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppShare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerDecision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionManager.cpp
)
