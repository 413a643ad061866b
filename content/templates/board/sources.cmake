list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AlbumTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeverContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheelPopup.cpp
)
