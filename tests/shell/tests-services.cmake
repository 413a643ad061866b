quorvin_add_test(NAME test_shell_services SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DebugPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationsManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsHapticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellContentTest.cpp
)
