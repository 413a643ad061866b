list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConsentService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopConsent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopConsentEndpoint.cpp
)
