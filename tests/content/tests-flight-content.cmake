quorvin_add_test(NAME test_content_flight SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlightContentTest.cpp
  LIBS quorvin_frontend)
