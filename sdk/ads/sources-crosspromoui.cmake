list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossPromoCarousel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossVideoController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerTweener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollSnap.cpp
)
