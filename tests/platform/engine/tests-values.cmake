quorvin_add_test(NAME test_engine_values SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CultureCompareTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberParseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeSpanTest.cpp
)
