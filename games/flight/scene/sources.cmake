list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameManagerAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameManagerLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameManagerPrize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameTouchInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaunchMachineLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualCamsController.cpp
)
