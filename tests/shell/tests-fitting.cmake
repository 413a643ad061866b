quorvin_add_test(NAME test_shell_fitting SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DynamicQualityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizerTest.cpp
)
