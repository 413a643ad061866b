quorvin_add_test(NAME test_input SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchTest.cpp)
