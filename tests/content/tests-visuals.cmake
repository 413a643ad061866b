quorvin_add_test(NAME test_content_visuals SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GateVisualsTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_content_visuals merge-game)
