list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetJumpObjectFollowPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpAnimationRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBoardLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpCloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpGameManagerRoundEnd.cpp
)
