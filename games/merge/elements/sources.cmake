list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChannelBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountDownEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreatureBoneNodge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreatureEyeFollow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EarnCoinsConroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncubatorElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergableElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeElementFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeRunState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyBoxElement.cpp
)
