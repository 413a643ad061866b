quorvin_add_test(NAME test_adshow SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerShowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerBannerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerDebugUITest.cpp
)
