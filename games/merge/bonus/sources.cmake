list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LuckWheelSO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheelCoinsBonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheelCreatureBonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PressableStill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFever.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILuckyWheelSlot.cpp
)
