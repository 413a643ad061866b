quorvin_add_test(NAME test_math SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BoundsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatMathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Matrix4x4Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuaternionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorTest.cpp)
