list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerUITemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromotionTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerPanelTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyCoinsTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GatePanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellServicesUI.cpp
)
