/*
 * Searches a component's descendants by name or by tag. The four functions share one recursive
 * walk and differ only in the test they pass and in whether the walk ends at the first match. A
 * source that is none raises before the walk begins.
 */
#include "sdk/foundation/components/ComponentFindExtensions.h"

namespace Quorvin::SDK::Extensions::ComponentFindExtensions {
namespace {

// Stops at the first equal tag, so a tag listed twice does not add a node twice; an empty list
// matches nothing.
bool TagIn(const std::vector<std::string>& tags, const eng::Transform* t) {
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return t->CompareTag(tag); });
}

}  // namespace

std::vector<eng::Transform*> FindNamedTransforms(const eng::Component* source, const std::vector<std::string>& targetNames) {
    std::vector<eng::Transform*> out;
    detail::CollectDescendants(
        detail::SourceNode(source), [&](eng::Transform* t) { return detail::NameIn(targetNames, t->Owner()->Name()); },
        out, false);
    return out;
}

// Tree order decides, not list order: for {"B", "A"}, a node A that comes before B is returned.
eng::Transform* FindNamedTransform(const eng::Component* source, const std::vector<std::string>& targetNames) {
    std::vector<eng::Transform*> out;
    detail::CollectDescendants(
        detail::SourceNode(source), [&](eng::Transform* t) { return detail::NameIn(targetNames, t->Owner()->Name()); },
        out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<eng::Transform*> FindTaggedTransforms(const eng::Component* source, const std::vector<std::string>& targetTags) {
    std::vector<eng::Transform*> out;
    detail::CollectDescendants(detail::SourceNode(source), [&](eng::Transform* t) { return TagIn(targetTags, t); }, out,
                               false);
    return out;
}

eng::Transform* FindTaggedTransform(const eng::Component* source, const std::vector<std::string>& targetTags) {
    std::vector<eng::Transform*> out;
    detail::CollectDescendants(detail::SourceNode(source), [&](eng::Transform* t) { return TagIn(targetTags, t); }, out,
                               true);
    // With the first-only flag the list holds one node at most.
    return out.empty() ? nullptr : out.front();
}

}  // namespace Quorvin::SDK::Extensions::ComponentFindExtensions
