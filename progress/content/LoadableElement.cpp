/*
 * Joins folder and name into the resource path; callers must handle a null result.
 */
#include "progress/content/LoadableElement.h"

#include "platform/engine/core/Log.h"

std::shared_ptr<eng::Template> LoadableElement::LoadResource() const {
    const std::string path = PrefabPath() + "/" + ID();
    auto tmpl = eng::Resources::Load<eng::Template>(path);
    if (!tmpl) eng::Log::Warning("Missing layout resource " + path);
    return tmpl;
}
