quorvin_add_test(NAME test_engine_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourcesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineSystemOrderTest.cpp
)
