#include "content/templates/art/SpriteArtCatalogue.h"

namespace content {

void RegisterSpriteArt() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterIconArt();
    RegisterPetjumpArt();
}

}  // namespace content
