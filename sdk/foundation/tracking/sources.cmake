list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsParams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppsflyerTracking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugTrackingRequestPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseAnalyticsHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingAuthStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingManager.cpp
)
