list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/templates/AudioAndEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/EffectTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/SoundCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/ToneSynth.cpp
)
