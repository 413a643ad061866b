/*
 * Checks how translation tables are loaded and how labels follow the current language. The fixture
 * loads a small English and German table, and MakeText builds a label with a LocalizedText
 * component that writes into it. A language change pushes new text to enabled components at once,
 * while a disabled one catches up when it is enabled. Lookups that find nothing give the caller's
 * fallback, and a table that fails to load leaves the earlier texts in place.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizedText.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using nlohmann::json;

/// Puts a fixed prefix and suffix around whatever the base shows.
class DecoratedText : public LocalizedText {
public:
    // The base must run first: it replaces the label's text, and the brackets go around that fresh
    // text. Without it a second update would wrap the old result again, as in "[[Play]]". A Label
    // on the same object is required.
    void UpdateTranslation(const std::string* translation) override {
        LocalizedText::UpdateTranslation(translation);
        Label* l = GetComponent<Label>();
        l->SetText("[" + l->Text() + "]");
    }
};

class LocalizationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // German has no "Quit", which gives the tests a missing key in a known language. No
        // language is chosen here; the tests rely on English being current at the start. A failed
        // assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(Localization::LoadJson(json::parse(R"({
            "English": {"Play": "Play", "Quit": "Quit"},
            "German": {"Play": "Spielen"}
        })")));
    }
    // Each call overwrites the label member, so a test with several texts must copy the pointer
    // before the next call.
    template <class T = LocalizedText> T* MakeText(const std::string& name, const std::string& fallback) {
        SceneObject* object = SceneObject::Create("Text");
        label = object->AddComponent<Label>();
        // Switched off while the component is added, so that its name and fallback are in place
        // when enabling it makes it show its text.
        object->SetActive(false);
        T* t = object->AddComponent<T>();
        t->SetTranslationName(name);
        t->SetFallbackText(fallback);
        object->SetActive(true);
        return t;
    }
    Label* label = nullptr;
};

TEST_F(LocalizationTest, LabelsShowTheTranslationOrTheFallbackAndFollowTheLanguage) {
    LocalizedText* play = MakeText("Play", "PLAY?");
    Label* playLabel = label;
    MakeText("Quit", "QUIT?");
    Label* quitLabel = label;
    EXPECT_EQ(playLabel->Text(), "Play");
    EXPECT_EQ(quitLabel->Text(), "Quit");

    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(playLabel->Text(), "Spielen");
    EXPECT_EQ(quitLabel->Text(), "QUIT?") << "no German text: the fallback";

    // The component misses the switch to English while disabled, so the old German text stays
    // until it is enabled.
    play->Owner()->SetActive(false);
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(playLabel->Text(), "Spielen") << "a disabled label is not updated";
    play->Owner()->SetActive(true);
    EXPECT_EQ(playLabel->Text(), "Play") << "updated when enabled again";

    // An unknown language is accepted but has no texts, so every lookup falls back. It does not
    // join the list of languages either.
    Localization::SetCurrentLanguage("Klingon");
    EXPECT_EQ(playLabel->Text(), "PLAY?");
    EXPECT_EQ(Localization::Get("Play", "x"), "x");
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LocalizationTest, SubclassesDecorateTheShownText) {
    MakeText<DecoratedText>("Play", "?");
    EXPECT_EQ(label->Text(), "[Play]");
    // The language change reaches the override through the base class, and the brackets appear
    // once, not twice.
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(label->Text(), "[Spielen]");
}

TEST_F(LocalizationTest, TablesFromContentAndMalformedTables) {
    auto asset = std::make_shared<TextAsset>();
    // "Count" holds a number, not a string: that entry is dropped with a warning, while the rest
    // of the table still loads.
    asset->text = R"({"English": {"Play": "Go", "Count": 3}})";
    Resources::Register("Tests/UiTranslations", asset);
    EXPECT_TRUE(Localization::Load("Tests/UiTranslations"));
    EXPECT_EQ(Localization::Get("Play", ""), "Go");
    EXPECT_EQ(Localization::Find("Count"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Count"));

    struct Row {
        const char* name;
        json table;
    };
    // Both are valid JSON of the wrong shape, one at the top level and one inside a language.
    const Row rows[] = {
        {"not an object", json::array({1, 2})},
        {"language not an object", json::parse(R"({"English": "Play"})")},
    };
    for (const auto& r : rows) {
        EXPECT_FALSE(Localization::LoadJson(r.table)) << r.name;
        EXPECT_EQ(Localization::Get("Play", ""), "Go") << r.name << ": the table is unchanged";
    }
    EXPECT_FALSE(Localization::Load("Tests/NoSuchTable"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Tests/NoSuchTable"));
    auto broken = std::make_shared<TextAsset>();
    broken->text = "{ not json";
    Resources::Register("Tests/UiBrokenTranslations", broken);
    // Text that does not parse must come back as false; an exception escaping from the parser
    // would fail the test.
    EXPECT_FALSE(Localization::Load("Tests/UiBrokenTranslations"));
    EXPECT_EQ(Localization::Get("Play", ""), "Go");
}

}  // namespace
