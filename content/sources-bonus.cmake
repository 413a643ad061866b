# The lucky wheel's popup and the fever content.
list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/templates/FeverContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/LuckyWheelPopup.cpp
)
