list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameElementInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameElementType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadableElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeContentReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeCreatureInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeDataEconomy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeEgg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeVehicleInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeWingsInfo.cpp
)
