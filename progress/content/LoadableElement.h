#pragma once
// A record naming a layout template in a resource folder: the template at PrefabPath + "/" + ID.
#include <memory>
#include <string>

#include "platform/engine/resources/Resources.h"

class LoadableElement {
public:
    virtual ~LoadableElement() = default;
    /// The template's name in its folder.
    virtual std::string ID() const = 0;
    /// The template's folder.
    virtual std::string PrefabPath() const = 0;
    /// Loads (does not instantiate) the template; none, with a warning, when it is missing.
    std::shared_ptr<eng::Template> LoadResource() const;
};
