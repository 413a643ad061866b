list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/curves/CanvasScaleCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/FingerPanelTemplate.cpp
)
