quorvin_add_test(NAME test_frontend_window SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrameRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriangleRasterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInputTest.cpp
  LIBS quorvin_frontend)
