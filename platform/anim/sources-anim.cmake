list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorPlayback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenSystem.cpp
)
