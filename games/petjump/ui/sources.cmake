list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EndOfBonusLevelUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndOfLevelUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndOfRegularLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameBoxesPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScorePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JumpPointCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpProgressPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoundCoinsPanel.cpp
)
