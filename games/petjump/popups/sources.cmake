list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameContinuePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameQuitPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameQuitWithOptionsPopup.cpp
)
