list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActivateVFXOnCollision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanonGameCrashable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectsSO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRotationBySpeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPivot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPivotStats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinObjectAroundCenter.cpp
)
