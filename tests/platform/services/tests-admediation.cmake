quorvin_add_test(NAME test_admediation SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAdMediationTest.cpp
)
