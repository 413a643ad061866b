list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsDates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsHash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsMaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsText.cpp
)
