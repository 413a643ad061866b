quorvin_add_test(NAME test_platform_physics SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BoundsTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DynamicBoundsTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Physics2DTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RigidBodyTest.cpp)
