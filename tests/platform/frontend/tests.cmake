quorvin_add_test(NAME test_frontend_headless SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunTest.cpp
)
add_dependencies(test_frontend_headless merge-game)
quorvin_add_test(NAME test_frontend_badinput SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BadInputRunTest.cpp
)
add_dependencies(test_frontend_badinput merge-game)
