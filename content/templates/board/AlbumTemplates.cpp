/*
 * Builds the two album layouts in code and registers each builder under its template name. A
 * series group is a panel with a header, a progress bar and an empty row; creature items are built
 * separately and sized so that ten fit in that row. Each builder puts its own tree on the UI layer
 * as its last step, so an item placed in a group later already has the right layer.
 */
#include "content/templates/board/AlbumTemplates.h"
#include "content/templates/UiBuilder.h"

#include "content/BoardLayers.h"
#include "content/templates/board/BoardUi.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Slider.h"

namespace content {
namespace {

using namespace board;
using eng::SceneObject;
using eng::Transform;

// Ten items a row with their models inside the group's edges.
constexpr float kGroupWidth = 520, kGroupHeight = 250, kItemWidth = 47, kItemHeight = 96, kModelScale = 34,
                kItemSpacing = 3;

// The series progress bar as the board's: a slider with "SeriesIcon"/"Icon", "SeriesProgress"
// and "Checkmark".
SceneObject* AddSeriesBar(Transform* parent, const char* name, eng::Vector2 position) {
    SceneObject* bar = AddBox(parent, {.name = name, .position = position, .size = {300, 40}});
    bar->AddComponent<eng::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.55f});
    SceneObject* fillArea = AddFill(T(bar), "Fill Area");
    // The left inset of 40 clears the icon: the bar starts at -150, so the fill starts at -110,
    // and the 48-wide icon centred at -135 ends at -111.
    Rect(fillArea)->SetOffsetMin({40, 8});
    Rect(fillArea)->SetOffsetMax({-8, -8});
    SceneObject* fill = AddFill(T(fillArea), "Fill");
    fill->AddComponent<eng::Image>()->SetColor({0.45f, 0.85f, 0.35f});
    auto* slider = bar->AddComponent<eng::Slider>();
    slider->SetFillRect(Rect(fill));
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    SceneObject* icon = AddBox(T(bar), {.name = "SeriesIcon", .position = {-135, 0}, .size = {48, 48}});
    AddImage(T(icon), {.name = "Icon", .size = {44, 44}, .sprite = "SeriesIcons/S01"});
    AddLabel(T(bar), {.name = "SeriesProgress", .text = "0/10", .position = {20, 0}, .size = {200, 36},
                      .fontSize = 24, .color = eng::Color::White()});
    AddImage(T(bar), {.name = "Checkmark", .position = {125, 0}, .size = {32, 32}, .color = {0.3f, 0.9f, 0.4f}})
        ->Owner()
        ->SetActive(false);
    return bar;
}

SceneObject* BuildSeriesGroup(Transform* parent) {
    SceneObject* group = AddBox(parent, {.name = "SeriesGroup", .size = {kGroupWidth, kGroupHeight}});
    group->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.55f});
    AddImage(T(group), {.name = "GameBG", .position = {0, -4}, .size = {kGroupWidth - 8, 96}, .anchor = {0.5f, 1},
                        .sprite = "AlbumHeaders/S01"});
    // The title in the header, the progress bar between the header and the row.
    AddLabel(T(group), {.name = "Title", .text = "", .position = {0, -22}, .size = {kGroupWidth - 20, 52},
                        .anchor = {0.5f, 1}, .fontSize = 36, .color = eng::Color::White()});
    AddSeriesBar(T(group), "SliderSeriesCollection", {0, 1})->AddComponent<UISeriesProgressBar>();
    // Left empty here. Ten items of 47 with nine gaps of 3 take 497 of the row's 510 units; an
    // eleventh would need 547.
    SceneObject* creatures = AddBox(T(group), {.name = "Creatures", .position = {0, 8}, .size = {kGroupWidth - 10,
                                                                                                kItemHeight},
                                               .anchor = {0.5f, 0}});
    auto* row = creatures->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(kItemSpacing);
    // With size control and expansion both off, items keep their own 47 by 96 size and the spare
    // width stays at the two ends of the centred row.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    SetLayerRecursively(group, eng::LayerMask::NameToLayer("UI"));
    return group;
}

SceneObject* BuildCreatureItem(Transform* parent) {
    SceneObject* item = AddBox(parent, {.name = "CreatureItem", .size = {kItemWidth, kItemHeight}});
    eng::Button* button = AddButton(T(item), {.name = "btnOpenCreature", .size = {kItemWidth, kItemHeight},
                                              .color = {0.2f, 0.24f, 0.35f, 0.35f}});
    (void)button;
    // Models (about one unit tall, placed at scale one) stand on the spot facing the album
    // camera: the spot scales them to about 34 canvas units and holds them in front of the list.
    SceneObject* spot = AddBox(T(item), {.name = "CreatureSpot", .position = {0, -40}, .size = {kItemWidth, 10}});
    T(spot)->SetLocalEulerAngles({-10, 180, 0});
    T(spot)->SetLocalScale({kModelScale, kModelScale, kModelScale});
    // The box was placed in two dimensions, so depth is added here with x and y read back
    // unchanged. The depth of -34 equals one model unit at this scale: changing kModelScale moves
    // the spot as well as resizing the models.
    T(spot)->SetLocalPosition({T(spot)->LocalPosition().x, T(spot)->LocalPosition().y, -kModelScale});
    // Runs after the spot and the button exist, since the call can only reach children already in
    // the tree.
    SetLayerRecursively(item, eng::LayerMask::NameToLayer("UI"));
    return item;
}

}  // namespace

void RegisterAlbumTemplates() {
    eng::Resources::RegisterTemplate(kAlbumSeriesGroupTemplate, BuildSeriesGroup);
    eng::Resources::RegisterTemplate(kAlbumCreatureItemTemplate, BuildCreatureItem);
}

}  // namespace content
