list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBarBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBarEventRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpCoinPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpGameBuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpGameCoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpMoneyBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpObstacleType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpTarget.cpp
)
