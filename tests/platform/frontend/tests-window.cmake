quorvin_add_test(NAME test_frontend_window SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrameRendererTest.cpp
  LIBS quorvin_frontend)
