quorvin_add_test(NAME test_gdpr SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdmobUMPTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AgeSelectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GDPRValidationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateManagerTest.cpp
)
