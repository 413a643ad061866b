#include "platform/frontend/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/services/files/TextFile.h"
#include "platform/ui/graphics/Label.h"

namespace eng {

std::string SceneDump::TypeName(const void*, const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

std::string SceneDump::PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Transform* p = object.GetTransform()->Parent(); p; p = p->Parent()) path = p->Owner()->Name() + "/" + path;
    return path;
}

nlohmann::ordered_json SceneDump::Build() {
    nlohmann::ordered_json out;
    out["frame"] = Time::FrameCount();
    out["time"] = Time::GetTime();
    auto scenes = nlohmann::ordered_json::array();
    for (Scene* s : SceneManager::LoadedScenes()) {
        nlohmann::ordered_json scene;
        scene["name"] = s->Name();
        auto objects = nlohmann::ordered_json::array();
        for (SceneObject* root : s->GetRootSceneObjects()) {
            root->Visit(false, [&](const SceneObject& object) {
                nlohmann::ordered_json o;
                o["path"] = PathOf(object);
                auto comps = nlohmann::ordered_json::array();
                for (auto& c : object.Components()) comps.push_back(TypeName(c.get(), typeid(*c)));
                o["components"] = comps;
                if (const Label* label = object.GetComponent<Label>()) o["text"] = label->PlainText();
                nlohmann::ordered_json notes = nlohmann::ordered_json::object();
                for (auto& c : object.Components())
                    if (std::string note = c->DumpNote(); !note.empty()) notes[TypeName(c.get(), typeid(*c))] = note;
                if (!notes.empty()) o["notes"] = notes;
                objects.push_back(o);
                return false;
            });
        }
        scene["objects"] = objects;
        scenes.push_back(scene);
    }
    out["scenes"] = scenes;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (auto& entry : Preferences::Snapshot()) {
        std::visit([&](auto&& v) { prefs[entry.key] = v; }, entry.value);
    }
    out["prefs"] = prefs;
    return out;
}

bool SceneDump::Write(const std::string& path) {
    // Saved texts may hold bytes that are not UTF-8; they are written as U+FFFD.
    const std::string text = Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (!TextFile::WriteAtomically(path, text)) {
        Log::Error("dump: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace eng
