list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/templates/ShellServicesUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/FlyCoinsTemplates.cpp
)
