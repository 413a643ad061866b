list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidThermal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicQuality.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeBySafeAreaBottom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeBySafeAreaTop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeCanvasByRatio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizerBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeAreaScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleFixByRatio.cpp
)
