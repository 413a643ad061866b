quorvin_add_test(NAME test_content_sprite_art SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SpriteArtGalleryTest.cpp
  LIBS quorvin_frontend)
