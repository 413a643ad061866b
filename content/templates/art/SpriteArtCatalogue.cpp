#include "content/templates/art/SpriteArtCatalogue.h"

namespace content {

void RegisterSpriteArt() {
    // Registration runs once per process: the art is the same in every run.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterIconArt();
    RegisterPetjumpArt();
}

}  // namespace content
