list(APPEND QUORVIN_FRONTEND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrameRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameRendererGui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryLogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriangleRaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInput.cpp
)
