#pragma once

namespace content {

/// The creature album scene "QS_Album".
void RegisterAlbumScene();

}  // namespace content
