list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMusicToggles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagedAudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaySoundOnEnable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VFXElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VFXManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VibrationManager.cpp
)
