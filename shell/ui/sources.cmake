list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditTextView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionMethods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FingerPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FollowTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideElementsController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoveringCandyUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InAppMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPopup.cpp
)
